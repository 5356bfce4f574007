/*
 * Checks PatternMatcher against a table of patterns and subjects under each of its two engines,
 * plus behaviours outside the table: the pattern after quote substitution, group references in
 * Replace, copies, long fields and the default engine choice. The engine is a process-wide
 * setting, so each parameterised fixture selects it in SetUp and puts it back to Automatic in
 * TearDown. Each table row builds one matcher, checks Create's result and the match count, then
 * reads whole matches (group 0) or groups by 1-based match number, optionally asking for the byte
 * position.
 */
#include "library/pattern_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "library/library_file.h"

// Failure messages and the tests' names say the engine; GoogleTest finds this by the
// enum's namespace, the global one.
void PrintTo(MatcherEngine engine, std::ostream* os) {
    *os << (engine == MatcherEngine::Component ? "Component" : "StandardLibrary");
}

namespace {

// Flags passed to Create in this order after the pattern and subject; a row that sets none uses
// these values.
struct Options {
    bool caseSensitive = false;
    bool multiline = true;
    bool global = true;
    bool quotes = false;
};

// Sentinel meaning the position is not checked: such a Read passes a null pointer, so the local
// keeps this value and the position check compares it with itself.
constexpr int kAnyPosition = -100;

// group 0 reads MatchText, others SubMatchText.
struct Read {
    // 1-based match number; 0 and numbers past Count are read too and must give empty text.
    int match;
    // 0 for the whole match, otherwise a 1-based group number.
    int group;
    const char* text;
    // Expected byte offset; -1 is what the matcher must report for a match that does not exist.
    int position = kAnyPosition;
};

// One table row: created is Create's expected result and count the expected number of matches.
struct MatcherCase {
    const char* name;
    const char* pattern;
    const char* subject;
    Options options;
    bool created;
    int count;
    std::vector<Read> reads;
};

// Lets GoogleTest show a row by its name instead of its bytes.
void PrintTo(const MatcherCase& c, std::ostream* os) {
    *os << c.name;
}

// Two complete entries on separate CRLF-terminated lines; OneEntryPerLine expects fields a, b, c
// from match 1, d and f from match 2, and nothing from match 3.
const char kTwoEntries[] =
    "视频文件<a>视频图片<b>视频名称<c>\r\n视频文件<d>视频图片<e>视频名称<f>\r\n";

// Every row runs under both engines. From PositionsCountBytes: 海 takes two bytes of the subject,
// so the first "海ab" starts at 0 and the second at 0 + 2 + 1 + 1 = 4, with its groups at 6 and 7;
// match 3 does not exist and gives empty text at -1. A failed Create, as in UnbalancedParenthesis,
// still answers Count and reads, with 0 and empty text.
const MatcherCase kCases[] = {
    {"EmptySubject", kLibraryEntryPattern, "", {}, true, 0, {{1, 1, ""}}},
    {"UnbalancedParenthesis", "(abc", "abc", {}, false, 0, {{1, 1, ""}, {1, 0, ""}}},
    {"OneEntryPerLine",
     kLibraryEntryPattern,
     kTwoEntries,
     {},
     true,
     2,
     {{1, 1, "a"}, {1, 2, "b"}, {1, 3, "c"}, {2, 1, "d"}, {2, 3, "f"}, {3, 1, ""}}},
    {"EntryBrokenByLineBreak",
     kLibraryEntryPattern,
     "视频文件<a\r\n>视频图片<b>视频名称<c>\r\n",
     {},
     true,
     0,
     {}},
    {"EntriesSharingALineWithOtherText",
     kLibraryEntryPattern,
     "x视频文件<a>视频图片<b>视频名称<c>y视频文件<d>视频图片<e>视频名称<f>z",
     {},
     true,
     2,
     {{1, 3, "c"}, {2, 1, "d"}}},
    {"NameEndsAtFirstCloser",
     kLibraryEntryPattern,
     "视频文件<p>视频图片<t>视频名称<a>b>",
     {},
     true,
     1,
     {{1, 3, "a"}}},
    {"ChineseTextRoundTrips",
     kLibraryEntryPattern,
     "视频文件<D:\\视频\\海.mp4>视频图片<C:\\图\\a.jpg>视频名称<大海>",
     {},
     true,
     1,
     {{1, 1, "D:\\视频\\海.mp4"}, {1, 2, "C:\\图\\a.jpg"}, {1, 3, "大海"}}},
    {"GroupOutsideTheMatchIsEmpty", "(a)|(b)", "b", {}, true, 1, {{1, 1, ""}, {1, 2, "b"}}},
    {"NumbersStartAtOne",
     "(x)",
     "x",
     {},
     true,
     1,
     {{0, 1, ""}, {1, 0, "x"}, {1, 1, "x"}, {1, 2, ""}, {2, 1, ""}}},
    {"QuoteSubstitution",
     "#引号(.*?)#引号",
     "say \"hi\" now",
     {.quotes = true},
     true,
     1,
     {{1, 1, "hi"}}},
    {"MarkerStaysWithoutSubstitution", "#引号", "#引号", {}, true, 1, {{1, 0, "#引号"}}},
    {"IgnoresCaseByDefault", "ABC", "xabcx", {}, true, 1, {{1, 0, "abc"}}},
    {"CaseSensitive", "ABC", "xabcx", {.caseSensitive = true}, true, 0, {}},
    {"GlobalFindsAll", "a", "aaa", {}, true, 3, {}},
    {"NotGlobalFindsFirst", "a", "aaa", {.global = false}, true, 1, {}},
    {"MultilineAnchors", "^b", "a\nb", {}, true, 1, {}},
    {"SingleLineAnchors", "^b", "a\nb", {.multiline = false}, true, 0, {}},
    {"PositionsCountBytes",
     "海(a)(b)",
     "海ab海ab",
     {},
     true,
     2,
     {{1, 0, "海ab", 0}, {2, 0, "海ab", 4}, {2, 1, "a", 6}, {2, 2, "b", 7}, {3, 0, "", -1}}},
};

// Runs each test once per engine; the engine is set before the test body builds its matcher.
class PatternMatcherEngines : public ::testing::TestWithParam<MatcherEngine> {
  protected:
    void SetUp() override { SetMatcherEngine(GetParam()); }
    // Restores the automatic choice so tests that take the default, such as
    // ProgramUsesTheComponentWhereItExists, are not left on the last engine tried.
    void TearDown() override { SetMatcherEngine(MatcherEngine::Automatic); }
};

// Same as above, with the engine paired with one table row.
class PatternMatcherCases
    : public ::testing::TestWithParam<std::tuple<MatcherEngine, MatcherCase>> {
  protected:
    void SetUp() override { SetMatcherEngine(std::get<0>(GetParam())); }
    void TearDown() override { SetMatcherEngine(MatcherEngine::Automatic); }
};

// Each row gets a fresh matcher, so nothing from an earlier row carries over.
TEST_P(PatternMatcherCases, FindsWhatTheComponentFinds) {
    const MatcherCase& c = std::get<1>(GetParam());
    PatternMatcher matcher;
    const Options& o = c.options;
    EXPECT_EQ(
        matcher.Create(c.pattern, c.subject, o.caseSensitive, o.multiline, o.global, o.quotes),
        c.created);
    EXPECT_EQ(matcher.Count(), c.count);
    for (const Read& read : c.reads) {
        int position = kAnyPosition;
        // Only rows that name a position pass a pointer; the others exercise the null-pointer form
        // of the call.
        int* wanted = read.position == kAnyPosition ? nullptr : &position;
        const Text text = read.group == 0 ? matcher.MatchText(read.match, wanted)
                                          : matcher.SubMatchText(read.match, read.group, wanted);
        // The streamed match and group numbers tell which read in the row differed.
        EXPECT_EQ(text, read.text) << "match " << read.match << " group " << read.group;
        EXPECT_EQ(position, read.position) << "match " << read.match << " group " << read.group;
    }
}

// Combine gives every row under each engine; with the empty prefix the test names read
// Engine_RowName.
INSTANTIATE_TEST_SUITE_P(, PatternMatcherCases,
                         ::testing::Combine(::testing::Values(MatcherEngine::Component,
                                                              MatcherEngine::StandardLibrary),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             // PrintToString goes through the global PrintTo overload, giving
                             // "Component" or "StandardLibrary".
                             return ::testing::PrintToString(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST_P(PatternMatcherEngines, PatternAfterSubstitutionAndSubMatchCount) {
    PatternMatcher matcher;
    // A matcher never created reports an empty pattern and no groups.
    EXPECT_EQ(matcher.GetPattern(), "");
    EXPECT_EQ(matcher.SubMatchCount(), 0);
    ASSERT_TRUE(matcher.Create("#引号(a)(b)?", "\"a", false, true, true, true));
    // With quotes on, the marker is replaced by a double quote before compiling, and GetPattern
    // returns the substituted text.
    EXPECT_EQ(matcher.GetPattern(), "\"(a)(b)?");
    EXPECT_EQ(matcher.SubMatchCount(), 2);
    // The pattern has one group but finds no match, and SubMatchCount reads 0, so the count
    // follows the latest run rather than the pattern alone.
    ASSERT_TRUE(matcher.Create("(a)", "b"));
    EXPECT_EQ(matcher.SubMatchCount(), 0);
}

TEST_P(PatternMatcherEngines, ReplaceUsesGroupReferences) {
    PatternMatcher matcher;
    ASSERT_TRUE(matcher.Create("a(b)", "xab海ab"));
    // $1 is group 1, "b", and $& the whole match, "ab", so each "ab" becomes "[bab]"; the 海
    // between them is left as it was.
    EXPECT_EQ(matcher.Replace("[$1$&]"), "x[bab]海[bab]");
    // With global off only the first match is replaced.
    ASSERT_TRUE(matcher.Create("a(b)", "xab海ab", false, true, false));
    EXPECT_EQ(matcher.Replace("-"), "x-海ab");
}

TEST_P(PatternMatcherEngines, CopyKeepsItsResultsWhenTheOriginalRunsAgain) {
    PatternMatcher original;
    ASSERT_TRUE(original.Create("(\\d)", "1 2"));
    // The copy is taken before the original is reused.
    const PatternMatcher copy(original);
    ASSERT_TRUE(original.Create("(x)", "y"));
    EXPECT_EQ(original.Count(), 0);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.SubMatchText(2, 1), "2");
    int position = 0;
    // Match 2 of "1 2" is the digit at byte offset 2.
    EXPECT_EQ(copy.MatchText(2, &position), "2");
    EXPECT_EQ(position, 2);
}

// A 20000-byte third field must come back whole.
TEST_P(PatternMatcherEngines, LongFieldsMatch) {
    const Text name(20000, 'n');
    PatternMatcher matcher;
    ASSERT_TRUE(
        matcher.Create(kLibraryEntryPattern, "视频文件<p>视频图片<t>视频名称<" + name + ">"));
    EXPECT_EQ(matcher.SubMatchText(1, 3), name);
}

INSTANTIATE_TEST_SUITE_P(, PatternMatcherEngines,
                         ::testing::Values(MatcherEngine::Component,
                                           MatcherEngine::StandardLibrary),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// Not parameterised, so it runs with the automatic choice the fixtures restore.
TEST(PatternMatcher, ProgramUsesTheComponentWhereItExists) {
    PatternMatcher matcher;
    ASSERT_TRUE(matcher.Create("a", "a"));
    EXPECT_TRUE(matcher.UsesComponent());
}

// Destroying a second matcher must not disturb the results the first still holds.
TEST(PatternMatcher, NestedInstancesKeepWorking) {
    PatternMatcher outer;
    ASSERT_TRUE(outer.Create("(a)", "a"));
    {
        PatternMatcher inner;
        ASSERT_TRUE(inner.Create("(b)", "b"));
    }
    EXPECT_EQ(outer.SubMatchText(1, 1), "a");
}

}  // namespace

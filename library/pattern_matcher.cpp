/*
 * Runs one regular expression over one subject, using either the VBScript.RegExp component, driven
 * through IDispatch by member name, or the standard library's engine. Create clears all earlier
 * state, then picks the engine from the global setting. In Automatic mode the component is tried
 * first, and the standard engine runs when no RegExp object is left. Every query checks regExp_ or
 * matches_ first to choose which state to read, so results of the two engines are not mixed. Texts
 * enter and leave as code-page-936 ANSI, are held as UTF-16, and positions are converted back to
 * ANSI bytes.
 */
#include "library/pattern_matcher.h"

#include <cmath>

#include "platform/automation.h"
#include "platform/checked_result.h"
#include "platform/text_encoding.h"

namespace {

// Read by every Create, so a change affects only later runs.
MatcherEngine g_matcherEngine = MatcherEngine::Automatic;

std::wstring Wide(const Text& text) {
    return WideOf(AnsiToUtf16(text));
}

Text Ansi(const std::wstring& text) {
    return Utf16ToAnsi(Utf16Of(text));
}

// Bytes that the first `units` UTF-16 units of `text` take in code page 936.
int AnsiLength(const std::wstring& text, std::size_t units) {
    // A length of 0 makes WideCharToMultiByte fail rather than return 0, so the empty prefix is
    // answered here.
    if (units == 0)
        return 0;
    return WideCharToMultiByte(kGbkCodePage, 0, text.data(), static_cast<int>(units), nullptr, 0,
                               nullptr, nullptr);
}

// Scans left to right and never rescans what it wrote: a#引号b becomes a"b, and a pattern without
// the marker comes back unchanged.
Text SubstituteQuotes(const Text& pattern) {
    static const Text marker = "#引号";
    Text result;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(marker); at != Text::npos; at = pattern.find(marker, from)) {
        result.append(pattern, from, at - from);
        result += '"';
        from = at + marker.size();
    }
    result.append(pattern, from, Text::npos);
    return result;
}

// Rounds half away from zero: 2.5 gives 3, and 2.4 gives 2.
int Rounded(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

void SetMatcherEngine(MatcherEngine engine) {
    g_matcherEngine = engine;
}

// com_ is left out of both copy operations: a copy constructs its own, and assignment keeps the
// target's.
PatternMatcher::PatternMatcher(const PatternMatcher& other)
    : regExp_(other.regExp_),
      matches_(other.matches_),
      subject_(other.subject_),
      ranStandard_(other.ranStandard_),
      standardPattern_(other.standardPattern_),
      standardOptions_(other.standardOptions_),
      standardMatches_(other.standardMatches_) {}

PatternMatcher& PatternMatcher::operator=(const PatternMatcher& other) {
    regExp_ = other.regExp_;
    matches_ = other.matches_;
    subject_ = other.subject_;
    ranStandard_ = other.ranStandard_;
    standardPattern_ = other.standardPattern_;
    standardOptions_ = other.standardOptions_;
    standardMatches_ = other.standardMatches_;
    return *this;
}

// Earlier results are dropped first, so a failed Create leaves no stale matches. If the component
// made its object but Execute failed, regExp_ stays set and false is returned without trying the
// standard engine. The standard engine runs only when no object is left, or when it is pinned.
bool PatternMatcher::Create(const Text& pattern, const Text& subject, bool caseSensitive,
                            bool multiline, bool global, bool quoteSubstitution) {
    regExp_.reset();
    matches_.reset();
    ranStandard_ = false;
    standardPattern_.clear();
    standardMatches_.clear();

    const std::wstring widePattern = Wide(quoteSubstitution ? SubstituteQuotes(pattern) : pattern);
    // The subject is stored once as a wide string variant; Subject reads it back for both engines.
    subject_ = StringVariant(Wide(subject));
    const RegexOptions options{!caseSensitive, multiline, global};
    const MatcherEngine engine = g_matcherEngine;
    if (engine != MatcherEngine::StandardLibrary) {
        const bool ran = CreateWithComponent(widePattern, options);
        if (regExp_ || engine == MatcherEngine::Component)
            return ran;
    }
    return CreateWithStandardLibrary(widePattern, options);
}

bool PatternMatcher::CreateWithComponent(const std::wstring& pattern, const RegexOptions& options) {
    CLSID id;
    if (FAILED(CLSIDFromProgID(L"VBScript.RegExp", &id)) ||
        FAILED(
            CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, regExp_.put_void())))
        return false;
    // A component that takes the object but not its options would run another
    // expression than the one asked for: it is given up, and the standard library's
    // engine runs the expression instead (unless a test pinned the component).
    const UniqueVariant widePattern = StringVariant(pattern);
    const struct {
        const wchar_t* name;
        VARIANT value;
    } properties[] = {{L"IgnoreCase", BoolArgument(options.ignoreCase)},
                      {L"Multiline", BoolArgument(options.multiline)},
                      {L"Global", BoolArgument(options.global)},
                      {L"Pattern", *widePattern.get()}};
    // Properties are set in array order, Pattern last. The first failure drops the object, which
    // lets Create fall back.
    for (const auto& property : properties) {
        if (!Succeeded(PutProperty(regExp_.get(), property.name, property.value),
                       "setting a property of VBScript.RegExp")) {
            regExp_.reset();
            return false;
        }
    }
    // An invalid pattern makes Execute fail: no collection, nothing found.
    matches_ = GetObjectProperty(regExp_.get(), L"Execute", {*subject_.get()});
    return static_cast<bool>(matches_);
}

bool PatternMatcher::CreateWithStandardLibrary(const std::wstring& pattern,
                                               const RegexOptions& options) {
    // The pattern and options are kept so that Replace can compile them again.
    standardPattern_ = pattern;
    standardOptions_ = options;
    ranStandard_ = StandardRegexMatches(pattern, Subject(), options, &standardMatches_);
    return ranStandard_;
}

Text PatternMatcher::GetPattern() const {
    if (regExp_)
        return Ansi(GetStringProperty(regExp_.get(), L"Pattern"));
    return Ansi(standardPattern_);
}

// With the component, Replace calls its Replace method on the stored subject. Otherwise Replace
// needs a successful standard run and gives empty text when that run or the replace failed.
Text PatternMatcher::Replace(const Text& replacement) const {
    if (regExp_) {
        UniqueVariant wideReplacement = StringVariant(Wide(replacement));
        return Ansi(GetStringProperty(regExp_.get(), L"Replace",
                                      {*subject_.get(), *wideReplacement.get()}));
    }
    std::wstring replaced;
    if (!ranStandard_ || !StandardRegexReplace(standardPattern_, Subject(), Wide(replacement),
                                               standardOptions_, &replaced))
        return {};
    return Ansi(replaced);
}

// Zero when neither engine produced results.
int PatternMatcher::Count() const {
    if (matches_)
        return Rounded(GetNumberProperty(matches_.get(), L"Count"));
    return static_cast<int>(standardMatches_.size());
}

// The collection's Item is 0-based, so match 1 asks for index 0.
ComPtr<IDispatch> PatternMatcher::ComponentMatch(int matchNumber) const {
    return GetObjectProperty(matches_.get(), L"Item", {DoubleArgument(matchNumber - 1.0)});
}

// In standard results, a group number below 0 or past the match's groups gives empty text but
// still returns true, since the match exists.
bool PatternMatcher::Find(int matchNumber, int groupNumber, std::wstring* text,
                          std::size_t* start) const {
    if (matches_) {
        const ComPtr<IDispatch> match = ComponentMatch(matchNumber);
        if (!match)
            return false;
        *start = static_cast<std::size_t>(Rounded(GetNumberProperty(match.get(), L"FirstIndex")));
        if (groupNumber == 0) {
            *text = GetStringProperty(match.get(), L"Value");
            return true;
        }
        const ComPtr<IDispatch> groups = GetObjectProperty(match.get(), L"SubMatches");
        *text = GetStringProperty(groups.get(), L"Item", {DoubleArgument(groupNumber - 1.0)});
        return true;
    }
    if (matchNumber < 1 || matchNumber > static_cast<int>(standardMatches_.size()))
        return false;
    const RegexMatch& match = standardMatches_[matchNumber - 1];
    *start = match.firstIndex;
    if (groupNumber == 0)
        *text = match.value;
    else if (groupNumber >= 1 && groupNumber <= static_cast<int>(match.groups.size()))
        *text = match.groups[groupNumber - 1];
    else
        text->clear();
    return true;
}

Text PatternMatcher::MatchText(int matchNumber, int* position) const {
    return TextAt(matchNumber, 0, position);
}

// A group number below 1 gives empty text and position -1 without looking up the match.
Text PatternMatcher::SubMatchText(int matchNumber, int groupNumber, int* position) const {
    if (groupNumber >= 1)
        return TextAt(matchNumber, groupNumber, position);
    if (position)
        *position = -1;
    return {};
}

// The position is counted in bytes of the ANSI subject. A match's start is exact;
// the component reports no start for a group, so a group is placed at the first
// occurrence of its text from its match's start on.
Text PatternMatcher::TextAt(int matchNumber, int groupNumber, int* position) const {
    std::wstring text;
    std::size_t start = 0;
    const bool found = Find(matchNumber, groupNumber, &text, &start);
    if (position) {
        const std::wstring subject = Subject();
        // Example: for subject 视频A and group text A, the search from 0 finds unit 2. The two
        // Chinese characters take 2 bytes each in code page 936, so the position is 4.
        const std::size_t at = found ? subject.find(text, start) : std::wstring::npos;
        *position = at == std::wstring::npos ? -1 : AnsiLength(subject, at);
    }
    return found ? Ansi(text) : Text();
}

// Only the first match's groups are counted; on the standard side, no matches gives 0.
int PatternMatcher::SubMatchCount() const {
    if (matches_) {
        const ComPtr<IDispatch> first =
            GetObjectProperty(matches_.get(), L"Item", {IntArgument(0)});
        const ComPtr<IDispatch> groups = GetObjectProperty(first.get(), L"SubMatches");
        return groups ? Rounded(GetNumberProperty(groups.get(), L"Count")) : 0;
    }
    return standardMatches_.empty() ? 0 : static_cast<int>(standardMatches_[0].groups.size());
}

// Any variant that does not hold a BSTR gives empty text.
std::wstring PatternMatcher::Subject() const {
    const VARIANT* v = subject_.get();
    return v->vt == VT_BSTR ? StringOf(*v) : std::wstring();
}

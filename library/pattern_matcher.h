#pragma once
// One regular expression run over one subject text; matches and groups handed out
// by 1-based number. Texts are ANSI on this side and UTF-16 inside.
//
// The engine is the scripting component "VBScript.RegExp", driven by member name.
// Windows is withdrawing that component; where it cannot be created the matcher
// runs the same expression on the standard library's ECMAScript engine, so the
// library file still loads.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "library/standard_regex.h"
#include "platform/handles.h"
#include "platform/text_types.h"

enum class MatcherEngine { Automatic, Component, StandardLibrary };

// Which engine new `Create` calls use: Automatic (the component, else the standard
// library) for the program; tests pin one.
void SetMatcherEngine(MatcherEngine engine);

class PatternMatcher {
  public:
    PatternMatcher() = default;
    ~PatternMatcher() = default;
    // A copy refers to the same component objects and holds its own subject.
    PatternMatcher(const PatternMatcher& other);
    PatternMatcher& operator=(const PatternMatcher& other);

    // True when the expression ran (also with no match); false when no engine is
    // there or the pattern is rejected. With quoteSubstitution every "#引号" in the
    // pattern stands for a double quote.
    bool Create(const Text& pattern, const Text& subject, bool caseSensitive = false,
                bool multiline = true, bool global = true, bool quoteSubstitution = false);

    Text GetPattern() const;
    // The subject with the matches replaced ("$1", "$&" ...).
    Text Replace(const Text& replacement) const;
    int Count() const;
    // Empty text for numbers out of range and for groups that took no part.
    // `position` receives the 0-based byte position in the subject, -1 if none.
    Text MatchText(int matchNumber, int* position = nullptr) const;
    Text SubMatchText(int matchNumber, int groupNumber, int* position = nullptr) const;
    int SubMatchCount() const;  // groups of the first match

    bool UsesComponent() const { return static_cast<bool>(regExp_); }

  private:
    bool CreateWithComponent(const std::wstring& pattern, const RegexOptions& options);
    bool CreateWithStandardLibrary(const std::wstring& pattern, const RegexOptions& options);
    ComPtr<IDispatch> ComponentMatch(int matchNumber) const;
    // The match's or group's text and the match's start in UTF-16 units; false
    // when there is no such match.
    bool Find(int matchNumber, int groupNumber, std::wstring* text, std::size_t* start) const;
    // Group 0 is the whole match.
    Text TextAt(int matchNumber, int groupNumber, int* position) const;
    std::wstring Subject() const;

    ComInit com_;  // first member: COM outlives everything below
    ComPtr<IDispatch> regExp_;
    ComPtr<IDispatch> matches_;
    UniqueVariant subject_;
    // The standard library engine's state, used when regExp_ is empty.
    bool ranStandard_ = false;
    std::wstring standardPattern_;
    RegexOptions standardOptions_;
    std::vector<RegexMatch> standardMatches_;
};

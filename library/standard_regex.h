#pragma once
// Regular expressions on the C++ standard library's ECMAScript engine, over UTF-16
// text: the matcher's stand-in for the scripting component on systems that no
// longer ship it. Same options and the same results shape as the component.
#include <cstddef>
#include <string>
#include <vector>

struct RegexOptions {
    bool ignoreCase = true;
    bool multiline = true;
    bool global = true;
};

struct RegexMatch {
    std::size_t firstIndex = 0;  // in UTF-16 units, as the component counts
    std::wstring value;
    std::vector<std::wstring> groups;  // a group that took no part is empty
};

// All matches (global) or the first one; false when the pattern is rejected or
// the engine gives up on the subject.
bool StandardRegexMatches(const std::wstring& pattern, const std::wstring& subject,
                          const RegexOptions& options, std::vector<RegexMatch>* matches);

// The subject with the matches replaced; "$1", "$&", "$$" and friends as the
// component reads them. False when the pattern is rejected.
bool StandardRegexReplace(const std::wstring& pattern, const std::wstring& subject,
                          const std::wstring& replacement, const RegexOptions& options,
                          std::wstring* result);

#include "library/standard_regex.h"

#include <windows.h>

#include <functional>
#include <regex>

#include "platform/handles.h"

namespace {

// Differences from the scripting component that callers may meet:
//  - "." stops at CR as well as at LF (the component's "." stops only at LF), so
//    an entry holding a lone CR is not found here; the program never writes one.
//  - ignoreCase folds letters through the C locale, i.e. ASCII letters only.
bool Compile(const std::wstring& pattern, const RegexOptions& options, std::wregex* regex) {
    auto flags = std::regex_constants::ECMAScript;
    if (options.ignoreCase)
        flags |= std::regex_constants::icase;
    if (options.multiline)
        flags |= std::regex_constants::multiline;
    try {
        regex->assign(pattern, flags);
        return true;
    } catch (const std::regex_error&) {
        return false;
    }
}

RegexMatch MatchOf(const std::wsmatch& found) {
    RegexMatch match;
    match.firstIndex = static_cast<std::size_t>(found.position(0));
    match.value = found.str(0);
    for (std::size_t i = 1; i < found.size(); ++i)
        match.groups.push_back(found[i].matched ? found.str(i) : std::wstring());
    return match;
}

// libstdc++ matches by recursion, a few hundred bytes of stack per character a
// match attempt runs over: a long line overflows the 1 MB main-thread stack. So
// the work runs on a thread whose reserved stack grows with the subject (address
// space only; pages are committed as touched) while the caller waits.
constexpr std::size_t kStackBytesPerUnit = 1024;

struct StackedWork {
    std::function<bool()> work;
    bool result = false;
};

DWORD WINAPI RunStackedWork(void* parameter) {
    auto* stacked = static_cast<StackedWork*>(parameter);
    try {
        stacked->result = stacked->work();
    } catch (...) {  // regex_error, bad_alloc: the engine gave up
        stacked->result = false;
    }
    return 0;
}

bool RunWithStackFor(const std::wstring& subject, std::function<bool()> work) {
    StackedWork stacked{std::move(work)};
    const std::size_t reserve = (subject.size() + 1024) * kStackBytesPerUnit;
    UniqueHandle thread(CreateThread(nullptr, reserve, RunStackedWork, &stacked,
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread.valid())
        return false;
    WaitForSingleObject(thread.get(), INFINITE);
    return stacked.result;
}

}  // namespace

bool StandardRegexMatches(const std::wstring& pattern, const std::wstring& subject,
                          const RegexOptions& options, std::vector<RegexMatch>* matches) {
    matches->clear();
    std::wregex regex;
    if (!Compile(pattern, options, &regex))
        return false;
    const bool ran = RunWithStackFor(subject, [&] {
        for (std::wsregex_iterator it(subject.begin(), subject.end(), regex), end; it != end;
             ++it) {
            matches->push_back(MatchOf(*it));
            if (!options.global)
                break;
        }
        return true;
    });
    if (!ran)
        matches->clear();
    return ran;
}

bool StandardRegexReplace(const std::wstring& pattern, const std::wstring& subject,
                          const std::wstring& replacement, const RegexOptions& options,
                          std::wstring* result) {
    std::wregex regex;
    if (!Compile(pattern, options, &regex))
        return false;
    auto flags = std::regex_constants::format_default;
    if (!options.global)
        flags |= std::regex_constants::format_first_only;
    return RunWithStackFor(subject, [&] {
        *result = std::regex_replace(subject, regex, replacement, flags);
        return true;
    });
}

/*
 * Sets the listed environment variables for the lifetime of a ScopedEnvironment, and on
 * destruction restores each previous value or removes variables that did not exist before.
 */
#include "support/environment.h"

#include <windows.h>

namespace {

std::optional<Text> EnvironmentValue(const Text& name) {
    const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    Text value(size, '\0');
    // The second call returns the length without the terminator, which trims the extra byte the
    // first size included.
    value.resize(GetEnvironmentVariableA(name.c_str(), value.data(), size));
    return value;
}

void SetEnvironmentValue(const Text& name, const std::optional<Text>& value) {
    SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(const EnvironmentValues& values) {
    for (const auto& [name, value] : values) {
        saved_.emplace_back(name, EnvironmentValue(name));
        SetEnvironmentValue(name, value);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    // Restoring in reverse order means a name listed twice ends up with its value from before the
    // constructor ran.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        SetEnvironmentValue(it->first, it->second);
}

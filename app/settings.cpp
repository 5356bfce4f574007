/*
 * Reads and writes single keys of an INI file through the profile-string API, growing the read
 * buffer as needed, and parses stored numbers leniently.
 */
#include "app/settings.h"

#include <windows.h>

#include <cctype>
#include <climits>

#include "platform/program_directory.h"

Text SettingsFilePath() {
    return ProgramDirectory() + "\\To_configure.ini";
}

Text ReadSettingsValue(const Text& path, const Text& section, const Text& key,
                       const Text& defaultValue) {
    Text value(256, '\0');
    for (;;) {
        const DWORD length =
            GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                     value.data(), static_cast<DWORD>(value.size()), path.c_str());
        // A result of size - 1 means the value may have been cut: ask with more room.
        if (length + 1 < value.size() || value.size() >= (1u << 20)) {
            // Drops the unused tail, so the text's size equals the value's length.
            value.resize(length);
            return value;
        }
        value.resize(value.size() * 4);
    }
}

void WriteSettingsValue(const Text& path, const Text& section, const Text& key, const Text& value) {
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
}

Text ReadSetting(const Text& key, const Text& defaultValue) {
    return ReadSettingsValue(SettingsFilePath(), kSettingsSection, key, defaultValue);
}

void WriteSetting(const Text& key, const Text& value) {
    WriteSettingsValue(SettingsFilePath(), kSettingsSection, key, value);
}

int SettingToInt(const Text& value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    long long number = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        number = number * 10 + (value[i] - '0');
        // Clamping stops the long long from growing further. The negative case holds INT_MAX+1,
        // which negates to INT_MIN: "-3000000000" gives -2147483648, while "  +42x" gives 42.
        if (number > INT_MAX) {
            number = INT_MAX + (negative ? 1LL : 0LL);
            break;
        }
    }
    return static_cast<int>(negative ? -number : number);
}

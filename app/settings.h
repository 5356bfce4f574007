#pragma once
// The settings file "To_configure.ini" beside the program: section "程序设置" with
// "窗体显示" (panel shown at start when exactly "0") and "播放音量" (volume). Every
// read and write opens the file by its full path; nothing is cached.
#include "platform/text_types.h"

inline constexpr const char kSettingsSection[] = "程序设置";
inline constexpr const char kPanelVisibilityKey[] = "窗体显示";
inline constexpr const char kVolumeKey[] = "播放音量";
inline constexpr const char kPanelVisibilityDefault[] = "0";
inline constexpr const char kVolumeDefault[] = "100";

Text SettingsFilePath();

// The stored text, or `defaultValue` when the file or key is missing; a key that
// is present with an empty value gives the empty text.
Text ReadSettingsValue(const Text& path, const Text& section, const Text& key,
                       const Text& defaultValue);
// Creates file, section and key as needed; failures are ignored.
void WriteSettingsValue(const Text& path, const Text& section, const Text& key, const Text& value);

// The program's two uses, on SettingsFilePath() and section "程序设置".
Text ReadSetting(const Text& key, const Text& defaultValue);
void WriteSetting(const Text& key, const Text& value);

// Decimal integer at the start of the text (optional blanks and sign); text that
// does not start with a number gives 0, values beyond 32 bits are held at the limit.
int SettingToInt(const Text& value);

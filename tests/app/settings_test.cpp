/*
 * Checks the settings helpers. Values are read and written in a GBK ini file inside a fresh
 * temporary directory per test. The settings path must come from the program's directory whatever
 * the working directory is. SettingToInt parses a value's leading number.
 */
#include "app/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

#include "platform/program_directory.h"
#include "support/temp_dir.h"

namespace {

class SettingsFile : public ::testing::Test {
  protected:
    TempDir dir;
    // Same file name as the real settings file, but inside the test's own directory.
    Text ini = dir.File("To_configure.ini");
    Text Read(const Text& key, const Text& def) {
        return ReadSettingsValue(ini, kSettingsSection, key, def);
    }
};

TEST_F(SettingsFile, MissingFileOrKeyGivesTheDefault) {
    // Checked first with no file at all, then with a file whose section lacks the key.
    EXPECT_EQ(Read(kPanelVisibilityKey, kPanelVisibilityDefault), "0");
    WriteFileText(ini, "[程序设置]\r\n播放音量=57\r\n");
    EXPECT_EQ(Read(kPanelVisibilityKey, kPanelVisibilityDefault), "0");
    EXPECT_EQ(Read(kVolumeKey, kVolumeDefault), "57");
}

TEST_F(SettingsFile, PresentEmptyValueIsEmptyNotTheDefault) {
    WriteFileText(ini, "[程序设置]\r\n窗体显示=\r\n");
    // A key present with an empty value reads as empty, not as the default.
    EXPECT_EQ(Read(kPanelVisibilityKey, kPanelVisibilityDefault), "");
}

TEST_F(SettingsFile, FirstWriteCreatesTheFileInGbk) {
    WriteSettingsValue(ini, kSettingsSection, kPanelVisibilityKey, "1");
    const Text bytes = TextOf(ReadFileBytes(ini));
    // The raw bytes are searched, so this checks the on-disk encoding rather than only a round
    // trip through the reader.
    EXPECT_NE(bytes.find("[\xB3\xCC\xD0\xF2\xC9\xE8\xD6\xC3]"), Text::npos) << bytes;  // 程序设置
    EXPECT_NE(bytes.find("\xB4\xB0\xCC\xE5\xCF\xD4\xCA\xBE=1"), Text::npos) << bytes;  // 窗体显示
    EXPECT_EQ(Read(kPanelVisibilityKey, kPanelVisibilityDefault), "1");
}

TEST_F(SettingsFile, WriteKeepsOtherSectionsAndKeys) {
    WriteFileText(ini, "[其他]\r\nk=v\r\n[程序设置]\r\n窗体显示=0\r\n播放音量=30\r\n");
    WriteSettingsValue(ini, kSettingsSection, kVolumeKey, "75");
    EXPECT_EQ(ReadSettingsValue(ini, "其他", "k", ""), "v");
    EXPECT_EQ(Read(kPanelVisibilityKey, "x"), "0");
    EXPECT_EQ(Read(kVolumeKey, kVolumeDefault), "75");
}

TEST_F(SettingsFile, LongValuesReadWhole) {
    // 5000 characters, to check that long values come back whole and are not cut short.
    const Text longValue(5000, '7');
    WriteSettingsValue(ini, kSettingsSection, kVolumeKey, longValue);
    EXPECT_EQ(Read(kVolumeKey, kVolumeDefault), longValue);
}

TEST(SettingsPath, LiesInTheProgramDirectoryNotTheWorkingDirectory) {
    const Text dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    // No trailing separator, so appending the file name adds exactly one backslash.
    EXPECT_NE(dir.back(), '\\');
    EXPECT_EQ(SettingsFilePath(), dir + "\\To_configure.ini");

    TempDir elsewhere;
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    // The working directory moves elsewhere; EXPECT rather than ASSERT keeps the restore below
    // reachable.
    SetCurrentDirectoryA(elsewhere.path().c_str());
    EXPECT_EQ(ProgramDirectory(), dir);
    SetCurrentDirectoryA(previous);
}

TEST(SettingsValue, ToIntTakesTheLeadingNumber) {
    struct {
        const char* text;
        int expected;
    } cases[] = {
        {"57", 57},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {" 42", 42},
        {"-5", -5},
        {"+8", 8},
        {"9999999999", INT_MAX},
        {"-9999999999", INT_MIN},
        {"007", 7},
    };
    // Worked examples: "12abc" gives 12, a leading space is skipped, "9999999999" clamps to
    // INT_MAX, and "" or "abc" give 0.
    for (const auto& c : cases)
        EXPECT_EQ(SettingToInt(c.text), c.expected) << c.text;
}

}  // namespace

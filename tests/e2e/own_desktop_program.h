#pragma once
// A test fixture that runs the shipped program without a desktop shell, on the program's
// own desktop layer where its pictures really reach the screen; the program reports
// Windows 10 and is ended by its hotkey, which must give exit code 0.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "e2e/program_setup.h"
#include "support/wine_version.h"

class OwnDesktopProgramTest : public testing::Test {
  protected:
    void SetUp() override;
    // Starts the program on `videos` and waits for its panel to show.
    void Start(const std::vector<Text>& videos);
    void TearDown() override;

    WineReportedVersion version_{"OrvaWallpaper.exe", ReportedWindows::Windows10};
    std::optional<ProgramSetup> setup_;
    std::optional<RunningProgram> program_;
    HWND panel_ = nullptr;
};

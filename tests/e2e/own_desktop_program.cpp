/*
 * Runs the program from a newly written setup folder, waits for its panel to appear and become
 * visible, and at teardown ends it with the hotkey, expecting exit code 0.
 */
#include "e2e/own_desktop_program.h"

#include "support/wait.h"

namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr int kEndTimeoutMs = 10000;

}  // namespace

void OwnDesktopProgramTest::SetUp() {
    ASSERT_EQ(FindWindowA("Progman", nullptr), nullptr) << "a desktop shell is running";
}

void OwnDesktopProgramTest::Start(const std::vector<Text>& videos) {
    setup_.emplace(videos);
    program_.emplace(setup_->Exe());
    ASSERT_TRUE(program_->started());
    panel_ = WaitForPanel(program_->pid(), kStartTimeoutMs);
    ASSERT_NE(panel_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, kStartTimeoutMs));
}

void OwnDesktopProgramTest::TearDown() {
    // No program was started, for example when SetUp skipped the test.
    if (!program_)
        return;
    // Starts at 1, so an exit code that is never reported cannot pass as 0.
    DWORD exitCode = 1;
    EXPECT_TRUE(EndWithHotkey(*program_, kEndTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

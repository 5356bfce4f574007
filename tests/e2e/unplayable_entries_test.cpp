// Entries the engine cannot open (a corrupt file, an empty one) among the library's:
// the program steps over them to the next and goes on in order; with none it can play
// it stops after one round, shows the desktop instead of a black window, keeps
// answering and spends no processor time on it. No desktop shell runs, so the video
// reaches the screen.
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/own_desktop_program.h"
#include "e2e/screen_looks.h"
#include "e2e/wallpaper_program.h"
#include "support/menu_window.h"
#include "support/open_files.h"
#include "support/test_media.h"
#include "support/user_input.h"
#include "support/wait.h"

namespace {

constexpr UINT kTrayCallbackMessage = 0x2DA5;

class UnplayableEntries : public OwnDesktopProgramTest {
  protected:
    void SetUp() override {
        for (const char* clip : {"corrupt.mp4", "empty.mp4", "red-1s.mp4", "blue-1s.mp4"})
            if (!TestMediaExists(clip))
                GTEST_SKIP() << "no test clips";
        OwnDesktopProgramTest::SetUp();
    }

    bool Answers() const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(panel_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    }
    // The program's windows inside its desktop layer (the video's) that are shown.
    int ShownVideoWindows() const {
        int shown = 0;
        for (HWND layer = FindWindowExA(nullptr, nullptr, "OrvaDesktopLayer", nullptr); layer;
             layer = FindWindowExA(nullptr, layer, "OrvaDesktopLayer", nullptr))
            for (HWND child = GetWindow(layer, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT))
                shown += IsWindowVisible(child) ? 1 : 0;
        return shown;
    }
    // Processor seconds the program spends over `milliseconds` of waiting.
    double ProcessorSecondsOver(const Text& hostFolder, int milliseconds) const {
        const double before = ProcessorSeconds(hostFolder);
        PumpMessages(milliseconds);
        return ProcessorSeconds(hostFolder) - before;
    }
};

TEST_F(UnplayableEntries, AnEntryThatCannotPlayIsSteppedOverAndTheOrderGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start(
        {TestMediaPath("corrupt.mp4"), TestMediaPath("red-1s.mp4"), TestMediaPath("blue-1s.mp4")}));
    EXPECT_TRUE(WaitForShade(Shade::Red, 5000)) << NameOf(WallpaperShade());
    const std::vector<Shade> expected = {Shade::Red, Shade::Blue, Shade::Red, Shade::Blue};
    const std::vector<Shade> seen = ShadesInTurn(expected.size(), 15000);
    EXPECT_EQ(seen, expected) << "seen: " << NamesOf(seen);
}

TEST_F(UnplayableEntries, ALibraryOfNothingPlayableStopsAfterARoundAndKeepsAnswering) {
    ASSERT_NO_FATAL_FAILURE(Start({TestMediaPath("corrupt.mp4"), TestMediaPath("empty.mp4")}));
    const Text host = HostProcessFolder(setup_->Exe());
    ASSERT_FALSE(host.empty()) << "the program's process is not in /proc";
    EXPECT_TRUE(WaitUntil([&] { return ShownVideoWindows() == 0; }, 5000))
        << "a video window with nothing in it still covers the desktop";

    // Idle, as a program with nothing to play should be: a loop of attempts would
    // take a whole core.
    PumpMessages(1000);
    double spent = ProcessorSecondsOver(host, 3000);
    std::printf("processor time after the round: %.2f s in 3 s (%.2f s in all)\n", spent,
                ProcessorSeconds(host));
    EXPECT_LT(spent, 0.6);

    // The tray icon, the panel and the hotkeys still reach it; "play" tries a round
    // again, which ends the same way.
    HWND library = FindProcessWindow(program_->pid(), nullptr, "ORVA_壁纸");
    ASSERT_NE(library, nullptr);
    const bool shownBefore = IsWindowVisible(library) != FALSE;
    PostMessageA(library, kTrayCallbackMessage, 1, WM_LBUTTONUP);
    EXPECT_TRUE(WaitUntil([&] { return (IsWindowVisible(library) != FALSE) != shownBefore; }, 3000))
        << "the tray icon's click went unanswered";
    RECT rect;
    GetWindowRect(panel_, &rect);
    EXPECT_TRUE(RightClickForMenu({rect.left + 108, rect.top + 64})) << "no panel menu";
    PostMessageW(OpenMenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([] { return OpenMenuWindow() == nullptr; }, 3000));
    SendKeyChord({VK_CONTROL, VK_MENU, VK_F10});
    EXPECT_TRUE(Answers());
    PumpMessages(1000);
    spent = ProcessorSecondsOver(host, 3000);
    std::printf("processor time after a second round: %.2f s in 3 s\n", spent);
    EXPECT_LT(spent, 0.6);
    EXPECT_EQ(ShownVideoWindows(), 0);
    // The fixture ends it with Ctrl+Alt+End and expects exit code 0.
}

}  // namespace

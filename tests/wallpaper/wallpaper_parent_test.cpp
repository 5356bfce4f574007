/*
 * Checks how the wallpaper picks its parent window. ChooseWallpaperPath is a pure choice from a
 * version string and whether a shell is present, and NeedsRefresh depends on the path and on
 * whether a window was found. ChooseWallpaperParent is then run against the live desktop, first
 * with no shell, where it falls back to the program's own layer, and then inside DesktopShell
 * scopes. The tests depend on order: the own layer made in the no-shell test is destroyed at its
 * end, and the last check expects no own layer to exist.
 */
#include "wallpaper/wallpaper_parent.h"

#include <gtest/gtest.h>

#include "support/desktop_shell.h"
#include "wallpaper/desktop_host.h"
#include "wallpaper/desktop_layer.h"

namespace {

struct PathCase {
    const char* version;
    bool shellPresent;
    WallpaperPath expected;
};

TEST(HostChoice, PathFollowsTheShellFirstAndTheVersionSecond) {
    // With a shell, only the Windows 7 string picks Progman; the other shown strings pick
    // ShellWorkerW, the server one included. Without a shell every string picks the own layer.
    const PathCase cases[] = {
        {"Windows 10", true, WallpaperPath::ShellWorkerW},
        {"Windows 11", true, WallpaperPath::ShellWorkerW},
        {"Windows Server 2008 R2", true, WallpaperPath::ShellWorkerW},
        {"Windows 7", true, WallpaperPath::Windows7Progman},
        {"Windows 7", false, WallpaperPath::OwnLayer},  // Wine reports Windows 7
        {"Windows 10", false, WallpaperPath::OwnLayer},
        {"", false, WallpaperPath::OwnLayer},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ChooseWallpaperPath(c.version, c.shellPresent), c.expected)
            << c.version << " shell " << c.shellPresent;
}

TEST(HostChoice, OnlyAFoundShellLayerIsRefreshed) {
    const HWND some = reinterpret_cast<HWND>(0x10);
    // Only a found window on the ShellWorkerW path needs a refresh; a null window or any other
    // path does not.
    EXPECT_TRUE((WallpaperParent{some, WallpaperPath::ShellWorkerW}.NeedsRefresh()));
    EXPECT_FALSE((WallpaperParent{nullptr, WallpaperPath::ShellWorkerW}.NeedsRefresh()));
    EXPECT_FALSE((WallpaperParent{some, WallpaperPath::Windows7Progman}.NeedsRefresh()));
    EXPECT_FALSE((WallpaperParent{some, WallpaperPath::OwnLayer}.NeedsRefresh()));
}

TEST(DesktopLayerChoice, NoShellPutsTheVideoInTheOwnLayerWhateverTheVersion) {
    // The test needs a desktop with no Progman, or the own-layer branch would never be taken.
    ASSERT_EQ(FindProgman(), nullptr) << "a Progman is running";
    for (const char* version : {"Windows 7", "Windows 10"}) {
        const WallpaperParent parent = ChooseWallpaperParent(version);
        EXPECT_EQ(parent.path, WallpaperPath::OwnLayer) << version;
        EXPECT_NE(parent.window, nullptr) << version;
        // The parent must be the own layer's window itself.
        EXPECT_EQ(parent.window, DesktopLayerWindow()) << version;
        EXPECT_FALSE(parent.NeedsRefresh()) << version;
    }
    // Destroying the layer keeps later tests free of it; the last check of the next test depends
    // on this.
    DestroyDesktopLayer();
}

TEST(DesktopHostStandIn, ShellPathsNeverMakeTheOwnLayer) {
    {
        DesktopShell shell("win10");
        ASSERT_NE(shell.progman(), nullptr);
        // With a shell present, the Windows 10 string picks the ShellWorkerW path and the window
        // FindDesktopHost returns.
        const WallpaperParent parent = ChooseWallpaperParent("Windows 10");
        EXPECT_EQ(parent.path, WallpaperPath::ShellWorkerW);
        EXPECT_EQ(parent.window, FindDesktopHost());
        EXPECT_TRUE(parent.NeedsRefresh());
        const WallpaperParent win7 = ChooseWallpaperParent("Windows 7");
        EXPECT_EQ(win7.path, WallpaperPath::Windows7Progman);
        // The Windows 7 string puts the video straight under the shell's Progman.
        EXPECT_EQ(win7.window, shell.progman());
    }
    {
        // A shell that offers no layer: nowhere to put the video, and no
        // full-screen window of ours over the user's desktop either.
        DesktopShell shell("silent");
        ASSERT_NE(shell.progman(), nullptr);
        const WallpaperParent parent = ChooseWallpaperParent("Windows 10");
        EXPECT_EQ(parent.path, WallpaperPath::ShellWorkerW);
        // A shell that offers no layer leaves the window null rather than falling back to the own
        // layer.
        EXPECT_EQ(parent.window, nullptr);
        EXPECT_FALSE(parent.NeedsRefresh());
    }
    // Neither shell path may have created the own layer.
    EXPECT_EQ(DesktopLayerWindow(), nullptr);
}

}  // namespace

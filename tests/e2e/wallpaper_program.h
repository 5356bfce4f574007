#pragma once
// The shipped program started as a user starts it, behind a desktop stand-in, with a
// library of two clips, and the ways a user reaches its windows: clicks on the panel's
// controls, right clicks that open menus, items chosen with the keyboard.
#include <windows.h>

#include <functional>
#include <memory>

#include "support/desktop_shell.h"
#include "support/program_runner.h"
#include "support/wine_version.h"

class WallpaperProgram {
  public:
    WallpaperProgram();

    // True when the panel has come up (the program's start-up has finished).
    bool ready() const { return panel_ != nullptr; }
    HWND panel() const { return panel_; }
    HWND library() const { return library_; }
    HWND desktopHost() const { return desktopHost_; }
    const ProgramFolder& folder() const { return folder_; }
    RunningProgram& process() { return *program_; }

    RECT PanelRect() const;
    // Waits until the panel is unfolded: 387 high, its top edge 428 pixels above the
    // screen's bottom (the menu's action runs after the menu has closed).
    bool WaitForUnfoldedPanel() const;
    // A point of the panel given relative to its top-left corner, on the screen.
    POINT OnPanel(int x, int y) const;
    Text Setting(const Text& key) const;

  private:
    WineReportedVersion version_{"OrvaWallpaper.exe", ReportedWindows::Windows10};
    DesktopShell shell_{"win10"};
    ProgramFolder folder_;
    std::unique_ptr<RunningProgram> program_;
    HWND panel_ = nullptr;
    HWND library_ = nullptr;
    HWND desktopHost_ = nullptr;
};

// Waits for a popup menu to open. (Its items cannot be counted from here: a menu
// handle means nothing outside its own process under Wine.)
bool WaitForMenu();
// Chooses item `index` (0-based) of the open menu with the arrow keys and Enter, and
// waits until the menu has closed.
bool ChooseMenuItem(int index);
// Clicks at `at` until `done` holds (at most three tries, as a user clicks again when
// nothing happened): under Wine the first click after a menu closed may be lost.
bool ClickUntil(POINT at, const std::function<bool()>& done);
// Right-clicks at `at` until a popup menu opens (at most three tries): a program that
// has only just shown its window under Wine may miss the very first click.
bool RightClickForMenu(POINT at);
// What lies at a screen point, for failure messages: class name and process id.
Text WindowAtPoint(POINT at);

#include "wallpaper_program.h"

#include <memory>
#include <string>

#include "app/settings.h"
#include "library/library_file.h"
#include "support/pictures.h"
#include "support/test_media.h"
#include "support/menu_window.h"
#include "support/user_input.h"
#include "support/wait.h"
#include "wallpaper/desktop_host.h"

namespace {

constexpr int kStartTimeoutMs = 30000;

}  // namespace

WallpaperProgram::WallpaperProgram() {
    desktopHost_ = FindDesktopHost();
    Text library;
    const struct {
        const char* clip;
        const char* name;
        COLORREF colour;
    } entries[] = {{"red-3s.mp4", "红色", RGB(220, 40, 40)},
                   {"green-3s.mp4", "绿色", RGB(40, 200, 60)}};
    for (const auto& entry : entries) {
        const Text thumb = folder_.File(Text(entry.name) + ".bmp");
        WriteFileBytes(thumb, SolidBmp(160, 90, entry.colour));
        library += RecordLine({TestMediaPath(entry.clip), thumb, entry.name});
    }
    WriteFileText(folder_.File("spconfiguration_file.ini"), library);

    program_ = std::make_unique<RunningProgram>(folder_.Exe());
    const DWORD pid = program_->pid();
    WaitUntil(
        [&] {
            HWND panel = FindProcessWindow(pid, nullptr, "ORVA_控制面板");
            if (!panel || !IsWindowVisible(panel))
                return false;
            panel_ = panel;
            return true;
        },
        kStartTimeoutMs);
    library_ = FindProcessWindow(pid, nullptr, "ORVA_壁纸");
}

RECT WallpaperProgram::PanelRect() const {
    RECT rect = {};
    GetWindowRect(panel_, &rect);
    return rect;
}

bool WallpaperProgram::WaitForUnfoldedPanel() const {
    return WaitUntil(
        [&] {
            const RECT rect = PanelRect();
            return rect.bottom - rect.top == 387 && rect.top == GetSystemMetrics(SM_CYSCREEN) - 428;
        },
        3000);
}

POINT WallpaperProgram::OnPanel(int x, int y) const {
    const RECT rect = PanelRect();
    return {rect.left + x, rect.top + y};
}

Text WallpaperProgram::Setting(const Text& key) const {
    return ReadSettingsValue(folder_.File("To_configure.ini"), kSettingsSection, key, "");
}

bool WaitForMenu() {
    return WaitUntil([] { return OpenMenuWindow() != nullptr; }, 5000);
}

bool ChooseMenuItem(int index) {
    HWND menu = OpenMenuWindow();
    if (!menu)
        return false;
    // The keys go to the menu's own queue: whichever window X gave the keyboard focus
    // to last (the stand-in desktop, a window of an earlier test) does not matter.
    for (int i = 0; i <= index; ++i)
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    return WaitUntil([] { return OpenMenuWindow() == nullptr; }, 5000);
}

Text WindowAtPoint(POINT at) {
    HWND window = GetAncestor(WindowFromPoint(at), GA_ROOT);
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return Text(name) + " of process " + std::to_string(pid);
}

bool ClickUntil(POINT at, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        UserClick(at);
        if (WaitUntil(done, 1500))
            return true;
    }
    return false;
}

// Each wait is long enough for a menu that opens late under load: a right click
// while it is still opening would close it again.
bool RightClickForMenu(POINT at) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        UserClick(at, true);
        if (WaitUntil([] { return OpenMenuWindow() != nullptr; }, 3000))
            return true;
    }
    return false;
}

/*
 * Helps tests start and end the program: it writes the library and settings files into a folder,
 * finds the program's panel and shell windows, fills in a file dialog and sends the end hotkey.
 */
#include "e2e/program_setup.h"

#include "app/settings.h"
#include "library/library_file.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/user_input.h"

ProgramSetup::ProgramSetup(const std::vector<Text>& videos,
                           const std::optional<Text>& panelVisibility) {
    Text library;
    int number = 0;
    // Each video becomes one record with an empty second field and a name numbered from 1, such as
    // "clip 1" and "clip 2".
    for (const Text& video : videos)
        library += RecordLine({video, "", "clip " + std::to_string(++number)});
    WriteFileText(folder_.File("spconfiguration_file.ini"), library);
    // The settings file is written only when a panel visibility is given.
    if (panelVisibility)
        WritePrivateProfileStringA(kSettingsSection, kPanelVisibilityKey, panelVisibility->c_str(),
                                   folder_.File("To_configure.ini").c_str());
}

HWND WaitForPanel(DWORD pid, int timeoutMs) {
    return WaitForProcessWindow(pid, kUiWindowClassName, kPanelCaption, timeoutMs);
}

HWND ChildOfProcess(HWND parent, DWORD pid) {
    // Returns the first child in z-order that belongs to `pid`, or null if there is none.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(child, &owner);
        if (owner == pid)
            return child;
    }
    return nullptr;
}

HWND ShellWorkerW(HWND progman) {
    // Looks for a WorkerW child of Progman first, then for a top-level WorkerW that Progman owns.
    if (HWND child = FindWindowExA(progman, nullptr, "WorkerW", nullptr))
        return child;
    for (HWND w = FindWindowExA(nullptr, nullptr, "WorkerW", nullptr); w;
         w = FindWindowExA(nullptr, w, "WorkerW", nullptr))
        if (GetWindow(w, GW_OWNER) == progman)
            return w;
    return nullptr;
}

void ChooseFile(HWND dialog, const Text& path) {
    // Sets the path in whichever of the two controls the dialog has, skipping any that is missing.
    for (int id : {0x47C, 0x480})
        if (HWND box = GetDlgItem(dialog, id))
            SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

bool CoversScreen(HWND window) {
    RECT rect;
    // The window must reach or pass every edge of the primary screen.
    return GetWindowRect(window, &rect) && rect.left <= 0 && rect.top <= 0 &&
           rect.right >= GetSystemMetrics(SM_CXSCREEN) &&
           rect.bottom >= GetSystemMetrics(SM_CYSCREEN);
}

bool EndWithHotkey(RunningProgram& program, int timeoutMs, DWORD* exitCode) {
    // Presses the hotkey again every second in case a press went unnoticed; a 10000 ms timeout
    // allows up to ten presses.
    for (int waited = 0; waited < timeoutMs; waited += 1000) {
        SendKeyChord({VK_CONTROL, VK_MENU, VK_END});
        if (program.WaitForExit(1000, exitCode))
            return true;
    }
    return false;
}

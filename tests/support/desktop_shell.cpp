/*
 * Starts tools/desktop-shell.exe as a child in a chosen mode and polls until that child owns a
 * Progman window. On destruction it asks the child to close and ends it by force if it does not.
 * The executable's path is derived from the running test program's location. ShowHistory reads a
 * property the child sets on its WorkerW.
 */
#include "support/desktop_shell.h"

#include <shlwapi.h>

#include "support/wait.h"
#include "tools/desktop-shell/shell_windows.h"

namespace {

constexpr DWORD kStartTimeoutMs = 15000;
constexpr DWORD kStopTimeoutMs = 5000;

// Walks every top-level Progman window with this caption, because the real desktop may have one
// too; only the one owned by our child counts.
HWND FindProgmanOf(DWORD processId) {
    for (HWND w = FindWindowExA(nullptr, nullptr, "Progman", "Program Manager"); w;
         w = FindWindowExA(nullptr, w, "Progman", "Program Manager")) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId)
            return w;
    }
    return nullptr;
}

}  // namespace

Text DesktopShellPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    PathRemoveFileSpecA(path);  // build\tests
    PathRemoveFileSpecA(path);  // build
    return Text(path) + "\\tools\\desktop-shell.exe";
}

DesktopShell::DesktopShell(const Text& mode) {
    Text commandLine = DesktopShellPath();
    // Quotes the path so spaces in it survive, giving "...\desktop-shell.exe" --mode=win10.
    commandLine.insert(0, 1, '"').append("\" --mode=").append(mode);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // On failure process_ stays empty, so progman() is null and the destructor does nothing.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return;
    process_.reset(info.hProcess);
    // The thread handle is not needed; wrapping it closes it when the constructor returns.
    UniqueHandle thread(info.hThread);
    // Polls every 50 ms for up to 15 s; each wait also notices a child that has already exited,
    // leaving progman_ null.
    for (DWORD waited = 0; waited < kStartTimeoutMs && !progman_; waited += 50) {
        if (WaitForSingleObject(process_.get(), 50) == WAIT_OBJECT_0)
            return;  // it ended before showing its desktop
        progman_ = FindProgmanOf(info.dwProcessId);
    }
}

DesktopShell::~DesktopShell() {
    if (!process_)
        return;
    // Posted, not sent, so this thread never blocks on a child that is hung.
    if (progman_)
        PostMessageA(progman_, WM_CLOSE, 0, 0);
    // Windows of ours inside the stand-in's are destroyed through this thread as the
    // stand-in ends: wait with the thread's messages handled, or both sides stall.
    auto ended = [&] { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; };
    if (!WaitUntil(ended, kStopTimeoutMs)) {
        // After 5 s without exiting, the child is killed and then waited for up to 5 s more.
        TerminateProcess(process_.get(), 1);
        WaitUntil(ended, kStopTimeoutMs);
    }
}

// Returns 0 when the child never set the property.
ULONG_PTR ShowHistory(HWND workerW) {
    return reinterpret_cast<ULONG_PTR>(GetPropA(workerW, kShowHistoryProperty));
}

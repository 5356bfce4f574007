/*
 * Finds the shell's wallpaper host window. FindDesktopHost first asks Progman to spawn its
 * WorkerW, then reads a fresh snapshot: every top-level window, each one's parent, and any WorkerW
 * child of Progman. ChooseDesktopHost picks the host from that snapshot alone. ChooseEngineParent
 * and RefreshDesktop call FindDesktopHost again on each use, so nothing is cached between calls.
 */
#include "wallpaper/desktop_host.h"

namespace {

Text WindowTitle(HWND window) {
    const int length = GetWindowTextLengthA(window);
    Text title(length + 1, '\0');
    // The size passed includes room for the terminating null. Resizing to the count actually
    // copied trims the string if the title got shorter after its length was read, and empties it
    // when the copy fails.
    const int copied = GetWindowTextA(window, title.data(), length + 1);
    title.resize(copied > 0 ? copied : 0);
    return title;
}

Text WindowClassName(HWND window) {
    char name[50] = {};  // longer class names are cut to 49 characters
    const int copied = GetClassNameA(window, name, sizeof(name));
    return Text(name, copied > 0 ? copied : 0);
}

BOOL CALLBACK AppendWindowInfo(HWND window, LPARAM listAddress) {
    auto& list = *reinterpret_cast<std::vector<WindowInfo>*>(listAddress);
    WindowInfo info;
    info.window = window;
    info.threadId = GetWindowThreadProcessId(window, &info.processId);
    info.title = WindowTitle(window);
    info.className = WindowClassName(window);
    list.push_back(std::move(info));
    return TRUE;
}

DesktopSnapshot ReadDesktopSnapshot(HWND progman) {
    DesktopSnapshot snapshot;
    snapshot.progman = progman;
    EnumTopLevelWindows(snapshot.windows);
    for (const WindowInfo& info : snapshot.windows)
        snapshot.parents.push_back(GetParent(info.window));
    if (progman)
        snapshot.progmanChildWorkerW = FindWindowExA(progman, nullptr, kWorkerWClass, nullptr);
    return snapshot;
}

}  // namespace

int EnumTopLevelWindows(std::vector<WindowInfo>& list) {
    list.clear();
    EnumWindows(AppendWindowInfo, reinterpret_cast<LPARAM>(&list));
    return static_cast<int>(list.size());
}

HWND ChooseDesktopHost(const DesktopSnapshot& snapshot) {
    if (!snapshot.progman)
        return nullptr;
    // Stops at the shorter of the two vectors, so a snapshot whose lists differ in length is read
    // only where they pair up.
    for (size_t i = 0; i < snapshot.windows.size() && i < snapshot.parents.size(); ++i) {
        if (snapshot.windows[i].className == kWorkerWClass &&
            snapshot.parents[i] == snapshot.progman)
            return snapshot.windows[i].window;
    }
    return snapshot.progmanChildWorkerW;
}

HWND FindProgman() {
    return FindWindowA(kProgmanClass, kProgmanTitle);
}

HWND FindDesktopHost() {
    const HWND progman = FindProgman();
    if (progman) {
        // The reply means nothing; the time-out bounds the wait for a hung shell.
        DWORD_PTR ignored = 0;
        // Sent before the snapshot is read, so a WorkerW the shell makes in reply is already
        // listed.
        SendMessageTimeoutA(progman, kSpawnWorkerWMessage, 0, 0, SMTO_NORMAL,
                            kSpawnWorkerWTimeoutMs, &ignored);
    }
    return ChooseDesktopHost(ReadDesktopSnapshot(progman));
}

bool IsWindows7(const Text& versionName) {
    return versionName == "Windows 7";
}

HWND ChooseEngineParent(const Text& versionName) {
    if (!IsWindows7(versionName))
        return FindDesktopHost();
    // The WM_CLOSE is only posted, so it may not be handled yet when Progman is looked up and
    // returned below.
    if (const HWND host = FindDesktopHost())
        PostMessageA(host, WM_CLOSE, 0, 0);
    return FindWindowExA(nullptr, nullptr, kProgmanClass, kProgmanTitle);
}

void RefreshDesktop() {
    if (const HWND host = FindDesktopHost())
        ShowWindow(host, SW_HIDE);
    if (const HWND host = FindDesktopHost())
        ShowWindow(host, SW_SHOWNORMAL);
}

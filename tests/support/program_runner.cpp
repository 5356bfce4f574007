/*
 * Runs the shipped program as a separate process, from a throwaway copy of the dist folder.
 * ProgramFolder copies the dist tree into a TempDir. RunningProgram starts an exe from there, with
 * its folder as the working directory, and terminates it when destroyed. FindProcessWindow and
 * WaitForProcessWindow look for its top-level windows by process id, class and title, and the wait
 * pumps the test thread's messages meanwhile.
 */
#include "support/program_runner.h"

#include <cstdlib>

#include "support/file_search.h"
#include "support/wait.h"

namespace {

// Creates each subfolder before recursing into it; existing files in `to` are overwritten
// (CopyFileA with FALSE), and failures are ignored.
void CopyTree(const Text& from, const Text& to) {
    ForEachFile(from + "\\*", [&](const WIN32_FIND_DATAA& found) {
        const Text name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            CreateDirectoryA((to + "\\" + name).c_str(), nullptr);
            CopyTree(from + "\\" + name, to + "\\" + name);
        } else {
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
        }
    });
}

}  // namespace

Text TestProgramDirectory() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The length is the count of characters written; the folder is everything before the last
    // backslash.
    Text text(path, length);
    return text.substr(0, text.find_last_of('\\'));
}

Text DistDirectory() {
    const char* buildPath = std::getenv("ORVA_DIST_DIR");
    // An unset or empty variable falls back to ..\dist beside the test program.
    if (!buildPath || !*buildPath)
        return TestProgramDirectory() + "\\..\\dist";
    // A host path under Wine, where the host's root is drive Z:; a Windows path as is.
    Text path = buildPath[0] == '/' ? Text("Z:") + buildPath : Text(buildPath);
    // A host path such as "/build/dist" becomes "Z:\build\dist".
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

ProgramFolder::ProgramFolder() {
    CopyTree(DistDirectory(), dir_.path());
}

RunningProgram::RunningProgram(const Text& exe, const Text& arguments) {
    // The exe is quoted so that a path with blanks stays one argument; the arguments follow after
    // one blank, and only when there are any.
    Text commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    const Text folder = exe.substr(0, exe.find_last_of('\\'));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       folder.c_str(), &startup, &info)) {
        // Only the process handle is kept and the thread handle is closed at once; if creation
        // fails, process_ stays invalid and pid_ stays 0, which started() reports.
        process_.reset(info.hProcess);
        CloseHandle(info.hThread);
        pid_ = info.dwProcessId;
    }
}

RunningProgram::~RunningProgram() {
    if (Running()) {
        TerminateProcess(process_.get(), 1);
        // Waits up to 5 s for the termination to take effect before the object goes away.
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool RunningProgram::Running() const {
    // A zero-time wait: WAIT_TIMEOUT means the process handle is not yet signalled, so the process
    // still runs.
    return process_.valid() && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

bool RunningProgram::WaitForExit(int timeoutMs, DWORD* exitCode) {
    if (!process_.valid())
        return false;
    // Polling through WaitUntil pumps this thread's messages while waiting, where a blocking
    // WaitForSingleObject would not.
    if (!WaitUntil([&] { return !Running(); }, timeoutMs))
        return false;
    if (exitCode)
        GetExitCodeProcess(process_.get(), exitCode);
    return true;
}

HWND FindProcessWindow(DWORD pid, const char* className, const char* title) {
    struct Search {
        DWORD pid;
        const char* className;
        const char* title;
        HWND found;
    } search{pid, className, title, nullptr};
    // The search state travels through the LPARAM; returning FALSE stops the enumeration at the
    // first match, so the first window in enumeration order wins.
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->pid)
                return TRUE;
            // Names longer than the 255 characters the buffer holds come back cut short and so
            // never match.
            char text[256] = {};
            if (s->className) {
                GetClassNameA(window, text, sizeof text);
                if (lstrcmpA(text, s->className) != 0)
                    return TRUE;
            }
            if (s->title) {
                GetWindowTextA(window, text, sizeof text);
                if (lstrcmpA(text, s->title) != 0)
                    return TRUE;
            }
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForProcessWindow(DWORD pid, const char* className, const char* title, int timeoutMs) {
    HWND found = nullptr;
    // The assignment inside the condition keeps the last lookup; after a time-out, found is null.
    WaitUntil([&] { return (found = FindProcessWindow(pid, className, title)) != nullptr; },
              timeoutMs);
    return found;
}

COLORREF ScreenPixel(int x, int y) {
    WindowDc screen(nullptr);
    return GetPixel(screen.get(), x, y);
}

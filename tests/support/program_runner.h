#pragma once
// The shipped program run as a user runs it: a copy of build/dist in a folder of
// the test's own, started as a separate process, driven by input and watched
// through its windows, its files and its exit code.
#include <windows.h>

#include "platform/handles.h"
#include "platform/text_types.h"
#include "support/temp_dir.h"

// build/dist as a Windows path (the build passes it in ORVA_DIST_DIR).
Text DistDirectory();
// The folder of the running test program.
Text TestProgramDirectory();

class ProgramFolder {
  public:
    ProgramFolder();  // copies every file of build/dist
    const Text& path() const { return dir_.path(); }
    Text File(const Text& name) const { return dir_.File(name); }
    Text Exe() const { return File("OrvaWallpaper.exe"); }

  private:
    TempDir dir_;
};

class RunningProgram {
  public:
    // Starts `exe` with its folder as the working directory; `arguments` may be empty.
    explicit RunningProgram(const Text& exe, const Text& arguments = "");
    ~RunningProgram();  // ends the process if it still runs
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return process_.valid(); }
    DWORD pid() const { return pid_; }
    // True with the exit code once the process has ended within `timeoutMs`.
    bool WaitForExit(int timeoutMs, DWORD* exitCode = nullptr);
    bool Running() const;

  private:
    UniqueHandle process_;
    DWORD pid_ = 0;
};

// A top-level window of `pid` with the class (or any when null) and title (or any).
HWND FindProcessWindow(DWORD pid, const char* className, const char* title = nullptr);
HWND WaitForProcessWindow(DWORD pid, const char* className, const char* title, int timeoutMs);

COLORREF ScreenPixel(int x, int y);

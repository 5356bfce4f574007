#pragma once
// Runs the desktop stand-in (tools/desktop-shell.exe) for one test: started as a
// child process, ready once its Progman window exists, stopped when the object goes.
#include <windows.h>

#include "platform/handles.h"
#include "platform/text_types.h"

class DesktopShell {
  public:
    // `mode` is "win10", "win11-24h2", "silent" or "hung".
    explicit DesktopShell(const Text& mode);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // The stand-in's Progman, NULL when it did not come up.
    HWND progman() const { return progman_; }

  private:
    UniqueHandle process_;
    HWND progman_ = nullptr;
};

// The stand-in WorkerW's record of being hidden (digit 1) and shown (digit 2), oldest
// digit first.
ULONG_PTR ShowHistory(HWND workerW);

// build/tools/desktop-shell.exe, found beside the folder of the running test program.
Text DesktopShellPath();

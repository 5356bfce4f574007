#pragma once
// A copy of the shipped program with a library and settings of the test's choosing,
// and what the running program shows of itself.
#include <windows.h>

#include <optional>
#include <vector>

#include "platform/text_types.h"
#include "support/program_runner.h"

// The program's folder: `videos` become its library (file paths, in order); a
// `panelVisibility` value is written as "窗体显示", none leaves the settings file out.
class ProgramSetup {
  public:
    explicit ProgramSetup(const std::vector<Text>& videos,
                          const std::optional<Text>& panelVisibility = std::nullopt);
    Text Exe() const { return folder_.Exe(); }
    Text File(const Text& name) const { return folder_.File(name); }

  private:
    ProgramFolder folder_;
};

inline constexpr char kUiWindowClassName[] = "OrvaUiWindow";
inline constexpr char kPanelCaption[] = "ORVA_控制面板";

// The program's control panel window, waited for up to `timeoutMs`.
HWND WaitForPanel(DWORD pid, int timeoutMs);

// A direct child of `parent` that belongs to process `pid`, or NULL.
HWND ChildOfProcess(HWND parent, DWORD pid);

// The stand-in's wallpaper layer: Progman's child WorkerW, else a top-level WorkerW
// that Progman owns; NULL when there is none.
HWND ShellWorkerW(HWND progman);

// Types `path` into an open-file dialog's name box and confirms it.
void ChooseFile(HWND dialog, const Text& path);

// Whether `window` covers the whole primary screen.
bool CoversScreen(HWND window);

// Presses Ctrl+Alt+End until the program ends (it may still be starting when the
// first chord comes); true with its exit code when it ended within `timeoutMs`.
bool EndWithHotkey(RunningProgram& program, int timeoutMs, DWORD* exitCode);

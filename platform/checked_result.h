#pragma once
// Results the program looks at but need not stop for. Each call site chooses what a
// failure means there (give up on what it was doing, fall back, or go on); a failure
// it goes on after still leaves a note for whoever debugs the program, never a
// message for the user. Notes go to the debugger's output (DebugView on Windows,
// WINEDEBUG=+debugstr under Wine).
#include <windows.h>

// True when `result` is a success code; otherwise notes "ORVA: <what> failed: 0x..."
// and returns false.
bool Succeeded(HRESULT result, const char* what);

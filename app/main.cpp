#include <windows.h>

#include <cstdlib>

#include "app/program_end.h"
#include "panel/control_panel.h"
#include "platform/handles.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The engine's filter graphs and the library's matcher are COM objects of this
    // one user-interface thread.
    ComInit com;
    std::atexit(ExitCleanup);
    g_controlPanel.Load(WindowMode::StartUp);
    RunMessageLoop();
    std::exit(0);
}

#include <windows.h>

#include "app/program_actions.h"
#include "app/program_end.h"
#include "panel/control_panel.h"
#include "platform/handles.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The engine's filter graphs and the library's matcher are COM objects of this
    // one user-interface thread; ExitCleanup releases them before COM goes.
    ComInit com;
    // The panel's and the library's controls learn what they do before either window
    // exists; the panel's created handler then starts everything else.
    GiveActions();
    g_controlPanel.Load(WindowMode::StartUp);
    RunMessageLoop();
    ExitCleanup();
    return 0;  // every end of the program is exit code 0
}

/*
 * Synthesises user input through SendInput, and direct mouse messages for the test's own windows.
 * A click first moves the pointer and waits until it has arrived, then sends the button down and
 * up. A drag sends move, press, a midway move, the final move and release in one batch.
 */
#include "support/user_input.h"

#include <vector>

#include "support/wait.h"

namespace {

// Button-only events pass no point and lack MOUSEEVENTF_ABSOLUTE, so dx and dy stay zero and the
// pointer does not move.
INPUT MouseInput(DWORD flags, POINT at = {}) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute coordinates run 0..65535 over the screen; aim at the pixel's middle.
        in.mi.dx = (at.x * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN);
        in.mi.dy = (at.y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN);
    }
    return in;
}

void Send(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> all(inputs);
    // The whole batch goes in one SendInput call.
    SendInput(static_cast<UINT>(all.size()), all.data(), sizeof(INPUT));
}

// Under Wine a press sent in one batch with the move into another process's window
// was lost in most tries; with the pointer there first it always arrived.
void MovePointerTo(POINT at) {
    Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at)});
    // Gives up silently after 2 s; the click that follows is still sent.
    WaitUntil(
        [&] {
            POINT now;
            GetCursorPos(&now);
            return now.x == at.x && now.y == at.y;
        },
        2000);
}

}  // namespace

void SendKeyChord(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        inputs.push_back(in);
    }
    // Walks the keys backwards: Ctrl, Shift, S gives the downs Ctrl, Shift, S and then the ups S,
    // Shift, Ctrl.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *--it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void UserClick(POINT at, bool rightButton) {
    MovePointerTo(at);
    Send({MouseInput(rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
          MouseInput(rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)});
}

void UserDrag(POINT from, POINT to) {
    // The midway move (halfway in x, already at the target's y) gives the receiver a movement
    // between the press and the end point.
    Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from),
          MouseInput(MOUSEEVENTF_LEFTDOWN),
          MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {(from.x + to.x) / 2, to.y}),
          MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to), MouseInput(MOUSEEVENTF_LEFTUP)});
}

void ClickMessages(HWND window, POINT at) {
    // The point is in the window's client coordinates; when no visible child lies there, the
    // window itself is the target.
    HWND target = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE);
    if (!target)
        target = window;
    // Mouse messages expect the target's own client coordinates.
    MapWindowPoints(window, target, &at, 1);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    // A sent message to another thread's window would block until that thread handles it, whereas
    // a posted one returns at once.
    const bool own = GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId();
    for (const auto& [message, keys] : {std::pair<UINT, WPARAM>{WM_MOUSEMOVE, 0},
                                        {WM_LBUTTONDOWN, MK_LBUTTON},
                                        {WM_LBUTTONUP, 0}}) {
        if (own)
            SendMessageW(target, message, keys, where);
        else
            PostMessageW(target, message, keys, where);
    }
}

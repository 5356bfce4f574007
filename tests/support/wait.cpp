/*
 * Waits that keep the thread's messages flowing. PumpMessages dispatches queued messages until its
 * deadline. WaitUntil pumps and checks its condition in turns until the time-out.
 */
#include "support/wait.h"

#include <windows.h>

void PumpMessages(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (GetTickCount64() >= end)
            return;
        // Sleeps up to 5 ms, but wakes early when new input or messages arrive.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        PumpMessages();
        // The condition is checked before the time-out, so even a zero time-out evaluates it once.
        if (condition())
            return true;
        if (GetTickCount64() - start >= static_cast<ULONGLONG>(timeoutMs))
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

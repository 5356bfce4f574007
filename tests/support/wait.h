#pragma once
// Waiting for a condition with a time limit, handling the thread's messages
// meanwhile (windows of the test stay alive, posted events arrive).
#include <functional>

// Dispatches the thread's messages for `milliseconds` (at least one round).
void PumpMessages(int milliseconds = 0);
// True as soon as `condition` holds; false when `timeoutMs` passed first.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);

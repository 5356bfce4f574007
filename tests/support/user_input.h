#pragma once
// Input as a user gives it: keys and mouse buttons through SendInput, so that they
// reach whichever window of whichever process lies under the pointer or has the
// focus; and, for tests of one window of the test's own, the messages of a click.
#include <windows.h>

#include <initializer_list>

// Keys pressed in order and released in reverse.
void SendKeyChord(std::initializer_list<WORD> keys);
// A click at the screen point: the pointer moves there first, and the button goes
// down and up only once the pointer has arrived.
void UserClick(POINT at, bool rightButton = false);
// A drag with the left button from one screen point to another.
void UserDrag(POINT from, POINT to);

// The messages of a left click at `at` (client coordinates of `window`), given to the
// child window that lies there: sent when `window` belongs to the calling thread,
// posted to it from another thread (whose modal loop may be running).
void ClickMessages(HWND window, POINT at);

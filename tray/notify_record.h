#pragma once
// The one NOTIFYICONDATAA record the tray icon hands to the shell. Plain functions fill
// it, so what reaches Shell_NotifyIconA can be checked without a shell.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>

#include "platform/text_types.h"

// The message the shell sends the owner window for the icon's mouse and balloon events.
inline constexpr UINT kTrayCallbackMessage = 0x2DA5;
inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kTrayIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
inline constexpr UINT kTrayRecordTimeout = 10000;     // what Add leaves in uTimeout
inline constexpr UINT kBalloonDefaultTimeout = 3000;  // for a balloon given no time-out

// How many leading bytes of `text` fit into a field of `fieldSize` bytes with the
// terminator. A double-byte character of `codePage` that would not fit whole is left out
// with its lead byte, so the shell never shows half a character.
std::size_t FittingLength(const Text& text, std::size_t fieldSize, UINT codePage);

// Add: everything the shell needs to show the icon. The balloon fields stay as they are.
void FillIconRecord(NOTIFYICONDATAA& record, HWND owner, HICON icon, const Text& tip);
void SetRecordTip(NOTIFYICONDATAA& record, const Text& tip);
// A time-out of 0 stands for kBalloonDefaultTimeout.
void SetRecordBalloon(NOTIFYICONDATAA& record, const Text& title, const Text& text, DWORD infoFlags,
                      UINT timeoutMs);
void ClearRecordBalloon(NOTIFYICONDATAA& record);

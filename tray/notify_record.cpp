#include "tray/notify_record.h"

#include <algorithm>
#include <cstring>

namespace {

// Texts are cut in the system ANSI code page, the one the shell reads them in.
template <std::size_t N>
void CopyToField(char (&field)[N], const Text& text) {
    const std::size_t length = FittingLength(text, N, CP_ACP);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

}  // namespace

std::size_t FittingLength(const Text& text, std::size_t fieldSize, UINT codePage) {
    if (fieldSize == 0)
        return 0;
    const std::size_t room = fieldSize - 1;
    std::size_t length = 0;
    while (length < text.size()) {
        const bool lead = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[length]));
        const std::size_t step = std::min<std::size_t>(lead ? 2 : 1, text.size() - length);
        if (length + step > room)
            break;
        length += step;
    }
    return length;
}

void FillIconRecord(NOTIFYICONDATAA& record, HWND owner, HICON icon, const Text& tip) {
    // The version-2 layout: balloons but no GUID or balloon icon, as the shell reads it
    // on every Windows the program runs on.
    record.cbSize = NOTIFYICONDATAA_V2_SIZE;
    record.hWnd = owner;
    record.uID = kTrayIconId;
    record.uFlags = kTrayIconFlags;
    record.uCallbackMessage = kTrayCallbackMessage;
    record.uTimeout = kTrayRecordTimeout;
    record.hIcon = icon;
    CopyToField(record.szTip, tip);
}

void SetRecordTip(NOTIFYICONDATAA& record, const Text& tip) {
    CopyToField(record.szTip, tip);
}

void SetRecordBalloon(NOTIFYICONDATAA& record, const Text& title, const Text& text, DWORD infoFlags,
                      UINT timeoutMs) {
    record.dwInfoFlags = infoFlags;
    CopyToField(record.szInfoTitle, title);
    CopyToField(record.szInfo, text);
    record.uTimeout = timeoutMs == 0 ? kBalloonDefaultTimeout : timeoutMs;
}

void ClearRecordBalloon(NOTIFYICONDATAA& record) {
    record.szInfo[0] = '\0';
    record.szInfoTitle[0] = '\0';
}

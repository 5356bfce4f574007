#pragma once
// The program's icon in the notification area, kept on behalf of one owner window. The
// owner is subclassed so that the shell's notifications for the icon, the taskbar's
// re-creation and the owner's destruction reach one event handler of the program.
#include <windows.h>
#include <shellapi.h>

#include "platform/handles.h"
#include "platform/text_types.h"
#include "tray/notify_record.h"

// Event codes of the handler. Mouse and balloon notifications for the icon arrive as the
// shell's message number unchanged (WM_LBUTTONUP 514, WM_RBUTTONUP 517, ...).
inline constexpr int TrayEventTaskbarCreated = 0x460;  // the new taskbar lacks the icon
inline constexpr int TrayEventOwnerDestroyed = 0x46A;  // WM_DESTROY, before the owner sees it

using TrayEventHandler = void (*)(int code);

class TrayIcon {
  public:
    TrayIcon();
    ~TrayIcon();  // removes the icon and gives the owner its own procedure back
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The toolbars that hold the visible and the overflowing notification icons, or 0.
    static HWND FindTrayToolbar();
    static HWND FindOverflowToolbar();

    // Shows the icon for `owner` (false when it is not a window). Without icon data the
    // owner's small icon is shown. The tooltip keeps at most 127 bytes.
    bool Add(HWND owner, const ByteBuffer& iconData = {}, const Text& tip = {});
    bool Remove();
    bool SetTip(const Text& tip);
    // Title up to 63 bytes, text up to 255; a time-out of 0 shows it for 3 seconds.
    bool ShowBalloon(const Text& title, const Text& text, DWORD infoFlags = 0, UINT timeoutMs = 0);
    // False, and the icon unchanged, when the data holds no usable first image.
    bool SetIcon(const ByteBuffer& iconData);
    // The icon of image `index` of ICO file bytes, or an empty owner. `width` and `height`
    // receive the directory entry's size bytes as stored (0 for 256; 0 when not found).
    static UniqueIcon IconFromIcoData(const ByteBuffer& data, int index = 0, int* width = nullptr,
                                      int* height = nullptr);
    // Subclasses the window given to Add; `handler` receives the event codes.
    void AttachToWindow(TrayEventHandler handler = nullptr);
    // Lets the shell drop icons of ended programs by moving the mouse over the toolbar.
    static void RefreshTrayArea(bool overflowArea = false);

    UINT taskbarCreatedMessage() const { return taskbarCreatedMessage_; }
    const NOTIFYICONDATAA& record() const { return record_; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Subclass(HWND window);
    void RestoreProcedure();

    UINT taskbarCreatedMessage_;
    NOTIFYICONDATAA record_ = {};
    WNDPROC previousProc_ = nullptr;
    HWND subclassed_ = nullptr;  // the window previousProc_ belongs to
    HWND owner_ = nullptr;
    UniqueIcon ownIcon_;  // an icon made from icon data; the owner's own icon is not ours
};

extern TrayIcon g_trayIcon;

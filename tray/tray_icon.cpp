#include "tray/tray_icon.h"

#include <optional>
#include <utility>

#include "tray/ico_data.h"

TrayIcon g_trayIcon;

namespace {

// The subclass keeps its state on the owner window, so one procedure serves any owner.
constexpr char kPreviousProcProperty[] = "WinProc";
constexpr char kCallbackMessageProperty[] = "CallbackMessage";
constexpr char kTaskbarCreatedProperty[] = "TaskbarCreatedMessage";
constexpr char kHandlerProperty[] = "Exec Event";

constexpr DWORD kIconFormatVersion = 0x30000;

HANDLE AsProperty(UINT_PTR value) {
    return reinterpret_cast<HANDLE>(value);
}
UINT_PTR PropertyOf(HWND window, const char* name) {
    return reinterpret_cast<UINT_PTR>(GetPropA(window, name));
}

// The handler's event code for a message, if the message is one of the icon's.
std::optional<int> TrayEventOf(UINT message, LPARAM lParam, UINT_PTR callbackMessage,
                               UINT_PTR taskbarCreatedMessage) {
    if (callbackMessage != 0 && message == callbackMessage)
        return static_cast<int>(lParam);
    if (taskbarCreatedMessage != 0 && message == taskbarCreatedMessage)
        return TrayEventTaskbarCreated;
    if (message == WM_DESTROY)
        return TrayEventOwnerDestroyed;
    return std::nullopt;
}

}  // namespace

TrayIcon::TrayIcon() : taskbarCreatedMessage_(RegisterWindowMessageA("TaskbarCreated")) {}

TrayIcon::~TrayIcon() {
    Remove();
}

HWND TrayIcon::FindTrayToolbar() {
    HWND window = FindWindowA("Shell_TrayWnd", nullptr);
    for (const char* childClass : {"TrayNotifyWnd", "SysPager", "ToolbarWindow32"}) {
        if (!window)
            return nullptr;
        window = FindWindowExA(window, nullptr, childClass, nullptr);
    }
    return window;
}

HWND TrayIcon::FindOverflowToolbar() {
    HWND overflow = FindWindowA("NotifyIconOverflowWindow", nullptr);
    return overflow ? FindWindowExA(overflow, nullptr, "ToolbarWindow32", nullptr) : nullptr;
}

bool TrayIcon::Add(HWND owner, const ByteBuffer& iconData, const Text& tip) {
    if (!IsWindow(owner))
        return false;
    owner_ = owner;
    UniqueIcon made;
    HICON icon = nullptr;
    if (iconData.empty()) {
        icon = reinterpret_cast<HICON>(SendMessageA(owner, WM_GETICON, ICON_SMALL, 0));
    } else {
        made = IconFromIcoData(iconData);
        icon = made.get();
    }
    FillIconRecord(record_, owner, icon, tip);
    const bool added = Shell_NotifyIconA(NIM_ADD, &record_);
    ownIcon_ = std::move(made);  // the shell keeps its own copy of the icon it was shown
    return added;
}

bool TrayIcon::Remove() {
    RestoreProcedure();
    owner_ = nullptr;
    // The record keeps hWnd, so the delete still names the icon; the window properties
    // stay, harmless once the subclass is gone.
    ClearRecordBalloon(record_);
    if (!record_.hWnd)
        return false;  // never added: nothing for the shell to delete
    return Shell_NotifyIconA(NIM_DELETE, &record_);
}

bool TrayIcon::SetTip(const Text& tip) {
    SetRecordTip(record_, tip);
    return Shell_NotifyIconA(NIM_MODIFY, &record_);
}

bool TrayIcon::ShowBalloon(const Text& title, const Text& text, DWORD infoFlags, UINT timeoutMs) {
    SetRecordBalloon(record_, title, text, infoFlags, timeoutMs);
    return Shell_NotifyIconA(NIM_MODIFY, &record_);
}

bool TrayIcon::SetIcon(const ByteBuffer& iconData) {
    UniqueIcon icon = IconFromIcoData(iconData);
    if (!icon)
        return false;
    record_.uFlags = kTrayIconFlags;
    record_.hIcon = icon.get();
    const bool changed = Shell_NotifyIconA(NIM_MODIFY, &record_);
    ownIcon_ = std::move(icon);  // the record no longer names the previous one
    return changed;
}

UniqueIcon TrayIcon::IconFromIcoData(const ByteBuffer& data, int index, int* width, int* height) {
    const std::optional<IcoImage> image = FindIcoImage(data, index);
    if (width)
        *width = image ? image->width : 0;
    if (height)
        *height = image ? image->height : 0;
    if (!image)
        return UniqueIcon();
    // CreateIconFromResource only reads, whatever its parameter's type says.
    auto* bits = const_cast<BYTE*>(data.data() + image->offset);
    return UniqueIcon(
        CreateIconFromResource(bits, static_cast<DWORD>(image->size), TRUE, kIconFormatVersion));
}

void TrayIcon::AttachToWindow(TrayEventHandler handler) {
    if (!IsWindow(owner_))
        return;
    // Subclassing an owner that already runs our procedure would make the procedure its
    // own predecessor, calling itself until the stack runs out.
    if (GetWindowLongPtrA(owner_, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProc)) {
        RestoreProcedure();  // an earlier owner gets its own procedure back
        Subclass(owner_);
    }
    if (handler)
        SetPropA(owner_, kHandlerProperty, reinterpret_cast<HANDLE>(handler));
}

void TrayIcon::Subclass(HWND window) {
    previousProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    subclassed_ = window;
    SetPropA(window, kPreviousProcProperty, reinterpret_cast<HANDLE>(previousProc_));
    SetPropA(window, kCallbackMessageProperty, AsProperty(kTrayCallbackMessage));
    SetPropA(window, kTaskbarCreatedProperty, AsProperty(taskbarCreatedMessage_));
}

void TrayIcon::RestoreProcedure() {
    if (previousProc_)
        SetWindowLongPtrA(subclassed_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    previousProc_ = nullptr;
    subclassed_ = nullptr;
}

void TrayIcon::RefreshTrayArea(bool overflowArea) {
    const HWND toolbar = overflowArea ? FindOverflowToolbar() : FindTrayToolbar();
    RECT client = {};
    if (!toolbar || !GetClientRect(toolbar, &client))
        return;
    for (LONG row = 1; row <= client.bottom / 2; ++row) {
        for (LONG column = 1; column <= client.right / 2; ++column)
            SendMessageA(toolbar, WM_MOUSEMOVE, 0, MAKELPARAM(2 * column, 2 * row));
    }
}

LRESULT CALLBACK TrayIcon::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(PropertyOf(window, kPreviousProcProperty));
    const auto handler = reinterpret_cast<TrayEventHandler>(PropertyOf(window, kHandlerProperty));
    if (handler) {
        const std::optional<int> event =
            TrayEventOf(message, lParam, PropertyOf(window, kCallbackMessageProperty),
                        PropertyOf(window, kTaskbarCreatedProperty));
        if (event)
            handler(*event);
        // The icon's own messages end here; the owner still sees its destruction.
        if (event && message != WM_DESTROY)
            return 0;
    }
    if (!previous)
        return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

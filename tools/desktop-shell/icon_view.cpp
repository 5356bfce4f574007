/*
 * Builds a desktop icon view: a SHELLDLL_DefView window that fills the parent's client area and
 * holds a list view named FolderView. The list shows four labelled icons on the wallpaper colour.
 * The view's window procedure keeps the list sized to the view, so the list follows when the view
 * is moved or reparented.
 */
#include "tools/desktop-shell/icon_view.h"

#include <commctrl.h>

namespace {

constexpr char kDefViewClass[] = "SHELLDLL_DefView";

LRESULT CALLBACK DefViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // On WM_SIZE, lParam carries the new client width in its low word and height in its high word;
    // both go to the first child, the list.
    if (message == WM_SIZE) {
        // The list follows the view when it moves between Progman and a WorkerW.
        if (const HWND list = GetWindow(window, GW_CHILD))
            MoveWindow(list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void AddIcons(HWND list) {
    // The list destroys its normal image list when it goes (no LVS_SHAREIMAGELISTS).
    HIMAGELIST images = ImageList_Create(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                         ILC_COLOR32 | ILC_MASK, 4, 0);
    // The position in this array is the image index used by the items below.
    const LPCSTR icons[] = {IDI_APPLICATION, IDI_INFORMATION, IDI_WARNING, IDI_QUESTION};
    for (LPCSTR icon : icons)
        ImageList_AddIcon(images, LoadIconA(nullptr, icon));  // shared icons: never destroyed
    ListView_SetImageList(list, images, LVSIL_NORMAL);

    const char* names[] = {"This PC", "Recycle Bin", "Documents", "Videos"};
    // Item i uses image i, so names pair with icons by position; the count of 4 must match both
    // arrays.
    for (int i = 0; i < 4; ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.iImage = i;
        item.pszText = const_cast<char*>(names[i]);
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

}  // namespace

HWND CreateIconView(HINSTANCE instance, HWND parent) {
    WNDCLASSEXA viewClass = {};
    viewClass.cbSize = sizeof(viewClass);
    viewClass.lpfnWndProc = DefViewProc;
    viewClass.hInstance = instance;
    viewClass.lpszClassName = kDefViewClass;
    RegisterClassExA(&viewClass);

    RECT area = {};
    // Sized to the parent's client area at creation; later size changes reach the list through
    // DefViewProc.
    GetClientRect(parent, &area);
    const HWND view =
        CreateWindowExA(0, kDefViewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        area.right, area.bottom, parent, nullptr, instance, nullptr);
    const HWND list = CreateWindowExA(0, WC_LISTVIEWA, "FolderView",
                                      WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE, 0, 0,
                                      area.right, area.bottom, view, nullptr, instance, nullptr);
    // Both backgrounds use the wallpaper colour, so the white labels sit directly on it.
    ListView_SetBkColor(list, kWallpaperColour);
    ListView_SetTextBkColor(list, kWallpaperColour);
    ListView_SetTextColor(list, RGB(255, 255, 255));
    AddIcons(list);
    // Returns the view rather than the list: callers move and reparent the view, and the list
    // follows.
    return view;
}

#pragma once
// The icon list: a grid of pictures with their titles below, drawn by one window of
// its own (no window per item), scrolled vertically with the wheel or the scroll bar.
// Positions are 0-based in the order of Append. Its lengths are design values scaled
// to the DPI of the window it lies in (ui/window.h: WindowDpi).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/text_types.h"
#include "ui/icon_grid.h"
#include "ui/image.h"

// Event numbers raised by the list, each with the item's position (-1: no item).
enum IconListEvent : int {
    kIconListItemRightClicked = 3,  // then kIconListRightClicked for the same click
    kIconListItemChosen = 6,        // one left click on an item
    kIconListRightClicked = 15,     // every right click on the list, on an item or not
};

using IconListHandler = std::function<void(int event, int position)>;
// Makes an item's picture when the item comes on screen.
using PictureLoader = std::function<ImageHandle()>;

class IconList {
  public:
    IconList() = default;
    // The window goes first, so no message reaches a half-destroyed object.
    ~IconList() { window_.reset(); }
    // The window keeps a pointer to this object, so it stays where it was made.
    IconList(const IconList&) = delete;
    IconList& operator=(const IconList&) = delete;

    // Makes the list as a child of `parent`; false when the window cannot be made.
    bool Create(HWND parent, int x, int y, int width, int height);
    void SetHandler(IconListHandler handler) { handler_ = std::move(handler); }
    HWND hwnd() const { return window_.get(); }
    void Move(int x, int y, int width, int height);

    int Count() const { return static_cast<int>(items_.size()); }
    void RemoveAll();
    // Adds an item at the end and returns its position. The list keeps its own
    // reference to `picture`; `utf16Title` is UTF-16 with or without terminator.
    int Append(ImageHandle picture, const ByteBuffer& utf16Title, int data);
    // The same, but the picture is made by `load` only while the item is on screen
    // and let go once it scrolls away: a list of many thumbnails holds the decoded
    // pictures of the visible ones only (a decoded 712 x 401 thumbnail takes 1.1 MB).
    int AppendDeferred(PictureLoader load, const ByteBuffer& utf16Title, int data);
    // Items holding a decoded picture now.
    int PicturesHeld() const;
    int ItemData(int position) const;
    int Selected() const { return selected_; }

  private:
    struct Item {
        ImageHandle picture;
        std::wstring title;
        int data = 0;
        PictureLoader load;  // set for deferred pictures
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void PaintItem(HDC dc, int index, const RECT& cell);
    // Deferred pictures of items outside [first, last) are let go.
    void ReleaseHiddenPictures(int first, int last);
    void OnLeftDown(POINT point);
    void OnLeftUp(POINT point);
    void OnRightUp(POINT point);
    void OnMouseMove(POINT point);
    void OnScrollBar(WORD request);
    void ScrollTo(int offset);
    void UpdateScrollBar();
    // Takes the DPI of the window the list lies in: metrics, font and scroll position.
    void FollowDpi();
    int Scaled(int designLength) const;
    void SetHot(int index);
    void SetSelected(int index);
    void InvalidateItem(int index);
    void Raise(int event, int position);
    SIZE ClientSize() const;
    int HitTest(POINT point) const;

    UniqueWindow window_;
    UniqueFont font_;
    IconGrid grid_;
    IconListHandler handler_;
    std::vector<Item> items_;
    std::vector<int> loaded_;  // items whose deferred picture is made
    int dpi_ = 0;              // what the metrics and the font are made for
    int scroll_ = 0;
    int wheelRemainder_ = 0;
    int hot_ = -1;
    int selected_ = -1;
    int pressed_ = -1;
    bool trackingLeave_ = false;
    bool scrollBarPending_ = false;
};

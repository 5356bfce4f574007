#pragma once
// The library window: the videos as an icon list of thumbnails with names, its two
// popup menus (list: settings / add / exit; item: delete), and the tray icon it owns.
#include "ui/image.h"
#include "ui/window.h"

class IconList;

UiWindow& LibraryWindow();
IconList& LibraryIconList();

void OnLibraryWindowCreated();
void BuildMenus();
// Rebuilds the icon list from store positions 1 .. g_entryCount.
void FillIconList();
// "删除该项": removes the entry at the 0-based list position from the file and the
// store (RemoveEntry), rebuilds the list and hands the video that followed the playing
// one to the program's after-delete action.
void DeleteEntry(int listPosition);
int AddIconItem(IconList& list, const ByteBuffer& pictureBytes, const Text& title, int data);
// The icon list's events, each with the item's 0-based position first.
void OnItemChosen(int position);
void OnItemRightClick(int position);
void OnListRightClick();
void OnMenuCommand(int event, std::intptr_t item, int menuNumber);
// 514 left click: show or hide; 517 right click: the form menu; 1120 taskbar
// re-created: the icon is put back.
void OnTrayEvent(int code);
void OnLibraryWindowResized();
void OnFrameButton(int button);

#pragma once
// Plays the user at a modal dialog that the calling thread is about to open: a
// helper thread waits (with a time limit) for a visible "#32770" window of the
// calling thread, optionally with a given caption, types a file name into the file
// dialog's name box and presses a button. If the dialog is still open afterwards (a
// message box came up), every dialog of the thread is cancelled so no test hangs.
#include <windows.h>

#include <thread>

#include "platform/text_types.h"

class DialogDriver {
  public:
    // An empty caption accepts any dialog; an empty file name types nothing.
    DialogDriver(const Text& caption, int button, const Text& fileName = "");
    ~DialogDriver();  // waits for the helper
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Each waits for the helper first: ask only after the dialog call has returned.
    bool found() { return Finish().found_; }
    bool closedByButton() { return Finish().closedByButton_; }
    const Text& caption() { return Finish().seenCaption_; }
    int nameBoxId() { return Finish().nameBoxId_; }  // 0 when none was needed or found
    // Caption and message of the first window that had to be cancelled, for failures.
    const Text& leftOpen() { return Finish().leftOpen_; }

  private:
    void Drive();
    DialogDriver& Finish();

    DWORD threadId_;
    Text caption_;
    int button_;
    Text fileName_;
    bool found_ = false;
    bool closedByButton_ = false;
    Text seenCaption_;
    int nameBoxId_ = 0;
    Text leftOpen_;
    std::thread helper_;
};

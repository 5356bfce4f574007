/*
 * Runs a helper thread that watches the constructing thread for a visible standard dialog,
 * optionally types a file name into it, posts a button click and then cancels whatever dialogs
 * remain. The constructor records the calling thread's id before starting the helper. Drive writes
 * its findings into members that the accessors read only after Finish has joined the helper, so
 * the two threads never touch them at the same time.
 */
#include "support/dialog_driver.h"

#include <cstring>

namespace {

constexpr DWORD kFindLimitMs = 15000;
constexpr DWORD kCloseLimitMs = 5000;

Text CaptionOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    // Captions longer than 255 characters come back cut short, so they cannot match a longer
    // expected caption.
    return text;
}

// A visible dialog of the thread, with the caption when one is given.
HWND FindDialog(DWORD threadId, const Text& caption) {
    // The search state travels through the LPARAM because the enumeration callback is a
    // captureless lambda.
    struct Search {
        const Text* caption;
        HWND found;
    } search{&caption, nullptr};
    EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            char kind[16] = {};
            GetClassNameA(window, kind, sizeof kind);
            // #32770 is the system dialog class, which covers message boxes as well as file
            // dialogs.
            if (std::strcmp(kind, "#32770") != 0 || !IsWindowVisible(window))
                return TRUE;
            if (!s->caption->empty() && CaptionOf(window) != *s->caption)
                return TRUE;
            s->found = window;
            // Returning FALSE stops the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool WaitUntilGone(HWND window, DWORD limitMs) {
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
        if (!IsWindow(window))
            return true;
        Sleep(50);
    }
    // A last check after the final sleep catches a window that closed during it.
    return !IsWindow(window);
}

void PressButton(HWND dialog, int button) {
    // Posted rather than sent, so the helper does not wait for the dialog's modal loop to handle
    // the click.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

}  // namespace

DialogDriver::DialogDriver(const Text& caption, int button, const Text& fileName)
    : threadId_(GetCurrentThreadId()), caption_(caption), button_(button), fileName_(fileName) {
    helper_ = std::thread([this] { Drive(); });
}

DialogDriver::~DialogDriver() {
    Finish();
}

DialogDriver& DialogDriver::Finish() {
    if (helper_.joinable())
        helper_.join();
    return *this;
}

void DialogDriver::Drive() {
    HWND dialog = nullptr;
    // Polls every 50 ms for up to 15 s, since the dialog appears only once the calling thread is
    // inside the dialog call.
    for (DWORD waited = 0; !dialog && waited < kFindLimitMs; waited += 50) {
        dialog = FindDialog(threadId_, caption_);
        if (!dialog)
            Sleep(50);
    }
    // Without a dialog, found_ stays false and no button is pressed.
    if (!dialog)
        return;
    found_ = true;
    seenCaption_ = CaptionOf(dialog);
    if (!fileName_.empty()) {
        // The explorer-style dialog's name box is a combo box (0x47C) or an edit (0x480).
        for (int id : {0x47C, 0x480}) {
            if (HWND box = GetDlgItem(dialog, id)) {
                SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fileName_.c_str()));
                // Records which of the two boxes took the name; it stays 0 if neither exists.
                nameBoxId_ = id;
                break;
            }
        }
    }
    PressButton(dialog, button_);
    closedByButton_ = WaitUntilGone(dialog, kCloseLimitMs);
    // Anything still open (the dialog, or a message box it raised) is cancelled.
    for (DWORD waited = 0; waited < kCloseLimitMs; waited += 100) {
        // An empty caption matches any dialog, so a message box raised by the first dialog is
        // caught too.
        HWND open = FindDialog(threadId_, "");
        if (!open)
            break;
        // Only the first leftover is recorded; later ones are cancelled without a record.
        if (leftOpen_.empty()) {
            char message[512] = {};
            GetDlgItemTextA(open, 0xFFFF, message, sizeof message);  // a message box's text
            leftOpen_ = CaptionOf(open) + ": " + message;
        }
        PressButton(open, IDCANCEL);
        Sleep(100);
    }
}

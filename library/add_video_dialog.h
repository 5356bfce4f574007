#pragma once
// The add-video dialog "视频截图": previews the chosen file, proposes a name, and on
// "保存截图" photographs the preview as the video's JPEG thumbnail.
#include <windows.h>

#include "platform/text_types.h"
#include "ui/design.h"
#include "wallpaper/video_engine.h"

// The dialog's state, kept after it closes until the next run.
extern Text g_chosenVideoPath;     // the file being added
extern ByteBuffer g_capturedJpeg;  // the thumbnail of the last click; empty: none yet
extern Text g_enteredName;         // the name box's text at the last click

// The folder of the thumbnails, beside the program.
Text ThumbnailFolder();

// Status results of RunAddVideoDialog (never shown to the user).
inline constexpr char kNothingCaptured[] = "尚未截取";
inline constexpr char kThumbnailNotWritten[] = "错误，无法写出文件。";

// Shows the dialog for `path` until it closes, then writes the thumbnail into the
// "screenshot" folder beside the program. Returns "#<name>#<thumbnail path>", or
// one of the status texts above.
Text RunAddVideoDialog(const Text& path);

// The result text RunAddVideoDialog builds from a name and a thumbnail path.
Text DialogResultText(const Text& name, const Text& thumbnailPath);

// The open dialog's window, null when none is open.
HWND AddVideoDialogWindow();
// The preview's engine while the dialog is open, 0 otherwise.
VideoEngineHandle AddVideoPreviewEngine();
// Raises the open dialog above the other windows; false when none is open.
bool BringAddVideoDialogToFront();

// Handlers bound to the dialog's design.
void OnAddDialogCreated();
void OnSaveCaptureClicked(const UiEvent& event);

// The capture rectangle in the dialog's coordinates: the preview's on-screen area,
// one row shorter than its host. A design rectangle: the dialog captures it scaled to
// its DPI (1068 x 600 pixels at 150 %), so the thumbnail holds the whole preview.
inline constexpr RECT kCaptureRect = {4, 32, 4 + 712, 32 + 400};

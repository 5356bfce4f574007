#include "library/add_video_dialog.h"

#include <utility>

#include "library/file_name.h"
#include "library/guid_text.h"
#include "library/thumbnail_capture.h"
#include "platform/image_codec.h"
#include "platform/program_directory.h"
#include "platform/text_encoding.h"
#include "platform/whole_file.h"
#include "ui/designs.h"
#include "ui/dpi.h"
#include "ui/message_box.h"
#include "ui/window.h"
#include "wallpaper/video_engine.h"

Text g_chosenVideoPath;
ByteBuffer g_capturedJpeg;
Text g_enteredName;

namespace {

constexpr char kPlayerHost[] = "播放器";
constexpr char kNameBox[] = "编辑框EX1";
constexpr char kSaveButton[] = "按钮EX1";
constexpr int kPreviewVolume = 50;
constexpr int kThumbnailQuality = 50;

// The dialog and its preview exist only while RunAddVideoDialog waits; the bound
// handlers are plain functions and reach them through these.
UiWindow* g_dialog = nullptr;
VideoEngineHandle g_preview = 0;

// The preview plays the file once; its end needs nothing done.
void __stdcall OnPreviewEvent(int, int) {}

// The preview engine goes with the dialog, whichever way the dialog closes.
class PreviewScope {
  public:
    PreviewScope() = default;
    ~PreviewScope() { VideoEngineDestroy(std::exchange(g_preview, 0)); }
    PreviewScope(const PreviewScope&) = delete;
    PreviewScope& operator=(const PreviewScope&) = delete;
};

void StartPreview(HWND host, const Text& path) {
    RECT area = {};
    GetClientRect(host, &area);
    g_preview = VideoEngineCreate(host, 0, 0, area.right, area.bottom, OnPreviewEvent);
    VideoEngineSetVolume(g_preview, kPreviewVolume);
    // A file the engine cannot play leaves the area empty, without a message.
    VideoEngineOpen(g_preview, path);
}

// Writes the thumbnail under a fresh name; its path, or the empty text on failure.
Text WriteThumbnail(const ByteBuffer& jpeg) {
    const Text folder = ThumbnailFolder();
    CreateDirectoryA(folder.c_str(), nullptr);  // it may be there already
    const Text path = folder + "\\" + NewGuidText() + ".jpg";
    // Written whole or not at all: a half-written picture never stays behind.
    return ReplaceWholeFile(path, jpeg) ? path : Text();
}

WindowBindings DialogBindings() {
    WindowBindings bindings;
    bindings.created = OnAddDialogCreated;
    // The frame's close button keeps its own action: it closes the dialog.
    bindings.events = {{kSaveButton, kEventClick, OnSaveCaptureClicked}};
    return bindings;
}

}  // namespace

Text ThumbnailFolder() {
    return ProgramDirectory() + "\\screenshot";
}

Text DialogResultText(const Text& name, const Text& thumbnailPath) {
    return "#<" + name + ">#<" + thumbnailPath + ">";
}

Text RunAddVideoDialog(const Text& path) {
    g_chosenVideoPath = path;
    g_capturedJpeg.clear();
    {
        UiWindow dialog(AddVideoDialogDesign(), DialogBindings());
        PreviewScope preview;
        g_dialog = &dialog;
        dialog.Load(WindowMode::Modal);  // no owner: returns when the dialog has closed
        g_dialog = nullptr;
    }
    if (g_capturedJpeg.empty())
        return kNothingCaptured;
    const Text thumbnailPath = WriteThumbnail(g_capturedJpeg);
    if (thumbnailPath.empty())
        return kThumbnailNotWritten;
    return DialogResultText(g_enteredName, thumbnailPath);
}

HWND AddVideoDialogWindow() {
    return g_dialog ? g_dialog->Handle() : nullptr;
}

VideoEngineHandle AddVideoPreviewEngine() {
    return g_preview;
}

bool BringAddVideoDialogToFront() {
    if (!AddVideoDialogWindow())
        return false;
    g_dialog->BringToFront();
    return true;
}

void OnAddDialogCreated() {
    if (!g_dialog)
        return;
    StartPreview(g_dialog->ControlHandle(kPlayerHost), g_chosenVideoPath);
    if (auto* nameBox = g_dialog->FindAs<EditBox>(kNameBox))
        nameBox->SetTextUtf16(AnsiToUtf16(FileNameOf(g_chosenVideoPath, false)));
}

void OnSaveCaptureClicked(const UiEvent&) {
    if (!g_dialog)
        return;
    const RECT area = ScaleRect(kCaptureRect, g_dialog->Dpi());
    const ByteBuffer bmp =
        CaptureScreenRect(g_dialog->Left() + area.left, g_dialog->Top() + area.top,
                          area.right - area.left, area.bottom - area.top);
    // Every click replaces the capture, a failed one too: the name and the picture
    // of one click always go together.
    g_capturedJpeg = ConvertImage(bmp, kImageJpeg, kThumbnailQuality);
    auto* nameBox = g_dialog->FindAs<EditBox>(kNameBox);
    g_enteredName = nameBox ? Utf16ToAnsi(nameBox->TextUtf16()) : Text();
    if (g_enteredName.empty()) {
        // Owned by the dialog, so that no second click lands while the box is up.
        ShowMessageBox(g_dialog->Handle(), AnsiToUtf16("错误:"),
                       AnsiToUtf16("请输入文件名后重试。"), AnsiToUtf16("确定"));
        return;
    }
    g_dialog->Close();
}

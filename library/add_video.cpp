#include "library/add_video.h"

#include <windows.h>
#include <shlobj.h>

#include "library/add_video_dialog.h"
#include "library/library_actions.h"
#include "library/library_store.h"
#include "library/library_window.h"
#include "library/pattern_matcher.h"
#include "platform/file_dialogs.h"
#include "platform/text_encoding.h"
#include "ui/message_loop.h"

namespace {

constexpr char kOpenTitle[] = "添加视频文件:";
constexpr char kVideoFilter[] =
    "视频文件（*.mp4;*.mov;*.mkv;*.avi;*.wmv;*.flv;*.rmvb;*.mp3;*.wav;*.wma;*.flac;*.ape）"
    "|*.mp4;*.mov;*.mkv;*.avi;*.wmv;*.flv;*.rmvb;*.mp3;*.wav;*.wma;*.flac;*.ape";
constexpr char kResultPattern[] = "#<(.*?)>#<(.*?)>";
constexpr char kNothingChosen[] = "未选择";
constexpr char kMessageTitle[] = "ORVA_壁纸";

// One flow at a time: the menus of the other windows stay usable while the dialog
// is open, and a second flow would overwrite the first one's state.
bool g_addVideoRunning = false;

class RunningFlag {
  public:
    RunningFlag() { g_addVideoRunning = true; }
    ~RunningFlag() { g_addVideoRunning = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

Text DesktopFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};  // the system picks the folder
    return path;
}

Text ChooseVideoFile() {
    return g_fileDialogs.OpenFile(false, kOpenTitle, "", kVideoFilter, DesktopFolder(), "", false,
                                  true, true, true);
}

// The program's texts are code page 936 whatever the system's code page is.
void ShowNothingChosen() {
    MessageBoxW(nullptr, WideOf(AnsiToUtf16(kNothingChosen)).c_str(),
                WideOf(AnsiToUtf16(kMessageTitle)).c_str(), MB_OK);
}

// A thumbnail whose entry could not be written would lie in the folder for ever.
void RemoveOrphanThumbnail(const Text& thumbnailPath) {
    const Text folder = ThumbnailFolder() + "\\";
    if (thumbnailPath.compare(0, folder.size(), folder) == 0)
        DeleteFileA(thumbnailPath.c_str());
}

}  // namespace

void AddVideo() {
    if (g_addVideoRunning) {
        BringAddVideoDialogToFront();
        return;
    }
    RunningFlag running;
    PatternMatcher matcher;
    const Text path = ChooseVideoFile();
    if (path.empty())
        return;
    const Text result = RunAddVideoDialog(path);
    if (!matcher.Create(kResultPattern, result) || matcher.Count() == 0) {
        // A dialog closed because the program is ending has nothing to say. (Asked only
        // here: the question handles messages sent to the thread meanwhile.)
        if (!QuitRequested())
            ShowNothingChosen();
        return;
    }
    const Text name = matcher.SubMatchText(1, 1);
    const Text thumbnailPath = matcher.SubMatchText(1, 2);
    if (!AppendEntry(path, thumbnailPath, name))
        RemoveOrphanThumbnail(thumbnailPath);
    ReloadStore();
    FillIconList();
    GetLibraryActions().afterAdd();
}

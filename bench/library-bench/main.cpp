// library-bench THUMB_FOLDER REPETITIONS SIZE...: what listing the library costs.
// For each library size it prints, per entry and as the median of the repetitions:
// reading the library file, LoadEntries, and LoadEntries + FillIconList + the first
// paint of the list (what the user waits for when the library window opens), beside
// decoding the same 712 x 400 JPEG thumbnails alone at full size. The thumbnails are
// the .jpg files of THUMB_FOLDER, used in turn by the entries.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "median_time.h"
#include "library/library_file.h"
#include "library/library_store.h"
#include "library/library_window.h"
#include "platform/gdiplus_handles.h"
#include "platform/gdiplus_session.h"
#include "platform/program_directory.h"
#include "platform/whole_file.h"
#include "ui/icon_list.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

int g_repetitions = 3;

double MedianSeconds(const std::function<void()>& run) {
    return ::MedianSeconds(g_repetitions, run);
}

Text MakeFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    const Text folder = Text(base) + "orva-library-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::vector<Text> Thumbnails(const Text& folder) {
    std::vector<Text> found;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*.jpg").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        found.push_back(folder + "\\" + entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    std::sort(found.begin(), found.end());
    return found;
}

// Every entry points at one of a few real (empty) video files. Their names are
// ASCII: Wine here cannot create files with Chinese names (no Unix zh_CN locale).
void WriteLibrary(const Text& folder, const std::vector<Text>& thumbs, int entries) {
    std::vector<Text> videos;
    for (int i = 0; i < 4; ++i) {
        videos.push_back(folder + "\\video" + std::to_string(i) + ".mp4");
        ReplaceWholeFile(videos.back(), {});
    }
    Text text;
    for (int i = 0; i < entries; ++i)
        text += RecordLine({videos[i % videos.size()], thumbs[i % thumbs.size()],
                            "我的视频 " + std::to_string(i)});
    if (!ReplaceWholeFile(LibraryFilePath(), BytesOf(text)))
        std::printf("cannot write %s\n", LibraryFilePath().c_str());
}

// The reference: the picture decoded at its full size into memory of our own, the
// way a list that keeps every thumbnail whole would have to.
bool DecodeFullSize(const ByteBuffer& bytes) {
    ComPtr<IStream> stream;
    UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(GlobalLock(memory.get())));
    GlobalUnlock(memory.get());
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.put())))
        return false;
    memory.release();
    UniqueGpBitmap bitmap;
    if (GdipCreateBitmapFromStream(stream.get(), bitmap.put()) != Ok)
        return false;
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap.get(), &width);
    GdipGetImageHeight(bitmap.get(), &height);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    BitmapData data = {};
    data.Width = width;
    data.Height = height;
    data.Stride = static_cast<INT>(width * 4);
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = pixels.data();
    const GpRect whole = {0, 0, static_cast<INT>(width), static_cast<INT>(height)};
    if (GdipBitmapLockBits(bitmap.get(), &whole, ImageLockModeRead | ImageLockModeUserInputBuf,
                           PixelFormat32bppPARGB, &data) != Ok)
        return false;
    GdipBitmapUnlockBits(bitmap.get(), &data);
    return true;
}

size_t WorkingSetMb() {
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory.WorkingSetSize >> 20;
}

HWND MakeListWindow() {
    HWND host = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 900,
                                600, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    LibraryIconList().Create(host, 0, 0, 900, 600);
    return host;
}

void Measure(int entries, const std::vector<Text>& thumbs, const Text& folder) {
    WriteLibrary(folder, thumbs, entries);
    const double read = MedianSeconds([] { ReadWholeFile(LibraryFilePath()); });
    const double load = MedianSeconds([] {
        TextArray paths, pictures, names;
        LoadEntries(paths, pictures, names);
    });
    size_t memory = 0;
    const double fill = MedianSeconds([&] {
        LibraryIconList().RemoveAll();
        ReloadStore();
        FillIconList();
        UpdateWindow(LibraryIconList().hwnd());
        memory = WorkingSetMb();
    });
    LibraryIconList().RemoveAll();
    // Decoding every thumbnail of a large library takes minutes; the cost per entry
    // is the same over the first thousand.
    const int decoded = std::min(entries, 1000);
    const double decode = MedianSeconds([&] {
        for (int i = 0; i < decoded; ++i)
            DecodeFullSize(ReadWholeFile(thumbs[i % thumbs.size()]));
    });
    std::printf(
        "library %6d entries: read %7.2f us/entry  load %7.2f us/entry  load+fill+paint %8.1f "
        "us/entry (%.3f s, working set %zu MB)  full-size decode alone %8.1f us/entry  "
        "fill/decode %.3f\n",
        entries, 1e6 * read / entries, 1e6 * load / entries, 1e6 * fill / entries, fill, memory,
        1e6 * decode / decoded, (fill / entries) / (decode / decoded));
    std::fflush(stdout);
}

void RemoveFolder(const Text& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::printf("usage: library-bench THUMB_FOLDER REPETITIONS SIZE...\n");
        return 2;
    }
    const std::vector<Text> thumbs = Thumbnails(argv[1]);
    if (thumbs.empty()) {
        std::printf("no .jpg in %s\n", argv[1]);
        return 1;
    }
    g_repetitions = std::max(1, std::atoi(argv[2]));
    EnsureGdiplusStarted();
    const Text folder = MakeFolder();
    OverrideProgramDirectory(folder);
    MakeListWindow();
    std::printf("library: median of %d runs, %zu distinct thumbnails\n", g_repetitions,
                thumbs.size());
    for (int i = 3; i < argc; ++i)
        Measure(std::atoi(argv[i]), thumbs, folder);
    RemoveFolder(folder);
    return 0;
}

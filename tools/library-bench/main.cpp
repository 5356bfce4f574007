// Loading the library should cost time in proportion to its entries: this prints
// the time per entry of LoadEntries beside that of only reading the file, for two
// library sizes and both matching engines, each the median of a few runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "library/library_file.h"
#include "library/library_store.h"
#include "library/pattern_matcher.h"
#include "platform/program_directory.h"
#include "platform/whole_file.h"

namespace {

constexpr int kRepetitions = 5;

double Seconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double MedianSeconds(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRepetitions; ++i) {
        const double start = Seconds();
        run();
        times.push_back(Seconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

Text MakeFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    const Text folder = Text(base) + "orva-library-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Every entry points at one of a few real (empty) video files. Their names are
// ASCII: Wine here cannot create files with Chinese names (no Unix zh_CN locale).
void WriteLibrary(const Text& folder, int entries) {
    std::vector<Text> videos;
    for (int i = 0; i < 4; ++i) {
        videos.push_back(folder + "\\video" + std::to_string(i) + ".mp4");
        if (!ReplaceWholeFile(videos.back(), {}))
            std::printf("cannot create %s\n", videos.back().c_str());
    }
    Text text;
    for (int i = 0; i < entries; ++i)
        text += RecordLine({videos[i % videos.size()],
                            folder + "\\screenshot\\{6F9619FF-8B86-D011-B42D-00C04FC964FF}.jpg",
                            "我的视频 " + std::to_string(i)});
    if (!ReplaceWholeFile(LibraryFilePath(), BytesOf(text)))
        std::printf("cannot write %s\n", LibraryFilePath().c_str());
}

void Measure(int entries, MatcherEngine engine, const char* engineName) {
    SetMatcherEngine(engine);
    const double read = MedianSeconds([] { ReadWholeFile(LibraryFilePath()); });
    int loaded = 0;
    const double load = MedianSeconds([&] {
        TextArray paths, thumbs, names;
        loaded = LoadEntries(paths, thumbs, names);
    });
    std::printf(
        "%6d entries  %-16s loaded %6d  read %8.3f us/entry  load %8.3f us/entry  (load %.3f s)\n",
        entries, engineName, loaded, 1e6 * read / entries, 1e6 * load / entries, load);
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

int main() {
    const Text folder = MakeFolder();
    OverrideProgramDirectory(folder);
    std::printf("median of %d runs\n", kRepetitions);
    for (int entries : {1000, 10000}) {
        WriteLibrary(folder, entries);
        Measure(entries, MatcherEngine::Component, "component");
        Measure(entries, MatcherEngine::StandardLibrary, "standard library");
    }
    RemoveFolder(folder);
    return 0;
}

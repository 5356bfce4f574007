// A long run compressed: three one-second clips play in a loop (a transition every
// second) while a user keeps pressing next and previous, choosing list items and
// pausing with the hotkey. The program must keep answering, keep playing, and keep
// its object counts flat; its memory is held to today's growth per change of clip.
//
// ORVA_SOAK_SECONDS sets the length (default 75); scripts/soak.sh runs an hour and
// sets ORVA_SOAK_STRICT=1, which asks for flat memory too.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "e2e/library_view.h"
#include "e2e/program_setup.h"
#include "e2e/wallpaper_program.h"
#include "library/library_file.h"
#include "platform/handles.h"
#include "platform/whole_file.h"
#include "support/open_files.h"
#include "support/pictures.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/test_media.h"
#include "support/wait.h"
#include "support/wine_version.h"
#include "support/user_input.h"

namespace {

constexpr int kDefaultSeconds = 75;
constexpr int kSampleEveryMs = 10000;
// The sample at 20 s: before it the first graphs, the decoder and the thumbnails take
// their one-time share.
constexpr size_t kBaseSample = 2;
// What a change of clip may leave behind in the short run: 1.2 to 1.8 MB is left today.
constexpr SIZE_T kLeftPerChangeKb = 2048;
constexpr int kPreviousButton = 4, kNextButton = 180, kButtonTop = 128;
const char* const kClips[] = {"red-1s.mp4", "green-1s.mp4", "blue-1s.mp4"};

// scripts/soak.sh sets ORVA_SOAK_STRICT=1: its long run asks for flat memory.
bool StrictSoak() {
    const char* text = std::getenv("ORVA_SOAK_STRICT");
    return text && text[0] == '1';
}

int SoakSeconds() {
    const char* text = std::getenv("ORVA_SOAK_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : kDefaultSeconds;
}

// What the run keeps an eye on. GDI and USER objects come from GetGuiResources where
// the system counts them (Wine answers 0); the windows, the kernel handles and the
// host's open file descriptors of the process stand beside them on every system.
struct Sample {
    int second = 0;
    SIZE_T workingSetKb = 0;
    SIZE_T privateKb = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    DWORD handles = 0;
    int windows = 0;
    int openFiles = 0;
};

int CountWindows(DWORD pid) {
    struct Count {
        DWORD pid;
        int windows;
    } count{pid, 0};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* c = reinterpret_cast<Count*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == c->pid) {
                ++c->windows;
                EnumChildWindows(
                    window,
                    [](HWND, LPARAM inner) -> BOOL {
                        ++reinterpret_cast<Count*>(inner)->windows;
                        return TRUE;
                    },
                    context);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.windows;
}

Sample Measure(HANDLE process, DWORD pid, const Text& hostFolder, int second) {
    Sample s;
    s.second = second;
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
        s.workingSetKb = memory.WorkingSetSize / 1024;
        s.privateKb = memory.PrivateUsage / 1024;
    }
    s.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    s.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    GetProcessHandleCount(process, &s.handles);
    s.windows = CountWindows(pid);
    s.openFiles = OpenFileCount(hostFolder);
    return s;
}

void Print(const Sample& s) {
    std::printf(
        "soak %5d s: working set %7zu KB, private %7zu KB, GDI %4lu, USER %4lu, handles "
        "%4lu, windows %3d, open files %3d\n",
        s.second, s.workingSetKb, s.privateKb, s.gdiObjects, s.userObjects, s.handles, s.windows,
        s.openFiles);
    std::fflush(stdout);
}

class Soak : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* clip : kClips)
            if (!TestMediaExists(clip))
                GTEST_SKIP() << "no test clips (ffmpeg missing at build time)";
        Text library;
        int number = 0;
        for (const char* clip : kClips) {
            const Text thumb = folder_.File("thumb" + std::to_string(++number) + ".bmp");
            WriteFileBytes(thumb, SolidBmp(160, 90, RGB(40 * number, 90, 200)));
            library += RecordLine({TestMediaPath(clip), thumb, clip});
        }
        WriteFileText(folder_.File("spconfiguration_file.ini"), library);
    }

    // Waits the full time: a thread that was busy for 5 s counts as hung to
    // SMTO_ABORTIFHUNG, which then gives up at once even though the thread answers.
    bool Responsive() const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(panel_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
    }

    void ClickPanel(int x, int y) {
        RECT rect;
        GetWindowRect(panel_, &rect);
        UserClick({rect.left + x, rect.top + y});
    }

    void ChooseListItem(int index) {
        HWND library = FindProcessWindow(program_->pid(), nullptr, "ORVA_壁纸");
        if (!library || !IsWindowVisible(library))
            ClickPanel(108, 64);  // the display box shows the library window
        WaitUntil([&] { return library && IsWindowVisible(library); }, 3000);
        UserClick(LibraryView(library).PictureMiddle(index));
    }

    // One user action of a repeating round of six.
    void Act(int step) {
        switch (step % 6) {
            case 0:
                ClickPanel(kNextButton + 16, kButtonTop + 16);
                break;
            case 1:
                ClickPanel(kPreviousButton + 16, kButtonTop + 16);
                break;
            case 2:
            case 4:
                ChooseListItem(step % 3);
                break;
            case 3:
            case 5:
                SendKeyChord({VK_CONTROL, VK_MENU, VK_F10});  // pause, then resume
                break;
        }
    }

    // Which clip the program has open now, or -1.
    int OpenClip(const Text& hostFolder) {
        for (int i = 0; i < 3; ++i)
            if (HasFileOpen(hostFolder, TestMediaPath(kClips[i])))
                return i;
        return -1;
    }

    ProgramFolder folder_;
    WineReportedVersion version_{"OrvaWallpaper.exe", ReportedWindows::Windows10};
    std::optional<RunningProgram> program_;
    HWND panel_ = nullptr;
};

TEST_F(Soak, ManyTransitionsAndActionsKeepTheProgramAnsweringWithFlatResources) {
    program_.emplace(folder_.Exe());
    ASSERT_TRUE(program_->started());
    panel_ = WaitForPanel(program_->pid(), 30000);
    ASSERT_NE(panel_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel_) != FALSE; }, 10000));
    UniqueHandle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program_->pid()));
    ASSERT_TRUE(process.valid());
    const Text host = HostProcessFolder(folder_.Exe());
    ASSERT_FALSE(host.empty()) << "the program's process is not in /proc";

    const int seconds = SoakSeconds();
    const ULONGLONG start = GetTickCount64();
    const auto elapsedMs = [&] { return static_cast<int>(GetTickCount64() - start); };
    std::vector<Sample> samples;
    int actions = 0, clipChanges = 0, lastClip = -1, nextSampleMs = 0, changesAtBase = 0;
    while (elapsedMs() < seconds * 1000) {
        if (elapsedMs() >= nextSampleMs) {
            samples.push_back(Measure(process.get(), program_->pid(), host, elapsedMs() / 1000));
            Print(samples.back());
            if (samples.size() == kBaseSample + 1)
                changesAtBase = clipChanges;
            nextSampleMs += kSampleEveryMs;
        }
        Act(actions++);
        ASSERT_TRUE(Responsive()) << "no answer after action " << actions;
        ASSERT_TRUE(program_->Running()) << "the program ended after action " << actions;
        // Between actions the clips play on and end by themselves.
        const ULONGLONG pauseUntil = GetTickCount64() + 1500;
        WaitUntil(
            [&] {
                const int clip = OpenClip(host);
                if (clip >= 0 && clip != lastClip) {
                    clipChanges += lastClip >= 0;
                    lastClip = clip;
                }
                return GetTickCount64() >= pauseUntil;
            },
            3000);
    }
    samples.push_back(Measure(process.get(), program_->pid(), host, elapsedMs() / 1000));
    Print(samples.back());
    std::printf("soak: %d s, %d user actions, %d changes of the open clip seen\n", seconds, actions,
                clipChanges);

    DWORD exitCode = 1;
    ASSERT_TRUE(EndWithHotkey(*program_, 15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);

    // Playback went on: at least one change of clip for every few seconds of the run.
    EXPECT_GE(clipChanges, seconds / 6);
    // Flat: measured from the sample at 20 s on (before it the first graphs, the
    // decoder and the thumbnails take their one-time share), the last may not exceed
    // that baseline by more than a small allowance. Under Wine GetGuiResources, the
    // private bytes and the handle count of another process read 0: the window count
    // stands in for USER objects, and the host's open descriptors are printed beside.
    ASSERT_GE(samples.size(), 4u);
    const Sample& base = samples[kBaseSample];
    const Sample& last = samples.back();
    const int changes = clipChanges - changesAtBase;
    std::printf("soak: working set %+ld KB over the %d changes of clip after the baseline\n",
                static_cast<long>(last.workingSetKb) - static_cast<long>(base.workingSetKb),
                changes);
    // Memory is not flat yet: under Wine each change of clip leaves about a megabyte
    // behind (see RELIABILITY.md). The short run holds the growth to what it is today,
    // so that a worse leak fails it; the long run asks for flat memory.
    const SIZE_T allowanceKb = StrictSoak() ? 0 : static_cast<SIZE_T>(changes) * kLeftPerChangeKb;
    EXPECT_LE(last.workingSetKb,
              base.workingSetKb + base.workingSetKb / 10 + 16 * 1024 + allowanceKb);
    EXPECT_LE(last.privateKb, base.privateKb + base.privateKb / 10 + 16 * 1024 + allowanceKb);
    EXPECT_LE(last.gdiObjects, base.gdiObjects + 20);
    EXPECT_LE(last.userObjects, base.userObjects + 20);
    EXPECT_LE(last.handles, base.handles + 40);
    EXPECT_LE(last.windows, base.windows + 2);
}

}  // namespace

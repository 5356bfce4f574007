// bench-probe: what another process of the same Wine prefix holds, for the bench.
//   bench-probe objects EXE   one line: handles, GDI and USER objects, windows, working set
//   bench-probe selftest      checks the GDI count on this process's own objects
//   bench-probe hold          keeps a Wine virtual desktop alive with a hidden window
//   bench-probe cover         a maximised window over the desktop until it is ended
// GetGuiResources is asked first; where it answers 0 (Wine does) the GDI objects are
// counted in the process's GDI handle table (its PEB points at it, as on Windows) and
// the USER side by its windows.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/handles.h"

namespace {

// One entry of the GDI handle table as Wine lays it out (Windows' own layout on x64).
struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;  // 0: a free entry
    std::uint8_t flags;
    std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr size_t kGdiTableEntries = 0x10000;
// Where the table's address sits inside the x64 PEB.
constexpr size_t kPebGdiSharedHandleTable = 0xF8;

DWORD FindProcess(const char* exeName) {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry)) {
        if (lstrcmpiA(entry.szExeFile, exeName) == 0)
            found = entry.th32ProcessID;  // the newest of the name wins
    }
    return found;
}

// -1 when the table cannot be read.
long CountGdiTableEntries(HANDLE process) {
    using QueryInformationProcess =
        NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    // Through void*: FARPROC and the real signature are not compatible function types.
    auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic = {};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return -1;
    std::uint64_t table = 0;
    const auto* peb = reinterpret_cast<const char*>(basic.PebBaseAddress);
    if (!ReadProcessMemory(process, peb + kPebGdiSharedHandleTable, &table, sizeof table,
                           nullptr) ||
        table == 0)
        return -1;
    std::vector<GdiHandleEntry> entries(kGdiTableEntries);
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                           entries.size() * sizeof(GdiHandleEntry), nullptr))
        return -1;
    long used = 0;
    for (const GdiHandleEntry& entry : entries)
        used += entry.type != 0;
    return used;
}

struct WindowCount {
    DWORD process;
    long windows;
};

BOOL CALLBACK CountChild(HWND window, LPARAM param) {
    auto* count = reinterpret_cast<WindowCount*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    count->windows += owner == count->process;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM param) {
    CountChild(window, param);
    EnumChildWindows(window, CountChild, param);  // every descendant, not only children
    return TRUE;
}

long CountWindows(DWORD process) {
    WindowCount count = {process, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    // Message-only windows are not top-level windows to EnumWindows.
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr))
        CountChild(w, reinterpret_cast<LPARAM>(&count));
    return count.windows;
}

// The handle count of another process: Wine answers 0 to GetProcessHandleCount for
// it, while the system's process list carries the server's count.
unsigned long HandleCountOf(DWORD process) {
    using QuerySystemInformation =
        NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, void*, ULONG, ULONG*);
    auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    std::vector<std::uint8_t> buffer(1 << 20);
    ULONG needed = 0;
    while (query && query(SystemProcessInformation, buffer.data(),
                          static_cast<ULONG>(buffer.size()), &needed) != 0) {
        if (buffer.size() >= (64u << 20))
            return 0;
        buffer.resize(buffer.size() * 2);
    }
    for (size_t offset = 0;;) {
        const auto* entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(&buffer[offset]);
        if (reinterpret_cast<ULONG_PTR>(entry->UniqueProcessId) == process)
            return entry->HandleCount;
        if (entry->NextEntryOffset == 0)
            return 0;
        offset += entry->NextEntryOffset;
    }
}

// The handles open in `process` now: the handle values that can be duplicated. The
// count the system reports for a process under Wine is the size of its handle table,
// which grows by doubling and never shrinks.
long CountOpenHandles(HANDLE process, unsigned long tableSize) {
    long open = 0;
    const ULONG_PTR last = std::max<ULONG_PTR>(tableSize, 1024) * 4;
    for (ULONG_PTR value = 4; value <= last; value += 4) {
        HANDLE copy = nullptr;
        if (DuplicateHandle(process, reinterpret_cast<HANDLE>(value), GetCurrentProcess(), &copy, 0,
                            FALSE, DUPLICATE_SAME_ACCESS)) {
            ++open;
            CloseHandle(copy);
        }
    }
    return open;
}

int PrintObjects(const char* exeName) {
    const DWORD id = FindProcess(exeName);
    UniqueHandle process(id ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id)
                            : nullptr);
    if (!process) {
        std::printf("no process %s\n", exeName);
        return 1;
    }
    DWORD handles = 0;
    GetProcessHandleCount(process.get(), &handles);
    if (handles == 0)
        handles = HandleCountOf(id);
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.get(), &memory, sizeof memory);
    std::printf(
        "handles_open=%ld handle_table=%lu gui_gdi=%lu gui_user=%lu gdi_table=%ld windows=%ld "
        "working_set_kb=%llu\n",
        CountOpenHandles(process.get(), handles), handles,
        GetGuiResources(process.get(), GR_GDIOBJECTS),
        GetGuiResources(process.get(), GR_USEROBJECTS), CountGdiTableEntries(process.get()),
        CountWindows(id), static_cast<unsigned long long>(memory.WorkingSetSize / 1024));
    return 0;
}

// The table count must follow objects this process makes and deletes.
int SelfTest() {
    const long before = CountGdiTableEntries(GetCurrentProcess());
    std::vector<UniqueBrush> brushes;
    for (int i = 0; i < 25; ++i)
        brushes.emplace_back(CreateSolidBrush(RGB(i, 0, 0)));
    const long during = CountGdiTableEntries(GetCurrentProcess());
    brushes.clear();
    const long after = CountGdiTableEntries(GetCurrentProcess());
    const bool good = before >= 0 && during - before == 25 && after == before;
    std::printf("gdi table: %ld, with 25 brushes %ld, after %ld: %s\n", before, during, after,
                good ? "ok" : "WRONG");
    return good ? 0 : 1;
}

// Wine ends a virtual desktop when the last window in it goes.
int Hold() {
    UniqueWindow window(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "bench-hold", WS_POPUP, 0, 0, 1,
                                        1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}

int Cover() {
    UniqueWindow window(CreateWindowExA(0, "STATIC", "bench-cover", WS_OVERLAPPEDWINDOW, 0, 0, 800,
                                        600, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    ShowWindow(window.get(), SW_MAXIMIZE);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "objects") == 0)
        return PrintObjects(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "selftest") == 0)
        return SelfTest();
    if (argc == 2 && std::strcmp(argv[1], "hold") == 0)
        return Hold();
    if (argc == 2 && std::strcmp(argv[1], "cover") == 0)
        return Cover();
    std::printf("usage: bench-probe objects EXE | selftest | hold | cover\n");
    return 2;
}

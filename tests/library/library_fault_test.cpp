// The library file under sudden death: tools/library-churn adds and deletes entries
// through the program's own store functions (the real write path) while this test
// ends it at random moments, again and again. Whatever the moment, the file must hold
// exactly the list before the interrupted write or the list after it: never a cut
// record, never a mixture, never an entry lost from the middle.
//
// ORVA_FAULT_COUNT sets how many times the process is ended (default 40).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "library/library_file.h"
#include "platform/whole_file.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

constexpr int kDefaultFaults = 40;
constexpr int kFullLibrary = 4;  // as tools/library-churn keeps it

int FaultCount() {
    const char* text = std::getenv("ORVA_FAULT_COUNT");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : kDefaultFaults;
}

Text ChurnToolPath() {
    return TestProgramDirectory() + "\\..\\tools\\library-churn.exe";
}

// The numbers of the entries of a list written by the tool ("entry 7" is 7).
using Numbers = std::vector<int>;

// The tool's next state: append the next number while the list is short, else
// drop the first.
Numbers NextState(Numbers state) {
    if (static_cast<int>(state.size()) >= kFullLibrary)
        state.erase(state.begin());
    else
        state.push_back(state.empty() ? 1 : state.back() + 1);
    return state;
}

// Whether `later` is `earlier` or a state the tool reaches from it.
bool Reachable(const Numbers& earlier, const Numbers& later) {
    Numbers state = earlier;
    for (int step = 0; step < 1000000; ++step, state = NextState(state))
        if (state == later)
            return true;
    return false;
}

// The file's list when it is made of whole records and nothing else; no value when
// a record is cut, mixed or stray bytes are there.
std::optional<Numbers> WholeList(const Text& text) {
    const std::vector<LibraryEntry> entries = ParseLibraryText(text);
    Text rebuilt;
    Numbers numbers;
    for (const LibraryEntry& entry : entries) {
        rebuilt += RecordLine(entry);
        if (entry.displayName.rfind("entry ", 0) != 0)
            return std::nullopt;
        numbers.push_back(std::atoi(entry.displayName.c_str() + 6));
    }
    if (rebuilt != text)
        return std::nullopt;
    return numbers;
}

// The file's size and time of last write, read without opening it: an open handle of
// ours would make the writer's replace fail.
ULONGLONG Stamp(const Text& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32 |
            data.ftLastWriteTime.dwLowDateTime) ^
           data.nFileSizeLow;
}

Text Describe(const Numbers& numbers) {
    Text text = "[";
    for (int n : numbers) {
        text += ' ';
        text += std::to_string(n);
    }
    text += " ]";
    return text;
}

TEST(LibraryFileFaults, EndingTheWriterAtRandomMomentsLeavesTheOldOrTheNewListWhole) {
    ASSERT_NE(GetFileAttributesA(ChurnToolPath().c_str()), INVALID_FILE_ATTRIBUTES)
        << ChurnToolPath();
    TempDir folder;
    const Text tool = folder.File("library-churn.exe");
    ASSERT_TRUE(CopyFileA(ChurnToolPath().c_str(), tool.c_str(), FALSE));
    const Text library = folder.File("spconfiguration_file.ini");
    const Text temporary = library + ".new";

    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> extraMs(0, 40);
    const int faults = FaultCount();
    Numbers state;
    int endedAfterTemporaryWrite = 0, highestNumber = 0;
    for (int fault = 1; fault <= faults; ++fault) {
        const ULONGLONG before = Stamp(library);
        std::optional<RunningProgram> writer;
        writer.emplace(tool);
        ASSERT_TRUE(writer->started());
        // Once the writer has changed the file it is in its loop; then a random moment.
        ASSERT_TRUE(WaitUntil([&] { return Stamp(library) != before; }, 20000))
            << "the writer did not change the file (fault " << fault << ")";
        Sleep(extraMs(random));
        ASSERT_TRUE(writer->Running()) << "the writer stopped by itself: a write failed";
        writer.reset();  // TerminateProcess, then waits for the end

        if (GetFileAttributesA(temporary.c_str()) != INVALID_FILE_ATTRIBUTES)
            ++endedAfterTemporaryWrite;
        const Text text = TextOf(ReadWholeFile(library));
        const std::optional<Numbers> now = WholeList(text);
        ASSERT_TRUE(now) << "fault " << fault << ": the file is not whole records:\n" << text;
        ASSERT_TRUE(Reachable(state, *now))
            << "fault " << fault << ": " << Describe(*now) << " does not follow " << Describe(state)
            << " (an entry was lost or came back)";
        state = *now;
        if (!state.empty())
            highestNumber = std::max(highestNumber, state.back());
    }
    std::printf(
        "library file faults: %d ends survived, %d entries written in all, %d ends "
        "found a temporary file beside the library (ended inside a write), 0 entries "
        "lost; last list %s\n",
        faults, highestNumber, endedAfterTemporaryWrite, Describe(state).c_str());
}

}  // namespace

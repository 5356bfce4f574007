#pragma once
// The library as the program keeps it, for tests of the code that reads and steps
// through it: a program folder of the test's own with a library file, loaded into the
// store as start-up loads it. When the object goes, the store is loaded again from a
// folder without a library file (empty, as before any start) and the program folder
// is the real one again. Header-only: the test programs that use it link the library.
#include <windows.h>

#include <vector>

#include "library/library_file.h"
#include "library/library_store.h"
#include "platform/program_directory.h"
#include "support/temp_dir.h"

class LibraryOnDisk {
  public:
    // Writes `entries` as the library file and loads it; entry 1 is the current one.
    explicit LibraryOnDisk(const std::vector<LibraryEntry>& entries = {}) {
        OverrideProgramDirectory(dir_.path());
        Write(entries);
    }
    ~LibraryOnDisk() {
        RemoveLibraryFile();
        ReloadStore();
        SetCurrentIndex(0);
        OverrideProgramDirectory("");
    }
    LibraryOnDisk(const LibraryOnDisk&) = delete;
    LibraryOnDisk& operator=(const LibraryOnDisk&) = delete;

    // Replaces the file with `entries` (none: no file at all) and loads it again.
    void Write(const std::vector<LibraryEntry>& entries) {
        Text text;
        for (const LibraryEntry& entry : entries)
            text += RecordLine(entry);
        if (entries.empty())
            RemoveLibraryFile();
        else
            WriteFileText(LibraryFilePath(), text);
        ReloadStore();
        SetCurrentIndex(g_entryCount > 0 ? 1 : 0);
    }
    const TempDir& dir() const { return dir_; }

  private:
    // A test may have left it read-only.
    static void RemoveLibraryFile() {
        SetFileAttributesA(LibraryFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(LibraryFilePath().c_str());
    }

    TempDir dir_;
};

// library-churn.exe [steps]: works on spconfiguration_file.ini beside itself as the
// program does, through the same store functions: while the library holds fewer than
// kFullLibrary entries it appends the next numbered one, otherwise it deletes the
// first. So every state of the file is a window of consecutive numbers, and a test
// that ends this process at any moment knows exactly which states may be left.
// Without a count it runs until it is ended. Exit code 1 when a write failed.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "library/library_store.h"
#include "platform/program_directory.h"

namespace {

constexpr int kFullLibrary = 4;

// "entry 17" gives 17; anything else 0.
int EntryNumber(const Text& name) {
    return name.rfind("entry ", 0) == 0 ? std::atoi(name.c_str() + 6) : 0;
}

// One append or one delete; false when the write failed.
bool Step() {
    ReloadStore();
    if (g_entryCount >= kFullLibrary) {
        const int before = g_entryCount;
        RemoveEntry(0);
        return g_entryCount == before - 1;
    }
    const int last = g_entryCount > 0 ? EntryNumber(g_displayNames[g_entryCount]) : 0;
    // Every entry names this program as its video: a file that exists, so loads keep it.
    const Text self = ProgramDirectory() + "\\library-churn.exe";
    return AppendEntry(self, ProgramDirectory() + "\\thumb.jpg",
                       "entry " + std::to_string(last + 1));
}

}  // namespace

int main(int argc, char** argv) {
    const long steps = argc > 1 ? std::atol(argv[1]) : -1;
    for (long done = 0; steps < 0 || done < steps; ++done)
        if (!Step())
            return 1;
    return 0;
}

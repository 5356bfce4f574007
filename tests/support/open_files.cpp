#include "support/open_files.h"

#include <windows.h>

#include <cctype>
#include <sstream>

#include "platform/handles.h"
#include "support/file_search.h"

namespace {

Text Lower(Text text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Volume and file index name one file whatever path reached it.
bool Identity(const Text& path, BY_HANDLE_FILE_INFORMATION* info) {
    UniqueHandle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    return file.valid() && GetFileInformationByHandle(file.get(), info);
}

// /proc's files tell no size: read until the end.
Text ReadProcFile(const Text& path) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    Text text;
    char chunk[4096];
    DWORD done = 0;
    while (file.valid() && ReadFile(file.get(), chunk, sizeof chunk, &done, nullptr) && done > 0)
        text.append(chunk, done);
    return text;
}

}  // namespace

Text HostProcessFolder(const Text& exe) {
    const Text wanted = Lower(exe.substr(exe.find_last_of('\\') + 1));
    const Text folder = Lower(exe.substr(0, exe.find_last_of('\\')));
    // The path may come as C:\... or in the folder's own form; the exe name and the
    // folder's last part are enough to tell our copy from others.
    const Text lastPart = folder.substr(folder.find_last_of('\\') + 1);
    Text result;
    ForEachFile("Z:\\proc\\*", [&](const WIN32_FIND_DATAA& found) {
        if (!result.empty() || !std::isdigit(static_cast<unsigned char>(found.cFileName[0])))
            return;
        const Text candidate = Text("Z:\\proc\\") + found.cFileName;
        Text commandLine = ReadProcFile(candidate + "\\cmdline");
        for (char& c : commandLine)
            if (c == '\0')
                c = ' ';
        commandLine = Lower(commandLine);
        if (commandLine.find(wanted) != Text::npos && commandLine.find(lastPart) != Text::npos)
            result = candidate;
    });
    return result;
}

bool HasFileOpen(const Text& hostFolder, const Text& file) {
    BY_HANDLE_FILE_INFORMATION target;
    if (hostFolder.empty() || !Identity(file, &target))
        return false;
    bool open = false;
    ForEachFile(hostFolder + "\\fd\\*", [&](const WIN32_FIND_DATAA& found) {
        BY_HANDLE_FILE_INFORMATION info;
        if (!open && Identity(hostFolder + "\\fd\\" + found.cFileName, &info) &&
            info.dwVolumeSerialNumber == target.dwVolumeSerialNumber &&
            info.nFileIndexHigh == target.nFileIndexHigh &&
            info.nFileIndexLow == target.nFileIndexLow)
            open = true;
    });
    return open;
}

int OpenFileCount(const Text& hostFolder) {
    if (hostFolder.empty() ||
        GetFileAttributesA((hostFolder + "\\fd").c_str()) == INVALID_FILE_ATTRIBUTES)
        return -1;
    return CountFiles(hostFolder + "\\fd\\*");
}

double ProcessorSeconds(const Text& hostFolder) {
    if (hostFolder.empty())
        return -1;
    // "pid (name) state ppid ..." where the name may hold blanks and parentheses: the
    // fields are counted from the last ')'. utime and stime are the 14th and 15th
    // fields, in clock ticks of 1/100 s (USER_HZ on every Linux this runs on).
    const Text stat = ReadProcFile(hostFolder + "\\stat");
    const std::size_t end = stat.rfind(')');
    if (end == Text::npos)
        return -1;
    std::istringstream fields(stat.substr(end + 1));
    Text field;
    unsigned long long user = 0, kernel = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            user = std::stoull(field);
        if (number == 15)
            kernel = std::stoull(field);
    }
    return static_cast<double>(user + kernel) / 100.0;
}

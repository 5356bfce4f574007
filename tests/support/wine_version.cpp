/*
 * Runs programs in a child process under a Windows version that Wine reports on demand.
 * WineReportedVersion writes or clears the per-exe AppDefaults registry key for as long as it
 * lives, so it must exist before the child starts. RunProgram starts the program with extra
 * environment values and sends its stdout and stderr to a delete-on-close temporary file. It then
 * waits with a time-out and returns the exit status and the captured output.
 */
#include "support/wine_version.h"

#include <windows.h>

#include "platform/handles.h"
#include "support/environment.h"

namespace {

// A file the child writes its output into; gone once the last handle to it closes.
UniqueHandle CreateOutputFile() {
    char folder[MAX_PATH] = {};
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // GetTempFileNameA with 0 creates a unique empty file, which CreateFileA then reopens with
    // CREATE_ALWAYS.
    GetTempFileNameA(folder, "orv", 0, path);
    // The handle is inheritable so that the child, created with inheritance on, can use it as its
    // standard output and error.
    SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
    return UniqueHandle(CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    &inheritable, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

Text ReadWholeFile(HANDLE file) {
    Text text;
    // The inherited handle shares the file position the child advanced while writing, so reading
    // starts with a rewind to the beginning.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    return text;
}

}  // namespace

WineReportedVersion::WineReportedVersion(const Text& exeName, ReportedWindows windows)
    : key_("Software\\Wine\\AppDefaults\\" + exeName) {
    // Clears any setting left by an earlier run before making the choice.
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
    if (windows == ReportedWindows::Windows7)
        return;  // Wine's default; see ReportedWindows
    static constexpr char kWin10[] = "win10";
    // RegSetKeyValueA creates the key when it is missing.
    RegSetKeyValueA(HKEY_CURRENT_USER, key_.c_str(), "Version", REG_SZ, kWin10, sizeof(kWin10));
}

WineReportedVersion::~WineReportedVersion() {
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
}

Text RunningProgramPath() {
    char path[MAX_PATH * 4] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    return path;
}

Text CopyRunningProgram(const Text& folder, const Text& name) {
    const Text copy = folder + "\\" + name;
    // FALSE lets the copy overwrite an existing file of that name.
    return CopyFileA(RunningProgramPath().c_str(), copy.c_str(), FALSE) ? copy : Text();
}

ProgramRun RunProgram(const Text& program, const Text& arguments,
                      const EnvironmentValues& environment, unsigned long timeoutMs) {
    ProgramRun run;
    UniqueHandle output = CreateOutputFile();
    if (!output.valid())
        return run;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    // A blank follows the quoted program even when the arguments are empty.
    Text commandLine = "\"" + program + "\" " + arguments;
    PROCESS_INFORMATION info = {};
    {
        // The child is created while childEnvironment is alive, and it inherits the process
        // environment as it stands then (a nullptr environment block).
        ScopedEnvironment childEnvironment(environment);
        if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                            nullptr, &startup, &info))
            return run;
    }
    UniqueHandle process(info.hProcess);
    UniqueHandle thread(info.hThread);
    // On a time-out or failed wait the child is killed and finished stays false; the exit code
    // read below is then the one TerminateProcess set, once the process has ended.
    if (WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), 5000);
    } else {
        run.finished = true;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    run.exitCode = exitCode;
    // The child has ended, so the file holds all it wrote; closing `output` on return deletes the
    // file.
    run.output = ReadWholeFile(output.get());
    return run;
}

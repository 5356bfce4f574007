#pragma once
// Running programs under a Windows version chosen by the test. Wine decides which
// version it reports once, at process start, from its per-program setting
// HKCU\Software\Wine\AppDefaults\<exe name>\Version, so a test that needs a given
// version runs a program (often a copy of itself under a name of its own) in a child
// process.
#include "platform/text_types.h"
#include "support/environment.h"

enum class ReportedWindows {
    // Wine's own default in our prefixes: kernel 6.1 build 7601, a workstation. Wine
    // 8.0's "win7" setting is no good for this: it reports a server product type
    // (Windows Server 2008 R2), so this choice clears the program's setting instead.
    Windows7,
    Windows10,  // the "win10" setting: kernel 10.0 (GetVersionExA says 6.2)
};

// Makes Wine report `windows` to programs whose file name is `exeName` (e.g.
// "probe.exe") for the object's life; the program's setting is removed afterwards.
class WineReportedVersion {
  public:
    WineReportedVersion(const Text& exeName, ReportedWindows windows);
    ~WineReportedVersion();
    WineReportedVersion(const WineReportedVersion&) = delete;
    WineReportedVersion& operator=(const WineReportedVersion&) = delete;

  private:
    Text key_;
};

// The full path of the running program.
Text RunningProgramPath();

// Copies the running program to `folder\name` and returns the copy's path (empty if
// the copy failed).
Text CopyRunningProgram(const Text& folder, const Text& name);

struct ProgramRun {
    bool finished = false;  // false: not started, or killed after the time-out
    unsigned long exitCode = 0;
    Text output;  // what the program wrote to stdout and stderr
};

// Runs `program` with `arguments` (one command-line text), the caller's environment
// plus `environment`, and waits at most `timeoutMs` for it to end.
ProgramRun RunProgram(const Text& program, const Text& arguments,
                      const EnvironmentValues& environment = {}, unsigned long timeoutMs = 60000);

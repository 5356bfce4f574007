/*
 * Checks the Windows version text in two ways. FormatWindowsVersionText gets hand-built
 * WindowsVersionInputs from a table, and its result is compared with an exact expected string.
 * GetWindowsVersionText runs for real in a copy of this program, started under each Windows
 * version Wine can report. Flags chooses which optional parts are appended: edition, architecture,
 * service pack and build. In the Wine cases a child runs the disabled probe test and writes three
 * lines to a file named by an environment variable; the parent reads them back and compares.
 */
#include "wallpaper/windows_version.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_dir.h"
#include "support/wine_version.h"

namespace {

// Short int names for the Windows constants used throughout the table.
constexpr int kWorkstation = VER_NT_WORKSTATION;
constexpr int kServer = VER_NT_SERVER;
constexpr int kAmd64 = PROCESSOR_ARCHITECTURE_AMD64;

// Field order matches the four bool arguments of FormatWindowsVersionText; kAll fills them
// positionally.
struct Flags {
    bool edition = false;
    bool architecture = false;
    bool servicePack = false;
    bool build = false;
};
constexpr Flags kBare{};
constexpr Flags kEdition{.edition = true};
constexpr Flags kArchitecture{.architecture = true};
constexpr Flags kServicePack{.servicePack = true};
constexpr Flags kBuild{.build = true};
constexpr Flags kServicePackAndBuild{.servicePack = true, .build = true};
constexpr Flags kAll{true, true, true, true};

struct FormatCase {
    const char* label;
    WindowsVersionInputs inputs;
    Flags flags;
    const char* expected;
};

// Lets gtest print a case by its label rather than its raw bytes in failure messages.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.label;
}

// Sets only version and product type; every other field keeps the default that the designated
// initializer leaves it.
WindowsVersionInputs Version(int major, int minor, int productType = kWorkstation) {
    return {.major = major, .minor = minor, .productType = productType};
}

// For 5.2, where the suite mask, processor architecture and R2 flag choose among the 2003-era
// names.
WindowsVersionInputs Version52(int productType, unsigned suiteMask, int architecture = 0,
                               bool serverR2 = false) {
    return {.major = 5,
            .minor = 2,
            .productType = productType,
            .suiteMask = suiteMask,
            .processorArchitecture = architecture,
            .isServerR2 = serverR2};
}

WindowsVersionInputs WithProduct(int major, int minor, unsigned productInfoType) {
    return {.major = major,
            .minor = minor,
            .productType = kWorkstation,
            .productInfoType = productInfoType};
}

// Version fixed at 6.1, so only the process and WOW64 flags change the architecture text.
WindowsVersionInputs Process(bool is64Bit, bool isWow64) {
    return {.major = 6,
            .minor = 1,
            .productType = kWorkstation,
            .isWow64 = isWow64,
            .is64BitProcess = is64Bit};
}

// Service pack text from version info and from the registry, plus a registry build that counts
// when build is 0.
WindowsVersionInputs Details(int major, int minor, int build, Text servicePack,
                             Text registryServicePack = "", Text registryBuild = "") {
    return {.major = major,
            .minor = minor,
            .build = build,
            .productType = kWorkstation,
            .servicePack = servicePack,
            .registryServicePack = registryServicePack,
            .registryBuild = registryBuild};
}

// Each row gives a label, inputs, flags and the exact text, trailing blanks and commas included.
// The 5.2 server names end in ", ", and asking for an edition that has no text still adds a blank.
// So Version52HasNoEdition ends in two spaces and Win98HasNoEdition in one. The 5.2 pairs show the
// order of checks: R2 before storage, storage before home server, home server before an x64
// workstation. Unknown versions up to 5.x give a fixed prefix text with major.minor; newer unknown
// ones give an empty string.
const FormatCase kFormatCases[] = {
    // Names by version and product type.
    {"Win10", Version(10, 0), kBare, "Windows 10"},
    {"Server2016", Version(10, 0, kServer), kBare, "Windows Server 2016"},
    {"Vista", Version(6, 0), kBare, "Windows Vista"},
    {"Server2008", Version(6, 0, kServer), kBare, "Windows Server 2008"},
    {"Win7", Version(6, 1), kBare, "Windows 7"},
    {"Server2008R2", Version(6, 1, kServer), kBare, "Windows Server 2008 R2"},
    {"DomainControllerIsNotWorkstation", Version(6, 1, VER_NT_DOMAIN_CONTROLLER), kBare,
     "Windows Server 2008 R2"},
    {"Win8", Version(6, 2), kBare, "Windows 8"},
    {"Server2012", Version(6, 2, kServer), kBare, "Windows Server 2012"},
    {"Win81", Version(6, 3), kBare, "Windows 8.1"},
    {"Server2012R2", Version(6, 3, kServer), kBare, "Windows Server 2012 R2"},
    {"Win2000", Version(5, 0), kBare, "Windows 2000"},
    {"Win2000Server", Version(5, 0, kServer), kBare, "Windows 2000"},
    {"WinXP", Version(5, 1), kBare, "Windows XP"},
    {"WinXPServerType", Version(5, 1, kServer), kBare, "Windows XP"},
    {"Win98", Version(4, 10), kBare, "Windows 98"},
    {"Win98ServerType", Version(4, 10, kServer), kBare, "Windows 98"},
    // Unknown versions: old ones say so with their numbers, new ones have no name.
    {"NT4", Version(4, 0), kBare, "获取失败，请检查版本:4.0"},
    {"NT351", Version(3, 51, kServer), kBare, "获取失败，请检查版本:3.51"},
    {"Unknown53", Version(5, 3), kBare, "获取失败，请检查版本:5.3"},
    {"Unknown64", Version(6, 4), kBare, ""},
    {"Unknown70", Version(7, 0), kBare, ""},
    {"Unknown101", Version(10, 1), kBare, ""},
    {"Unknown110", Version(11, 0), kBare, ""},
    // 5.2: the first rule that holds names it.
    {"R2BeatsStorageSuite",
     Version52(kServer, VER_SUITE_STORAGE_SERVER | VER_SUITE_WH_SERVER, kAmd64, true), kBare,
     "Windows Server 2003 R2, "},
    {"StorageBeatsHomeServer", Version52(kServer, VER_SUITE_STORAGE_SERVER | VER_SUITE_WH_SERVER),
     kBare, "Windows Storage Server 2003"},
    {"HomeServerBeatsXPx64", Version52(kWorkstation, VER_SUITE_WH_SERVER, kAmd64), kBare,
     "Windows Home Server"},
    {"XPx64", Version52(kWorkstation, 0, kAmd64), kBare, "Windows XP Professional x64 Edition"},
    {"Workstation52OnX86", Version52(kWorkstation, 0), kBare, "Windows Server 2003, "},
    {"Server2003OnAmd64", Version52(kServer, 0, kAmd64), kBare, "Windows Server 2003, "},
    {"Version52HasNoEdition", Version52(kServer, VER_SUITE_ENTERPRISE), kEdition,
     "Windows Server 2003,  "},
    // Editions.
    {"Win2000Professional", Version(5, 0), kEdition, "Windows 2000 Professional"},
    {"Win2000DatacenterBeatsEnterprise",
     {.major = 5,
      .minor = 0,
      .productType = kServer,
      .suiteMask = VER_SUITE_DATACENTER | VER_SUITE_ENTERPRISE},
     kEdition,
     "Windows 2000 Datacenter Server"},
    {"Win2000Advanced",
     {.major = 5, .minor = 0, .productType = kServer, .suiteMask = VER_SUITE_ENTERPRISE},
     kEdition,
     "Windows 2000 Advanced Server"},
    {"Win2000ServerEdition", Version(5, 0, kServer), kEdition, "Windows 2000 Server"},
    {"XPHome",
     {.major = 5, .minor = 1, .productType = kWorkstation, .suiteMask = VER_SUITE_PERSONAL},
     kEdition,
     "Windows XP Home Edition"},
    {"XPProfessional", Version(5, 1), kEdition, "Windows XP Professional"},
    {"Win98HasNoEdition", Version(4, 10), kEdition, "Windows 98 "},
    {"Ultimate", WithProduct(6, 1, 1), kEdition, "Windows 7 Ultimate Edition"},
    {"HomeBasic", WithProduct(6, 0, 2), kEdition, "Windows Vista Home Basic Edition"},
    {"EnterpriseOld", WithProduct(6, 1, 4), kEdition, "Windows 7 Enterprise Edition"},
    {"Business", WithProduct(6, 0, 6), kEdition, "Windows Vista Business Edition"},
    {"EnterpriseServer", WithProduct(6, 1, 10), kEdition, "Windows 7 Enterprise Edition"},
    {"DatacenterCore", WithProduct(6, 1, 12), kEdition,
     "Windows 7 Datacenter Edition (core installation)"},
    {"Itanium", WithProduct(6, 1, 15), kEdition,
     "Windows 7 Enterprise Edition for Itanium-based Systems"},
    {"StorageEssentials", WithProduct(6, 1, 19), kEdition,
     "Windows 7 Windows Storage Server 2008 R2 Essentials"},
    {"SbsPremium", WithProduct(6, 1, 25), kEdition,
     "Windows 7 Small Business Server Premium Edition"},
    {"Professional", WithProduct(10, 0, 48), kEdition, "Windows 10 Professional"},
    {"UnlistedTypeKeepsTheBlank", WithProduct(10, 0, 101), kEdition, "Windows 10 "},
    {"TypeBetweenRowsIsUnlisted", WithProduct(10, 0, 24), kEdition, "Windows 10 "},
    {"NoProductInfo", WithProduct(10, 0, 0), kEdition, "Windows 10 "},
    // Architecture: this program is 64-bit, where IsWow64Process says false.
    {"Native64BitProcess", Process(true, false), kArchitecture, "Windows 7 x64"},
    {"Wow64Process", Process(false, true), kArchitecture, "Windows 7 x64"},
    {"32BitProcessOn32BitWindows", Process(false, false), kArchitecture, "Windows 7 x86"},
    // Service pack and build details.
    {"ServicePackFromVersionInfo", Details(6, 1, 7601, "Service Pack 1", "Service Pack 9"),
     kServicePack, "Windows 7 (Service Pack 1)"},
    {"ServicePackFromRegistry", Details(6, 1, 7601, "", "Service Pack 1"), kServicePack,
     "Windows 7 (Service Pack 1)"},
    {"ShortServicePackIsIgnored", Details(5, 1, 2600, "SP", "Service Pack 3"), kServicePack,
     "Windows XP"},
    {"ThreeByteServicePackIsUsed", Details(5, 1, 2600, "SP3"), kServicePack, "Windows XP (SP3)"},
    {"ShortRegistryServicePackIsIgnored", Details(5, 1, 2600, "", "S1"), kServicePack,
     "Windows XP"},
    {"NoServicePackNoDetails", Details(10, 0, 19045, ""), kServicePack, "Windows 10"},
    {"BuildAlone", Details(10, 0, 19045, "Service Pack 1"), kBuild, "Windows 10 (Build:19045)"},
    {"ServicePackAndBuild", Details(6, 1, 7601, "Service Pack 1"), kServicePackAndBuild,
     "Windows 7 (Service Pack 1,Build:7601)"},
    {"BuildWithoutServicePack", Details(6, 1, 7600, ""), kServicePackAndBuild,
     "Windows 7 (Build:7600)"},
    {"ZeroBuildFromRegistry", Details(10, 0, 0, "", "", "22631"), kBuild,
     "Windows 10 (Build:22631)"},
    {"ZeroBuildNoRegistry", Details(10, 0, 0, ""), kBuild, "Windows 10 (Build:)"},
    {"AllFlags32BitWin7Ultimate",
     {.major = 6,
      .minor = 1,
      .build = 7601,
      .productType = kWorkstation,
      .productInfoType = 1,
      .servicePack = "Service Pack 1"},
     kAll,
     "Windows 7 Ultimate Edition x86 (Service Pack 1,Build:7601)"},
};

class WindowsVersionFormat : public ::testing::TestWithParam<FormatCase> {};

// Passes the four flags through in order. In the detail rows a service pack shorter than 3
// characters is skipped, and version-info text wins over the registry's. A build of 0 takes the
// registry build, leaving "Build:" empty when that is empty too. Service pack and build share one
// pair of brackets, joined by a comma.
TEST_P(WindowsVersionFormat, GivesTheExpectedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatWindowsVersionText(c.inputs, c.flags.edition, c.flags.architecture,
                                       c.flags.servicePack, c.flags.build),
              c.expected);
}

// Each instance is named by its label, so labels must stay unique and hold only characters valid
// in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, WindowsVersionFormat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return Text(info.param.label); });

// Only the low 16 bits count, read as signed: 0xF0001DB1 gives 0x1DB1 = 7601, and 0x00018000 gives
// 0x8000, which is -32768 as a signed 16-bit value.
TEST(WindowsVersionBuildNumber, IsTheLowSixteenBitsSigned) {
    EXPECT_EQ(BuildNumberOf(0xF0001DB1ul), 7601);  // the kernel's free-build flags
    EXPECT_EQ(BuildNumberOf(7601), 7601);
    EXPECT_EQ(BuildNumberOf(0x00018000ul), -32768);
}

// The real call, under each Windows version Wine can be told to report. Wine reads the
// setting when a process starts, so the version is read by a copy of this program.
constexpr char kProbeFileVariable[] = "ORVA_WINDOWS_VERSION_PROBE_FILE";

// Run on demand only, by the test below, in the child process.
TEST(WindowsVersionProbe, DISABLED_WriteVersionText) {
    char file[MAX_PATH] = {};
    // GetEnvironmentVariableA returns 0 when the variable is absent, so a run outside the parent
    // fails here.
    ASSERT_NE(GetEnvironmentVariableA(kProbeFileVariable, file, MAX_PATH), 0u);
    // Start at -1, so numbers the call did not fill show up in the output.
    int major = -1;
    int minor = -1;
    const Text bare = GetWindowsVersionText(&major, &minor);
    // Null out-pointers, asking for the architecture and build parts that the third line of each
    // Wine case shows.
    const Text detailed = GetWindowsVersionText(nullptr, nullptr, false, true, false, true);
    // Three lines in this order: bare text, major.minor, detailed text, as the parent reads them.
    WriteFileText(file, bare + "\n" + std::to_string(major) + "." + std::to_string(minor) + "\n" +
                            detailed + "\n");
}

struct WineCase {
    const char* label;
    ReportedWindows windows;
    const char* bare;
    const char* numbers;
    const char* detailed;
};

void PrintTo(const WineCase& c, std::ostream* os) {
    *os << c.label;
}

class WindowsVersionUnderWine : public ::testing::TestWithParam<WineCase> {
  protected:
    TempDir dir;
};

TEST_P(WindowsVersionUnderWine, ReportsTheKernelVersion) {
    const WineCase& c = GetParam();
    // WineReportedVersion is keyed by this executable name, so each case gets its own name, and
    // the process id keeps concurrent runs apart.
    const Text exeName =
        "version_probe_" + Text(c.label) + "_" + std::to_string(GetCurrentProcessId()) + ".exe";
    const Text probe = CopyRunningProgram(dir.path(), exeName);
    ASSERT_FALSE(probe.empty());
    const Text resultFile = dir.File("version.txt");
    // Declared outside the block so the result outlives the version object.
    ProgramRun run;
    {
        // The object leaves scope as soon as RunProgram returns, so the reported version is set
        // only around the child run.
        WineReportedVersion version(exeName, c.windows);
        // Enables disabled tests only so that the filter can select the probe alone; the result
        // file path goes through the environment.
        run = RunProgram(probe,
                         "--gtest_also_run_disabled_tests "
                         "--gtest_filter=WindowsVersionProbe.DISABLED_WriteVersionText",
                         {{kProbeFileVariable, resultFile}});
    }
    // The child's output is shown when it did not finish or exited with a non-zero code.
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    std::istringstream lines(TextOf(ReadFileBytes(resultFile)));
    Text bare, numbers, detailed;
    // A missing line leaves its string empty, and the comparison below then fails.
    std::getline(lines, bare);
    std::getline(lines, numbers);
    std::getline(lines, detailed);
    EXPECT_EQ(bare, c.bare);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(detailed, c.detailed);
}

// The detailed text shows the architecture of this 64-bit program and the kernel's build.
const WineCase kWineCases[] = {
    {"Windows7", ReportedWindows::Windows7, "Windows 7", "6.1", "Windows 7 x64 (Build:7601)"},
    // GetVersionExA says 6.2 here; the kernel says 10.0.
    {"Windows10", ReportedWindows::Windows10, "Windows 10", "10.0", "Windows 10 x64 (Build:18362)"},
};

INSTANTIATE_TEST_SUITE_P(Modes, WindowsVersionUnderWine, ::testing::ValuesIn(kWineCases),
                         [](const auto& info) { return Text(info.param.label); });

}  // namespace

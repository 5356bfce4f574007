/*
 * Builds a readable Windows version line from a name, edition, architecture, service pack and
 * build. GatherWindowsVersionInputs collects raw facts into one WindowsVersionInputs:
 * GetVersionExA, system info, ntdll's version and product-type calls, a system metric and two
 * CurrentVersion registry values. FormatWindowsVersionText turns those inputs into text without
 * further system calls. GetWindowsVersionText runs both in order and also reports the major and
 * minor numbers.
 */
#include "wallpaper/windows_version.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace {

constexpr const char kCurrentVersionKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

struct VersionName {
    int major;
    int minor;
    const char* workstation;
    const char* server;
};

constexpr VersionName kVersionNames[] = {
    {10, 0, "Windows 10", "Windows Server 2016"},
    {6, 0, "Windows Vista", "Windows Server 2008"},
    {6, 1, "Windows 7", "Windows Server 2008 R2"},
    {6, 2, "Windows 8", "Windows Server 2012"},
    {6, 3, "Windows 8.1", "Windows Server 2012 R2"},
    {5, 0, "Windows 2000", "Windows 2000"},
    {5, 1, "Windows XP", "Windows XP"},
    {4, 10, "Windows 98", "Windows 98"},
};

struct ProductEdition {
    unsigned type;
    const char* edition;
};

// RtlGetProductInfo's PRODUCT_* values.
constexpr ProductEdition kProductEditions[] = {
    {1, "Ultimate Edition"},
    {2, "Home Basic Edition"},
    {3, "Home Premium Edition"},
    {4, "Enterprise Edition"},
    {6, "Business Edition"},
    {7, "Standard"},
    {8, "Datacenter Edition"},
    {9, "Small Business Server"},
    {10, "Enterprise Edition"},
    {11, "Starter Edition"},
    {12, "Datacenter Edition (core installation)"},
    {13, "Standard Edition (core installation)"},
    {14, "Enterprise Edition (core installation)"},
    {15, "Enterprise Edition for Itanium-based Systems"},
    {16, "Business N"},
    {17, "Web Server (full installation)"},
    {18, "HPC Edition"},
    {19, "Windows Storage Server 2008 R2 Essentials"},
    {20, "Storage Server Express"},
    {21, "Storage Server Standard"},
    {22, "Storage Server Workgroup"},
    {23, "Storage Server Enterprise"},
    {25, "Small Business Server Premium Edition"},
    {48, "Professional"},
};

// True only for VER_NT_WORKSTATION; domain controllers and servers both count as server.
bool IsWorkstation(const WindowsVersionInputs& in) {
    return in.productType == VER_NT_WORKSTATION;
}

bool HasSuite(const WindowsVersionInputs& in, unsigned suite) {
    return (in.suiteMask & suite) != 0;
}

// 5.2 covers several products; the first rule that holds names it. Two of the names
// keep the trailing ", " they have always been shown with.
Text Version52Name(const WindowsVersionInputs& in) {
    // R2 is tested first, so an R2 machine with the storage suite still reports Server 2003 R2.
    if (in.isServerR2)
        return "Windows Server 2003 R2, ";
    if (HasSuite(in, VER_SUITE_STORAGE_SERVER))
        return "Windows Storage Server 2003";
    if (HasSuite(in, VER_SUITE_WH_SERVER))
        return "Windows Home Server";
    // A 5.2 workstation on x86 falls through to the Server 2003 name.
    if (IsWorkstation(in) && in.processorArchitecture == PROCESSOR_ARCHITECTURE_AMD64)
        return "Windows XP Professional x64 Edition";
    return "Windows Server 2003, ";
}

Text NameOf(const WindowsVersionInputs& in) {
    if (in.major == 5 && in.minor == 2)
        return Version52Name(in);
    // The first exact match wins; for example, 6.1 with a server product type gives Windows Server
    // 2008 R2.
    for (const VersionName& row : kVersionNames) {
        if (row.major == in.major && row.minor == in.minor)
            return IsWorkstation(in) ? row.workstation : row.server;
    }
    // Unknown old versions say so with their numbers; unknown new ones have no name.
    if (in.major < 6)
        return "获取失败，请检查版本:" + std::to_string(in.major) + "." + std::to_string(in.minor);
    return {};
}

// Any workstation is Professional; for servers, Datacenter outranks Enterprise when both suite
// bits are set.
Text Windows2000Edition(const WindowsVersionInputs& in) {
    if (IsWorkstation(in))
        return "Professional";
    if (HasSuite(in, VER_SUITE_DATACENTER))
        return "Datacenter Server";
    if (HasSuite(in, VER_SUITE_ENTERPRISE))
        return "Advanced Server";
    return "Server";
}

// 0, which ReadProductInfoType returns on failure, is not in the table, so a failed lookup adds no
// edition.
Text ProductEditionOf(unsigned type) {
    for (const ProductEdition& row : kProductEditions) {
        if (row.type == type)
            return row.edition;
    }
    return {};
}

// Versions 5.2 and below 5 get no edition; 6 and above go through the product type.
Text EditionOf(const WindowsVersionInputs& in) {
    if (in.major == 5 && in.minor == 0)
        return Windows2000Edition(in);
    if (in.major == 5 && in.minor == 1)
        return HasSuite(in, VER_SUITE_PERSONAL) ? "Home Edition" : "Professional";
    if (in.major >= 6)
        return ProductEditionOf(in.productInfoType);
    return {};
}

Text ServicePackOf(const WindowsVersionInputs& in) {
    // GetVersionExA's text wins; the registry's CSDVersion fills in only when it is empty.
    const Text& servicePack = in.servicePack.empty() ? in.registryServicePack : in.servicePack;
    // Two characters or fewer count as no service pack, so "SP" alone is dropped and "Service Pack
    // 1" is kept.
    return servicePack.size() > 2 ? servicePack : Text();
}

Text BuildOf(const WindowsVersionInputs& in) {
    // A zero build falls back to the registry's CurrentBuild text.
    return in.build != 0 ? std::to_string(in.build) : in.registryBuild;
}

Text DetailsOf(const WindowsVersionInputs& in, bool includeServicePack, bool includeBuild) {
    // For example, "Service Pack 1" with build 7601 gives "Service Pack 1,Build:7601"; without a
    // service pack it gives "Build:7601".
    Text details = includeServicePack ? ServicePackOf(in) : Text();
    if (includeBuild)
        details.append(details.empty() ? "Build:" : ",Build:").append(BuildOf(in));
    return details;
}

// An empty text when the value is missing or not a string. RegGetValueA, unlike
// RegQueryValueExA, always ends the string with a NUL.
Text ReadCurrentVersionValue(const char* name) {
    // The first call only asks for the size in bytes, terminating NUL included; a zero size counts
    // as missing.
    DWORD size = 0;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, kCurrentVersionKey, name, RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS ||
        size == 0)
        return {};
    Text value(size, '\0');
    if (RegGetValueA(HKEY_LOCAL_MACHINE, kCurrentVersionKey, name, RRF_RT_REG_SZ, nullptr,
                     value.data(), &size) != ERROR_SUCCESS)
        return {};
    return Text(value.c_str());  // the size counted the terminating NUL
}

template <typename Function>
Function NtdllFunction(const char* name) {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(ntdll, name)))
                 : nullptr;
}

// GetVersionExA answers with the version the program is made compatible with (6.2 on
// Windows 10 for a program without a manifest); the kernel tells the real one.
void ReadKernelVersion(WindowsVersionInputs& in) {
    using GetNtVersionNumbers = void(WINAPI*)(DWORD*, DWORD*, DWORD*);
    const auto getNumbers = NtdllFunction<GetNtVersionNumbers>("RtlGetNtVersionNumbers");
    if (!getNumbers)
        return;  // keep GetVersionExA's numbers
    DWORD major = 0, minor = 0, build = 0;
    getNumbers(&major, &minor, &build);
    in.major = static_cast<int>(major);
    in.minor = static_cast<int>(minor);
    in.build = BuildNumberOf(build);
}

// Returns 0 when the export is missing or the call fails; the two zeros passed are the service
// pack's major and minor numbers.
unsigned ReadProductInfoType(int major, int minor) {
    using GetProductInfo = BOOLEAN(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD*);
    const auto getProductInfo = NtdllFunction<GetProductInfo>("RtlGetProductInfo");
    DWORD type = 0;
    if (!getProductInfo || !getProductInfo(major, minor, 0, 0, &type))
        return 0;
    return type;
}

// The && makes a failed call count as not WOW64, the same as a native process.
bool IsWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

// Keeps only the low 16 bits, read as signed; for example, 0x00011DB0 gives 7600.
int BuildNumberOf(unsigned long kernelBuild) {
    return static_cast<std::int16_t>(kernelBuild & 0xFFFF);
}

// Fills a local copy and assigns it only at the end, so `inputs` is untouched when GetVersionExA
// fails.
bool GatherWindowsVersionInputs(WindowsVersionInputs& inputs) {
    OSVERSIONINFOEXA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return false;
    WindowsVersionInputs in;
    in.major = static_cast<int>(info.dwMajorVersion);
    in.minor = static_cast<int>(info.dwMinorVersion);
    in.build = BuildNumberOf(info.dwBuildNumber);
    in.productType = info.wProductType;
    in.suiteMask = info.wSuiteMask;
    in.servicePack = info.szCSDVersion;
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    in.processorArchitecture = system.wProcessorArchitecture;
    in.isWow64 = IsWow64();
    in.is64BitProcess = sizeof(void*) == 8;
    // This must come before ReadProductInfoType, which takes the kernel's numbers.
    ReadKernelVersion(in);
    in.isServerR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    in.productInfoType = ReadProductInfoType(in.major, in.minor);
    in.registryServicePack = ReadCurrentVersionValue("CSDVersion");
    in.registryBuild = ReadCurrentVersionValue("CurrentBuild");
    inputs = in;
    return true;
}

// For example, a Windows 7 workstation with type 48, a 64-bit process, "Service Pack 1" and build
// 7601, with every flag on, gives "Windows 7 Professional x64 (Service Pack 1,Build:7601)".
Text FormatWindowsVersionText(const WindowsVersionInputs& in, bool includeEdition,
                              bool includeArchitecture, bool includeServicePack,
                              bool includeBuild) {
    Text text = NameOf(in);
    if (includeEdition)
        text.append(" ").append(EditionOf(in));  // the blank stays even without an edition
    // IsWow64Process is false for a native 64-bit process, so it alone would call
    // this 64-bit program x86.
    if (includeArchitecture)
        text += in.is64BitProcess || in.isWow64 ? " x64" : " x86";
    const Text details = DetailsOf(in, includeServicePack, includeBuild);
    if (!details.empty())
        text.append(" (").append(details).append(")");
    return text;
}

// On failure this returns empty and leaves *major and *minor untouched; either pointer may be
// null.
Text GetWindowsVersionText(int* major, int* minor, bool includeEdition, bool includeArchitecture,
                           bool includeServicePack, bool includeBuild) {
    WindowsVersionInputs inputs;
    if (!GatherWindowsVersionInputs(inputs))
        return {};
    if (major)
        *major = inputs.major;
    if (minor)
        *minor = inputs.minor;
    return FormatWindowsVersionText(inputs, includeEdition, includeArchitecture, includeServicePack,
                                    includeBuild);
}

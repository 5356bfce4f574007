#pragma once
// The running Windows version as a display text ("Windows 7", "Windows 10", ...).
// The wallpaper start-up compares the bare text with "Windows 7" to choose where the
// video window goes, so the bare name of each version is exact.
#include "platform/text_types.h"

// Everything the text is made from, gathered from the system by
// GatherWindowsVersionInputs and turned into text by FormatWindowsVersionText.
struct WindowsVersionInputs {
    // The kernel's numbers, not the compatibility version a program without a
    // manifest is told (Windows 10 reports 6.2 to such programs).
    int major = 0;
    int minor = 0;
    int build = 0;                  // low 16 bits of the kernel's build value, signed
    int productType = 0;            // VER_NT_WORKSTATION, VER_NT_SERVER, ...
    unsigned suiteMask = 0;         // VER_SUITE_* bits
    int processorArchitecture = 0;  // PROCESSOR_ARCHITECTURE_*
    bool isServerR2 = false;        // GetSystemMetrics(SM_SERVERR2) != 0
    unsigned productInfoType = 0;   // RtlGetProductInfo's PRODUCT_* value, 0 if none
    bool isWow64 = false;           // a 32-bit process on 64-bit Windows
    bool is64BitProcess = false;
    Text servicePack = {};          // szCSDVersion of GetVersionExA
    Text registryServicePack = {};  // "CSDVersion" of the NT CurrentVersion key
    Text registryBuild = {};        // "CurrentBuild" of the NT CurrentVersion key
};

// The build number in the kernel's build value: its low 16 bits, as a signed number
// (the high bits mark checked or free builds).
int BuildNumberOf(unsigned long kernelBuild);

// False when GetVersionExA fails; then `inputs` is left as it was.
bool GatherWindowsVersionInputs(WindowsVersionInputs& inputs);

Text FormatWindowsVersionText(const WindowsVersionInputs& inputs, bool includeEdition,
                              bool includeArchitecture, bool includeServicePack, bool includeBuild);

// The version text of the running system; `major` and `minor` receive the kernel's
// numbers. Empty text, and the out-parameters untouched, when the version cannot be read.
Text GetWindowsVersionText(int* major = nullptr, int* minor = nullptr, bool includeEdition = false,
                           bool includeArchitecture = false, bool includeServicePack = false,
                           bool includeBuild = false);

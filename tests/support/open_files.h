#pragma once
// Which files another process of this Wine session holds open, seen through the
// host's /proc (drive Z:): Wine shows a process's Windows command line there, and
// its open files under fd\. Windows itself has no such view; the tests that use it
// run under Wine only.
#include "platform/text_types.h"

// The host's /proc folder of the process started from `exe` ("Z:\proc\1234"), or
// the empty text when none is found.
Text HostProcessFolder(const Text& exe);

// Whether the process of `hostFolder` has `file` open (the same file, whatever
// path it used).
bool HasFileOpen(const Text& hostFolder, const Text& file);

// How many files the process of `hostFolder` holds open; -1 when the folder cannot be
// read (the process is gone, or none was found).
int OpenFileCount(const Text& hostFolder);

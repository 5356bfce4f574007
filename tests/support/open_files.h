#pragma once
// What the host's /proc (drive Z:) tells of another process of this Wine session:
// Wine shows a process's Windows command line there, its open files under fd\ and
// its processor time in stat. Windows itself has no such view; the tests that use it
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

// The processor time (user and kernel, all threads) the process of `hostFolder` has
// used so far, in seconds; negative when it cannot be read.
double ProcessorSeconds(const Text& hostFolder);

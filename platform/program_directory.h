#pragma once
#include "platform/text_types.h"

// The running executable's folder without a trailing backslash. Every file the
// program reads or writes lies here, never in the working directory.
Text ProgramDirectory();

// Tests point the program's files at a folder of their own; empty text restores
// the executable's folder.
void OverrideProgramDirectory(const Text& directory);

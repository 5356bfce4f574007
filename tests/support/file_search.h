#pragma once
// The files and folders a FindFirstFile pattern names, the way the tests walk folders
// (a thumbnail folder, a process's open files under /proc, a tree to copy or remove).
#include <windows.h>

#include <functional>

#include "platform/text_types.h"

// Calls `visit` for every match of `pattern` ("C:\dir\*.jpg"), "." and ".." left out.
void ForEachFile(const Text& pattern, const std::function<void(const WIN32_FIND_DATAA&)>& visit);
// The number of matches of `pattern`.
int CountFiles(const Text& pattern);

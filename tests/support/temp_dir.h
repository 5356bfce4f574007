#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes away: tests that write files work only in one of these.
#include "platform/text_types.h"

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const Text& path() const { return path_; }
    Text File(const Text& name) const { return path_ + "\\" + name; }

  private:
    Text path_;
};

ByteBuffer ReadFileBytes(const Text& path);  // empty when missing
void WriteFileBytes(const Text& path, const ByteBuffer& bytes);
void WriteFileText(const Text& path, const Text& text);

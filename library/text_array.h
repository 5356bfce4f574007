#pragma once
// A growable array of texts numbered from 1, the way the program counts library
// entries. Reading a position outside 1 .. size() gives the empty text, so a
// stale index can never read past the store.
#include <utility>
#include <vector>

#include "platform/text_types.h"

class TextArray {
  public:
    const Text& operator[](int position) const {
        static const Text none;
        return position >= 1 && position <= size() ? texts_[position - 1] : none;
    }
    int size() const { return static_cast<int>(texts_.size()); }
    void push_back(Text text) { texts_.push_back(std::move(text)); }
    void clear() { texts_.clear(); }

  private:
    std::vector<Text> texts_;
};

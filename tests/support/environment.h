#pragma once
// Environment variables set for the life of an object, for the programs a test starts
// (a child inherits them); the old values come back afterwards.
#include <optional>
#include <utility>
#include <vector>

#include "platform/text_types.h"

using EnvironmentValues = std::vector<std::pair<Text, Text>>;

class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const EnvironmentValues& values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::vector<std::pair<Text, std::optional<Text>>> saved_;
};

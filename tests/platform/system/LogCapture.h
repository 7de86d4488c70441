/*
 * Installs a sink that gathers lines under a lock, and clears it on destruction without restoring
 * an earlier one, so captures must not overlap.
 */
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

// Collects the log's warnings and errors while it lives.
class LogCapture {
 public:
  LogCapture() {
    Log::setSink([this](Log::Level level, const std::string& line) {
      if (level < Log::Level::Warning) return;
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~LogCapture() { Log::setSink(nullptr); }

  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Takes no lock itself: lines() does, and std::mutex is not recursive.
  std::string joined() {
    std::string all;
    for (const std::string& line : lines()) all += line + "\n";
    return all;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

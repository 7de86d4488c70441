#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/epub/data/engine/SZEbookReader.h"
#include "tests/app/epub/data/engine/EngineTestFonts.h"

// What the engine's tests share: a log of progress codes that a test can wait on,
// and an engine set up with the test fonts.
namespace epub_pagination_test {

class ProgressLog {
 public:
  static void callback(void* context, const char* text, int code) {
    static_cast<ProgressLog*>(context)->add(code, text != nullptr ? text : "");
  }

  // Waits until `code` has arrived (at most a minute).
  bool waitFor(int code) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return containsLocked(code); });
  }
  // Waits until the pass has ended, with code 1 (the book paginated) or -1 (its error
  // report), at most a minute: true for 1.
  bool waitForEnd() {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return containsLocked(1) || containsLocked(-1); });
    return containsLocked(1) && !containsLocked(-1);
  }
  // Called on the pagination thread the first time `code` arrives.
  void onCode(int code, std::function<void()> hook) {
    std::lock_guard lock(m_mutex);
    m_hooks[code] = std::move(hook);
  }
  std::vector<int> codes() const {
    std::lock_guard lock(m_mutex);
    std::vector<int> out;
    for (const auto& entry : m_entries) out.push_back(entry.first);
    return out;
  }
  std::string textOf(int code) const {
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries) {
      if (entry.first == code) return entry.second;
    }
    return std::string();
  }
  bool contains(int code) const {
    std::lock_guard lock(m_mutex);
    return containsLocked(code);
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
  }

 private:
  void add(int code, std::string text) {
    std::function<void()> hook;
    {
      std::lock_guard lock(m_mutex);
      m_entries.emplace_back(code, std::move(text));
      const auto found = m_hooks.find(code);
      if (found != m_hooks.end()) {
        hook = std::move(found->second);
        m_hooks.erase(found);
      }
    }
    if (hook) hook();
    m_changed.notify_all();
  }
  bool containsLocked(int code) const {
    for (const auto& entry : m_entries) {
      if (entry.first == code) return true;
    }
    return false;
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::pair<int, std::string>> m_entries;
  std::map<int, std::function<void()>> m_hooks;
};

// Fonts "simhei" (Noto CJK) and "times" (DejaVu Sans), the page size, the log.
inline void setUpEngine(SZEbookReader& engine, ProgressLog& log, int width, int height) {
  engine.SetFont("simhei", epub_test_fonts::kChineseFont, true);
  engine.SetFont("times", epub_test_fonts::kLatinFont, false);
  engine.Init(width, height, 0);
  engine.Pass().SetProgressCallback(&ProgressLog::callback, &log);
}

}  // namespace epub_pagination_test

#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

class epubParserDelegate;

// The engine's pagination progress as one bridge sees it: the engine's callback
// stores each code (for the waits, and mirrored for callers), passes codes 1, 3, 4
// and 5 with their text to the delegate on the pagination thread, and wakes whoever
// waits for the pass to get far enough to show a page (the first non-zero code).
class PaginationProgress {
 public:
  // The engine's progress callback; `context` is the progress it reports to.
  static void DoConverCallback(void* context, const char* text, int code);
  // Hands a code and its text to the delegate, if one is set.
  void cal_done(int code, const std::string& message);

  // Forgets the last code, so the next wait lasts until a new one comes.
  void reset();
  // Blocks until a non-zero code has come since the last reset.
  void waitForPagination();
  // The last code since the last reset (0: none).
  int lastCode() const { return m_pageState.load(); }

  int m_epub_status() const { return m_status.load(); }
  void clearStatus() { m_status = 0; }
  void setDelegate(epubParserDelegate* delegate) { m_delegate.store(delegate); }
  epubParserDelegate* delegate() const { return m_delegate.load(); }

 private:
  std::atomic<int> m_pageState{0};  // the last progress code, for the waits
  std::atomic<int> m_status{0};
  std::mutex m_waitMutex;
  std::condition_variable m_waitChanged;
  std::atomic<epubParserDelegate*> m_delegate{nullptr};
};

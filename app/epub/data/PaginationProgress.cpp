/*
 * Connects the thread that reports pagination codes with those that wait for one: call reset,
 * start a pass, then waitForPagination.
 */
#include "app/epub/data/PaginationProgress.h"

#include <cstdio>

#include "app/epub/data/ePubParser.h"

void PaginationProgress::DoConverCallback(void* context, const char* text, int code) {
  if (context == nullptr) return;
  auto* progress = static_cast<PaginationProgress*>(context);
  {
    // Storing under the lock keeps a waiter from missing the wake-up between its test and its
    // sleep.
    std::lock_guard lock(progress->m_waitMutex);
    progress->m_pageState = code;
    progress->m_status = code;
  }
  progress->m_waitChanged.notify_all();
  // Runs after the lock is released, so a delegate may call reset.
  if (code == 1 || code == 3 || code == 4 || code == 5) progress->cal_done(code, text != nullptr ? text : "");
}

void PaginationProgress::cal_done(int code, const std::string& message) {
  if (epubParserDelegate* receiver = m_delegate.load()) receiver->cal_pages_done(code, message);
}

void PaginationProgress::reset() {
  std::lock_guard lock(m_waitMutex);
  m_pageState = 0;
}

void PaginationProgress::waitForPagination() {
  std::fputs("wait\n", stderr);
  std::unique_lock lock(m_waitMutex);
  m_waitChanged.wait(lock, [&] { return m_pageState.load() != 0; });
}

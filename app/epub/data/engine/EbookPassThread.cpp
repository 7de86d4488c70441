/*
 * Runs one pagination pass on its thread and lets another thread stop it. Idle and drawing flags
 * share one mutex and condition variable.
 */
#include "app/epub/data/engine/EbookPassThread.h"

#include <cstdio>

EbookPassThread::Drawing::Drawing(EbookPassThread& thread) : m_thread(thread) {
  std::lock_guard lock(m_thread.m_idleMutex);
  m_thread.m_drawing = true;
}

EbookPassThread::Drawing::~Drawing() {
  {
    std::lock_guard lock(m_thread.m_idleMutex);
    m_thread.m_drawing = false;
  }
  m_thread.m_idleChanged.notify_all();
}

void EbookPassThread::Report(int code, const char* text) const {
  if (m_callback != nullptr) m_callback(m_callbackContext, text, code);
}

void EbookPassThread::Start(std::function<void()> pass) {
  {
    // Cleared before the thread starts, so a StopAndWait called straight after cannot take the new
    // pass for ended.
    std::lock_guard lock(m_idleMutex);
    m_threadIdle = false;
  }
  const auto passEnded = [this] {
    {
      std::lock_guard lock(m_idleMutex);
      m_threadIdle = true;
    }
    m_idleChanged.notify_all();
  };
  const bool started = m_pass.start([pass = std::move(pass), passEnded] {
    pass();
    std::fputs("epub: pagination pass ended\n", stderr);
    passEnded();
  });
  // With no thread to report the end, StopAndWait would otherwise wait forever.
  if (!started) passEnded();
}

void EbookPassThread::StopAndWait(bool alsoDrawing) {
  m_stop = true;
  {
    std::unique_lock lock(m_idleMutex);
    // Waiting for drawing inside a live Drawing's own scope would deadlock.
    m_idleChanged.wait(lock, [&] { return m_threadIdle && (!alsoDrawing || !m_drawing); });
  }
  m_pass.waitAll();
}

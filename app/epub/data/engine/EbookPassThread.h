#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/core/ThreadGroup.h"

// The engine's pagination thread: one pass at a time, its stop switches, whether
// a page is being drawn on the caller's thread (a new layout waits for that too),
// and the progress callback the pass reports through (on the pass's thread).
class EbookPassThread {
 public:
  using ProgressCallback = void (*)(void* context, const char* text, int code);

  // Marks a page being drawn while it lives.
  class Drawing {
   public:
    explicit Drawing(EbookPassThread& thread);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

   private:
    EbookPassThread& m_thread;
  };

  void SetProgressCallback(ProgressCallback callback, void* context) {
    m_callback = callback;
    m_callbackContext = context;
  }
  void Report(int code, const char* text) const;

  // Runs `pass` on the thread (after the one before has ended).
  void Start(std::function<void()> pass);
  // Sets the stop switch and waits until the pass has ended and, with
  // `alsoDrawing`, no page is being drawn.
  void StopAndWait(bool alsoDrawing);
  // The stop switch a pass ends at; a stop asked for by the caller is also
  // reported (code 4).
  bool StopSet() const { return m_stop.load(); }
  void SetStop(bool on) { m_stop = on; }
  void RequestStop() {
    m_stopRequested = true;
    m_stop = true;
  }
  bool StopRequested() const { return m_stopRequested.load(); }
  void ClearStops() {
    m_stopRequested = false;
    m_stop = false;
  }

 private:
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_stopRequested{false};
  std::mutex m_idleMutex;
  std::condition_variable m_idleChanged;
  bool m_threadIdle = true;  // guarded by m_idleMutex
  bool m_drawing = false;    // guarded by m_idleMutex
  ProgressCallback m_callback = nullptr;
  void* m_callbackContext = nullptr;
  ThreadGroup m_pass;  // the pass: one at a time, waited for by StopAndWait
};

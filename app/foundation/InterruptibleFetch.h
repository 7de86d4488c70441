#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class Asyhttp_request;

// The fetch of a parser of the older path, which another thread may abandon: it
// remembers the running blocking fetch so that interrupt() can quit it, and keeps
// the interruption flag the parser's readers test.
class InterruptibleFetch {
 public:
  InterruptibleFetch();
  ~InterruptibleFetch();
  InterruptibleFetch(const InterruptibleFetch&) = delete;
  InterruptibleFetch& operator=(const InterruptibleFetch&) = delete;

  // Forgets any fetch and clears the interruption (the start of a parse).
  void reset();
  // Marks the parse abandoned and quits the running fetch; any thread.
  void interrupt();
  bool interrupted() const { return m_interrupted.load(); }
  const std::atomic<bool>& interruptionFlag() const { return m_interrupted; }

  // One blocking fetch of url that interrupt() can quit.
  std::shared_ptr<Asyhttp_request> fetch(const std::string& url, double timeOutSeconds,
                                         bool useSharedCookies = true);

 private:
  std::atomic<bool> m_interrupted{false};
  std::mutex m_mutex;
  std::shared_ptr<Asyhttp_request> m_request;  // the running fetch
};

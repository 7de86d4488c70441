#pragma once

#include <atomic>

// The lookup of a scanned code while it runs on the shared workers: the scanner
// holds it, and a lookup cancelled or let go has its answer dropped on the main
// queue. The worker marks it finished before its answer is queued.
class BookScanLookup {
 public:
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_.load(); }
  void finish() { finished_ = true; }
  bool isFinished() const { return finished_.load(); }

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
};

/*
 * Polls a file's size until it settles; the timer's closure owns the watcher, which holds the
 * timer only weakly.
 */
#include "app/shelf/data/lists/fileObserver.h"

#include <filesystem>
#include <system_error>

#include "platform/core/DispatchQueue.h"
#include "platform/core/NSTimer.h"

fileObserver::~fileObserver() {
  if (auto timer = runLoopTimer_.lock()) timer->invalidate();
}

void fileObserver::startObserver(const std::string& path) {
  filePath_ = path;
  fileSize_ = -1;
  DispatchQueue::main().sync([self = shared_from_this()] { self->initTimer(); });
}

void fileObserver::initTimer() {
  if (!runLoopTimer_.expired()) return;
  runLoopTimer_ = NSTimer::scheduledTimerWithTimeInterval(
      kPollInterval, true, [self = shared_from_this()](NSTimer&) { self->timerFired(); });
}

void fileObserver::timerFired() {
  std::error_code error;
  const auto size = std::filesystem::file_size(filePath_, error);
  const int64_t now = error ? 0 : static_cast<int64_t>(size);
  // Sizes 0, 0, 500, 500 report on the fourth poll; an unreadable file counts as 0 and never
  // reports.
  if (now >= 1 && now == fileSize_) {
    // Stopping the timer may release the last other reference to this watcher, which the delegate
    // call still needs.
    auto keepAlive = shared_from_this();
    if (auto timer = runLoopTimer_.lock()) timer->invalidate();
    runLoopTimer_.reset();
    if (auto listener = delegate_.lock()) listener->fileDidTranslation(filePath_);
    return;
  }
  fileSize_ = now;
}

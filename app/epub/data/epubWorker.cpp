#include "app/epub/data/epubWorker.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

void epubRunOffMain(std::function<void()> work, DispatchQueue* queue) {
  // The work comes back as the answer, so it ends, with every screen and page it holds,
  // on the main thread.
  MainQueueReply::run(
      queue ? *queue : DispatchQueue::global(),
      [work = std::move(work)]() mutable {
        work();
        return std::move(work);
      },
      [](std::function<void()> done) { (void)done; });
}

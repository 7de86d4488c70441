#include "app/epub/data/epubWorker.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"

void epubRunOffMain(std::function<void()> work, DispatchQueue* queue) {
  DispatchQueue& target = queue ? *queue : DispatchQueue::global();
  target.async([work = std::move(work)]() mutable {
    work();
    RunLoop::main().post([done = std::move(work)] { (void)done; });
  });
}

#include "platform/kits/chat/internal/DelegateHub.h"

#include <algorithm>

namespace chat_detail {

void DelegateHub::add(std::weak_ptr<IChatManagerDelegate> delegate, std::optional<DispatchQueue> queue) {
  const auto alive = delegate.lock();
  if (!alive) return;
  std::lock_guard lock(mutex_);
  for (const Entry& entry : entries_)
    if (entry.identity == alive.get() && !entry.delegate.expired()) return;
  entries_.push_back({std::move(delegate), alive.get(), std::move(queue)});
}

void DelegateHub::remove(const IChatManagerDelegate* delegate) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [delegate](const Entry& entry) {
    return entry.identity == delegate || entry.delegate.expired();
  });
}

void DelegateHub::notify(std::function<void(IChatManagerDelegate&)> call) {
  std::vector<Entry> entries;
  {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [](const Entry& entry) { return entry.delegate.expired(); });
    entries = entries_;
  }
  auto shared = std::make_shared<std::function<void(IChatManagerDelegate&)>>(std::move(call));
  // Delegates on the main queue are called in one task, in the order they were added.
  std::vector<std::weak_ptr<IChatManagerDelegate>> onMain;
  for (Entry& entry : entries) {
    if (!entry.queue) {
      onMain.push_back(entry.delegate);
      continue;
    }
    entry.queue->async([delegate = entry.delegate, shared] {
      if (const auto alive = delegate.lock()) (*shared)(*alive);
    });
  }
  if (onMain.empty()) return;
  DispatchQueue::main().async([onMain = std::move(onMain), shared] {
    for (const auto& delegate : onMain)
      if (const auto alive = delegate.lock()) (*shared)(*alive);
  });
}

void deliverOn(DispatchQueue* queue, std::function<void()> task) {
  if (queue)
    queue->async(std::move(task));
  else
    DispatchQueue::main().async(std::move(task));
}

}  // namespace chat_detail

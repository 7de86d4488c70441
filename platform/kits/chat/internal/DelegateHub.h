#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/kits/chat/IChatManagerDelegate.h"

namespace chat_detail {

// The chat manager's delegates, held weakly, each with the queue it is called
// on (the main queue unless it gave one). Any thread may add, remove or notify;
// a call reaches every delegate alive when it runs.
class DelegateHub {
 public:
  void add(std::weak_ptr<IChatManagerDelegate> delegate, std::optional<DispatchQueue> queue);
  void remove(const IChatManagerDelegate* delegate);
  void notify(std::function<void(IChatManagerDelegate&)> call);

 private:
  struct Entry {
    std::weak_ptr<IChatManagerDelegate> delegate;
    const IChatManagerDelegate* identity = nullptr;
    std::optional<DispatchQueue> queue;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

// Runs a completion on the given queue, or on the main queue.
void deliverOn(DispatchQueue* queue, std::function<void()> task);

}  // namespace chat_detail

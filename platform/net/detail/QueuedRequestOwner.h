#pragma once

class QueuedRequest;

namespace net_detail {

// What a request queue hears from the requests it holds, on the main queue.
class QueuedRequestOwner {
 public:
  virtual void requestProgressed(QueuedRequest& request) = 0;
  // After the request's delegate heard of the end, or silently after
  // clearDelegatesAndCancel.
  virtual void requestEnded(QueuedRequest& request) = 0;

 protected:
  ~QueuedRequestOwner() = default;
};

}  // namespace net_detail

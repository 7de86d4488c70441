#pragma once

#include <memory>

class UIViewController;

// What the screen that lays the share sheet over itself (its host) does for it.
// Every operation does nothing unless the host overrides it; the sheet stays open
// after a failure unless the host says it closes then.
class ShareListViewDelegate {
 public:
  virtual ~ShareListViewDelegate() = default;
  virtual void triggerShareListQuiteEvent() {}
  // Whether the host closes the sheet after a failure.
  virtual bool closesShareListWhenShareFailed() const { return false; }
  virtual void triggerShareListQuiteEventWhenShareFailed() {}
  virtual void pushShareComponentViewController(std::shared_ptr<UIViewController>) {}
  virtual void popShareComponentViewController() {}
  virtual void presentShareComponentViewController(std::shared_ptr<UIViewController>) {}
  virtual void dismissShareComponentViewController() {}
};

/*
 * Finds the application's delegate as the root's host, picks the window for hints, and counts
 * background work through tokens that raise the count while they live.
 */
#include "app/shell/root/RootTabbarHost.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace root_tabbar_host_detail {

// Counts one piece of background work while it lives.
class BackgroundWork {
 public:
  explicit BackgroundWork(std::atomic<int>& count) : count_(count) { ++count_; }
  ~BackgroundWork() { --count_; }
  // A copy would lower the count twice after raising it once.
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

 private:
  std::atomic<int>& count_;
};

}  // namespace root_tabbar_host_detail

std::atomic<int> RootTabbarHost::pendingBackgroundWork_{0};

std::shared_ptr<RootTabbarHost> RootTabbarHost::current() {
  return std::dynamic_pointer_cast<RootTabbarHost>(UIApplication::sharedApplication().delegate());
}

std::shared_ptr<void> RootTabbarHost::backgroundWork() {
  // Copies of the returned pointer share one token, so the count falls once, when the last copy
  // goes.
  return std::make_shared<root_tabbar_host_detail::BackgroundWork>(pendingBackgroundWork_);
}

UIWindow* RootTabbarHost::keyOrFirstWindow() {
  UIApplication& application = UIApplication::sharedApplication();
  if (UIWindow* key = application.keyWindow()) return key;
  return application.windows().empty() ? nullptr : application.windows().front().get();
}

#pragma once

#include <memory>

#include "app/webapp/FunctionDispatcher.h"

class UIViewController;

// What the home tab lends its dispatcher.
using HomeFunctionDispatcherHost = FunctionDispatcherHost;

// The home tab's copy of the function dispatcher: the host's table of function
// links, plus the subscriptions ("vesk://webapp_ziliao") and the address book
// ("vesk://webapp_tongxunlu") as native screens; the library page is one kept
// screen. Main thread.
class HomeFunctionDispatcher : public FunctionDispatcher {
 public:
  explicit HomeFunctionDispatcher(std::weak_ptr<HomeFunctionDispatcherHost> host);

  const std::shared_ptr<UIViewController>& subscribedResViewController() const { return subscribedRes_; }

 private:
  void showZiLiaoComponent();

  std::shared_ptr<UIViewController> subscribedRes_;
};

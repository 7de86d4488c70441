// The home page's subscription commands: opening a resource natively, asking
// whether it is subscribed, subscribing it into a folder and removing it (the
// core the web-app host shares, ResSubscriptionCommands), the markets and another
// user's subscriptions.

#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/screens/ResSubscriptionCommands.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/data/records/MySubscribeMarketRequest.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UINavigationController.h"

// --- the subscription commands, on the core the web-app host shares ---

ResSubscriptionCommands& MyHomepageViewController::resCommands() {
  if (!resCommands_)
    resCommands_ = ResSubscriptionCommands::create(std::static_pointer_cast<ResSubscriptionCommandsHost>(self()));
  return *resCommands_;
}

void MyHomepageViewController::openSubscribedResource(const std::shared_ptr<QMResInfo>& resource,
                                                      const std::shared_ptr<ResControlInfo>& control) {
  dispatcher_->functionItemSelectedWithDataInfo(resource, control);
}

// --- markets and another user's subscriptions ---

void MyHomepageViewController::toggleSubscribeMarketWithUserInfor(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const MySubscribeMarketRequest request = MySubscribeMarketRequest::fromJson(userInfo);
  if (auto* nav = navigationController()) nav->pushViewController(ScreenMakers::make(request), true);
}

void MyHomepageViewController::openUserResWithUserInfo(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const Json* user = DictionaryValues::present(userInfo, "userInfo");
  if (!user || !user->is_object()) return;
  std::string name = DictionaryValues::text(*user, "realName");
  if (name.empty()) name = DictionaryValues::text(*user, "nickName");
  customPushStyleShowViewController(
      ScreenMakers::make(UserSubscribedResRequest{name, DictionaryValues::text(*user, "uid")}),
      true);
}

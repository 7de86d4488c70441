// The home page's subscription commands: opening a resource natively, asking
// whether it is subscribed, subscribing it into a folder and removing it (the
// core the web-app host shares, ResSubscriptionCommands), the markets and another
// user's subscriptions.

#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/screens/ResSubscriptionCommands.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UINavigationController.h"

namespace homepage_res_detail {

constexpr const char* kMarketTitle = "资源市场";

}  // namespace homepage_res_detail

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
  namespace d = homepage_res_detail;
  if (!userInfo.is_object()) return;
  const std::string folderId = DictionaryValues::text(userInfo, "folderId");
  const auto hasSubItem = DictionaryValues::number(userInfo, "hasSubItem");
  Json arguments;
  if (!folderId.empty() && hasSubItem && JsonValues::flag(*hasSubItem))
    arguments = Json{{"resTitle", DictionaryValues::text(userInfo, "folderName")}, {"resPID", folderId}};
  else
    arguments = Json{{"resTitle", d::kMarketTitle}};
  if (auto* nav = navigationController()) nav->pushViewController(ScreenMakers::make("MySubscribeMarket", arguments), true);
}

void MyHomepageViewController::openUserResWithUserInfo(const Json& userInfo) {
  namespace d = homepage_res_detail;
  if (!userInfo.is_object()) return;
  const Json* user = DictionaryValues::present(userInfo, "userInfo");
  if (!user || !user->is_object()) return;
  std::string name = DictionaryValues::text(*user, "realName");
  if (name.empty()) name = DictionaryValues::text(*user, "nickName");
  customPushStyleShowViewController(
      ScreenMakers::make(UserSubscribedResRequest{name, DictionaryValues::text(*user, "uid")}),
      true);
}

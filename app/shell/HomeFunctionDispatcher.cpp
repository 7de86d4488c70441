#include "app/shell/HomeFunctionDispatcher.h"

#include "app/webapp/records/RssAppInfo.h"
#include "app/widgets/ScreenMakers.h"

HomeFunctionDispatcher::HomeFunctionDispatcher(std::weak_ptr<HomeFunctionDispatcherHost> host)
    : FunctionDispatcher(std::move(host), hostLinks) {
  setKeepsLibraryWebBrowser(true);
  // The home's own rows on top of the host's table.
  const std::string p = kLinkPrefix;
  links().add(p + "ziliao", false, [this](const RssAppInfo&) { showZiLiaoComponent(); });
  links().add(p + "tongxunlu", false,
              [this](const RssAppInfo&) { pushNamed(kContactsMain, Json{{"needBackButton", true}}); });
}

void HomeFunctionDispatcher::showZiLiaoComponent() {
  if (!subscribedRes_)
    subscribedRes_ = ScreenMakers::make(ScreenMakers::kSubscribedRes, Json{{"needToReceiveNotificationMsg", true}});
  push(subscribedRes_);
}

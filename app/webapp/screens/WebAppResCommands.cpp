#include "app/webapp/screens/WebAppResCommands.h"

#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

void WebAppResCommands::install() { WebAppCommandTable::installOnce<&WebAppResCommands::reinstall>(); }

void WebAppResCommands::reinstall() {
  using T = WebAppCommandTable;
  using H = WebAppViewController;
  T::setHandler(T::kAppSubscriptionStatus, [](H& h, const Json& u) { h.parts().resCommands().feedBackSubscripedAppWithUserInfor(u); });
  T::setHandler(T::kResSubscriptionStatus, [](H& h, const Json& u) { h.parts().resCommands().feedBackSubscripedResWithUserInfor(u); });
  T::setHandler(T::kSubscribeRes, [](H& h, const Json& u) { h.parts().resCommands().addToResSubscriptionWithUserInfor(u); });
  T::setHandler(T::kRemoveRes, [](H& h, const Json& u) { h.parts().resCommands().removeResSubscriptionWithUserInfor(u, true); });
  T::setHandler(T::kOpenRes, [](H& h, const Json& u) { h.parts().resCommands().openResSubscriptionWithUserInfor(u); });
}

void WebAppViewController::openSubscribedResource(const std::shared_ptr<QMResInfo>& resource,
                                                  const std::shared_ptr<ResControlInfo>& control) {
  parts_.functionDispatcher().functionItemSelectedWithDataInfo(ResModel(resource), control);
}

int64_t WebAppViewController::subscriptionFolderId() const {
  const Json* folder = DictionaryValues::member(options_.extraInfoDict(), "dataInfo");
  if (!folder || !folder->is_object() || !DictionaryValues::member(*folder, "cfid")) return -1;
  return DictionaryValues::integer(*folder, "cfid");
}

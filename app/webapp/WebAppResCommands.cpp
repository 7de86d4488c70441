#include "app/webapp/WebAppResCommands.h"

#include "app/resource/records/QMResInfo.h"
#include "app/webapp/FunctionDispatcher.h"
#include "app/webapp/WebAppCommandTable.h"
#include "app/webapp/WebAppViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

void WebAppResCommands::install() {
  static const bool installed = [] {
    reinstall();
    return true;
  }();
  (void)installed;
}

void WebAppResCommands::reinstall() {
  using T = WebAppCommandTable;
  using H = WebAppViewController;
  T::setHandler(T::kAppSubscriptionStatus, [](H& h, const Json& u) { h.resCommands().feedBackSubscripedAppWithUserInfor(u); });
  T::setHandler(T::kResSubscriptionStatus, [](H& h, const Json& u) { h.resCommands().feedBackSubscripedResWithUserInfor(u); });
  T::setHandler(T::kSubscribeRes, [](H& h, const Json& u) { h.resCommands().addToResSubscriptionWithUserInfor(u); });
  T::setHandler(T::kRemoveRes, [](H& h, const Json& u) { h.resCommands().removeResSubscriptionWithUserInfor(u, true); });
  T::setHandler(T::kOpenRes, [](H& h, const Json& u) { h.resCommands().openResSubscriptionWithUserInfor(u); });
}

ResSubscriptionCommands& WebAppViewController::resCommands() {
  if (!resCommands_)
    resCommands_ = ResSubscriptionCommands::create(std::static_pointer_cast<ResSubscriptionCommandsHost>(self()));
  return *resCommands_;
}

void WebAppViewController::openSubscribedResource(const std::shared_ptr<QMResInfo>& resource,
                                                  const std::shared_ptr<ResControlInfo>& control) {
  functionDispatcher().functionItemSelectedWithDataInfo(ResModel(resource), control);
}

int64_t WebAppViewController::subscriptionFolderId() const {
  const Json* folder = DictionaryValues::member(extraInfoDict_, "dataInfo");
  if (!folder || !folder->is_object() || !DictionaryValues::member(*folder, "cfid")) return -1;
  return DictionaryValues::integer(*folder, "cfid");
}

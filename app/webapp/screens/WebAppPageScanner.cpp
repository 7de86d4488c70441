#include "app/webapp/screens/WebAppPageScanner.h"

#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<WebAppPageScanner> WebAppPageScanner::create(std::weak_ptr<WebAppViewController> host) {
  return std::make_shared<WebAppPageScanner>(Passkey{}, std::move(host));
}

WebAppPageScanner::WebAppPageScanner(Passkey, std::weak_ptr<WebAppViewController> host) : host_(std::move(host)) {}

Json WebAppPageScanner::pageScanArguments(const Json& userInfo) {
  const Json* config = userInfo.is_object() ? DictionaryValues::present(userInfo, "config") : nullptr;
  const Json options = config && config->is_object() ? *config : Json::object();
  Json arguments{{"isWebProInModel", true},
                 {"inputUnable", DictionaryValues::flag(options, "inputUnable")},
                 {"lightUnable", DictionaryValues::flag(options, "lightUnable")},
                 {"albumUnable", DictionaryValues::flag(options, "albumUnable")},
                 {"cancleUnable", DictionaryValues::flag(options, "cancleUnable")}};
  const std::string title = DictionaryValues::text(userInfo, "manualInputTitle");
  if (!title.empty()) arguments["manualInputTitle"] = title;
  return arguments;
}

void WebAppPageScanner::showScannerWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host) return;
  scannerShowType_ = kScannerForPage;
  UIViewController* presenter = host->navigationController();
  if (!presenter) presenter = host.get();
  BookScanRequest request = BookScanRequest::fromJson(pageScanArguments(userInfo));
  request.delegate = std::static_pointer_cast<ScanResultDelegate>(shared_from_this());
  presenter->presentViewController(ScreenMakers::make(request), true);
}

void WebAppPageScanner::scanOrInputCodeComplete(const std::string& code) {
  if (auto host = host_.lock()) host->postToPage(WebAppCommandTable::kBarcodeScanner, Json{{"message", code}});
}

void WebAppPageScanner::scanEventBeCanceledByUser() {
  auto host = host_.lock();
  if (host && scannerShowType_ == kScannerForPage)
    host->postToPage(WebAppCommandTable::kBarcodeScanner, Json{{"cancelFlag", "1"}});
}

void WebAppPageScanner::showInternetErrorMsg() {
  if (auto host = host_.lock()) host->displayMessageAtBottom(WebAppViewController::kNoNetworkText);
}

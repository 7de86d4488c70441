#include "app/webapp/screens/WebAppPageScanner.h"

#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<WebAppPageScanner> WebAppPageScanner::create(std::weak_ptr<WebAppViewController> host) {
  return std::make_shared<WebAppPageScanner>(Passkey{}, std::move(host));
}

WebAppPageScanner::WebAppPageScanner(Passkey, std::weak_ptr<WebAppViewController> host) : host_(std::move(host)) {}

Json WebAppPageScanner::pageScanArguments(const Json& userInfo) {
  const BookScanRequest request = pageScanRequest(userInfo);
  Json arguments{{"isWebProInModel", request.isWebProInModel},
                 {"inputUnable", request.inputUnable},
                 {"lightUnable", request.lightUnable},
                 {"albumUnable", request.albumUnable},
                 {"cancleUnable", request.cancleUnable}};
  if (!request.manualInputTitle.empty()) arguments["manualInputTitle"] = request.manualInputTitle;
  return arguments;
}

BookScanRequest WebAppPageScanner::pageScanRequest(const Json& userInfo) {
  BookScanRequest request = BookScanRequest::fromJson(userInfo);
  request.isWebProInModel = true;
  return request;
}

void WebAppPageScanner::showScannerWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host) return;
  scannerShowType_ = kScannerForPage;
  UIViewController* presenter = host->navigationController();
  if (!presenter) presenter = host.get();
  BookScanRequest request = pageScanRequest(userInfo);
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

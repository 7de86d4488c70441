/*
 * Runs a small HTTP server while the page is in a window and shows how to reach it.
 * didMoveToWindow drives it: entering starts the server and watches the network, leaving stops
 * both. startHttpServer and networkChanged both end in wifiNetWorkIsAvailable, which reads the
 * network facts and rewrites the labels. Two panels share the blue band: the address shows until a
 * connection arrives, then the transfer view. Work arriving from the server or an upload notice is
 * passed to the main queue with a weak pointer, as the page may be gone by then.
 */
#include "app/cloud/screens/CloudStorgeWifiTransferView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/shelf/data/WiFiTransfer/CustomHttpConnection.h"
#include "app/shelf/screens/WiFiTransfer/TransferView.h"
#include "app/shelf/data/WiFiTransfer/UploadingFile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace cs_wifi_detail {

// The texts start 10 points right of the logo, which spans 40 to 110, and end at 300. kStateTop is
// measured from the bottom of the blue band, not from the top of the page.
constexpr CGFloat kStateLeft = 120;
constexpr CGFloat kStateWidth = 180;
constexpr CGFloat kStateTop = 80;

UIColor panelBlue() { return UIColor::colorWithRGB255(57, 159, 248); }

std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, const UIColor& colour) {
  auto view = std::make_shared<UILabel>(frame);
  view->setText(text);
  view->setFont(getDefaultFontWithSize(12));
  view->setTextColor(colour);
  view->setBackgroundColor(UIColor::clearColor());
  return view;
}

}  // namespace cs_wifi_detail

std::shared_ptr<CloudStorgeWifiTransferView> CloudStorgeWifiTransferView::create(CGRect frame) {
  // The page must be owned by a shared_ptr, because weakSelf calls shared_from_this. The private
  // Passkey type lets make_shared reach the public constructor while steering callers to create.
  return std::make_shared<CloudStorgeWifiTransferView>(Passkey{}, frame);
}

CloudStorgeWifiTransferView::CloudStorgeWifiTransferView(Passkey, CGRect frame) : UIView(frame) {
  namespace d = cs_wifi_detail;
  using W = TransferNetwork;
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGFloat w = frame.size.width;
  const CGRect band = CGRectMake(0, 0, w, TransferView::kHeight);
  transferView_ = TransferView::initWithFrame(band);
  transferView_->setBackgroundColor(d::panelBlue());
  addSubview(transferView_);
  // Same frame as the transfer view and added after it, so it covers that view from the start
  // although neither is hidden yet.
  addressPanel_ = std::make_shared<UIView>(band);
  addressPanel_->setBackgroundColor(d::panelBlue());
  auto hint = d::label(CGRectMake(0, 60, w, 20), W::kAddressHint, UIColor::whiteColor());
  hint->setTextAlignment(NSTextAlignmentCenter);
  addressPanel_->addSubview(hint);
  address_ = d::label(CGRectMake((w - 230) / 2, 80, 230, 25), "", UIColor::colorWithRGB255(14, 111, 231));
  address_->setBackgroundColor(UIColor::colorWithRGB255(228, 247, 255));
  address_->setTextAlignment(NSTextAlignmentCenter);
  addressPanel_->addSubview(address_);
  addSubview(addressPanel_);

  const CGFloat top = TransferView::kHeight + d::kStateTop;
  auto logo = std::make_shared<UIImageView>(CGRectMake(40, top, 70, 50));
  logo->setImage(UIImage::imageNamed(W::kWifiLogo));
  addSubview(logo);
  state_ = d::label(CGRectMake(d::kStateLeft, top, d::kStateWidth, 20), "", UIColor::colorWithWhite(0.3, 1));
  name_ = d::label(CGRectMake(d::kStateLeft, top + 20, d::kStateWidth, 15), "", UIColor::colorWithWhite(0.55, 1));
  // Lets a long network name wrap; relayoutLabelsWifiName then sets the matching height.
  name_->setNumberOfLines(0);
  notice_ = d::label(CGRectMake(d::kStateLeft, top + 35, d::kStateWidth, 15), W::kSameWifiNotice,
                     UIColor::colorWithWhite(0.55, 1));
  for (const auto& view : {state_, name_, notice_}) addSubview(view);
}

CloudStorgeWifiTransferView::~CloudStorgeWifiTransferView() {
  auto& center = NSNotificationCenter::defaultCenter();
  center.removeObserver(uploadObserver_);
  center.removeObserver(networkObserver_);
  if (server_) server_->stop();
}

std::weak_ptr<CloudStorgeWifiTransferView> CloudStorgeWifiTransferView::weakSelf() {
  return std::static_pointer_cast<CloudStorgeWifiTransferView>(shared_from_this());
}

void CloudStorgeWifiTransferView::didMoveToWindow() {
  auto& center = NSNotificationCenter::defaultCenter();
  // Dropped first in every case, so a move from one window straight to another does not leave two
  // observers behind.
  center.removeObserver(networkObserver_);
  networkObserver_ = {};
  if (!window()) {
    stopHttpServer();
    // Gives the device its normal sleep back; the setting is application-wide and would otherwise
    // outlast the page.
    UIApplication::sharedApplication().setIdleTimerDisabled(false);
    return;
  }
  networkObserver_ = center.addObserverForName(Reachability::kReachabilityChangedNotification, nullptr,
                                               [weak = weakSelf()](const NSNotification&) {
                                                 if (auto page = weak.lock()) page->networkChanged();
                                               });
  startHttpServer();
  UIApplication::sharedApplication().setIdleTimerDisabled(true);
}

void CloudStorgeWifiTransferView::startHttpServer() {
  // The server object and its document root are set up once and survive a stop; later calls only
  // start it again.
  if (!server_) {
    server_ = std::make_unique<CustomHttpServer>();
    const std::string root = CustomHttpServer::documentRootInBundle();
    Log::info(stringWithFormat("Setting document root: %@", root));
    server_->setDocumentRoot(root);
  }
  // Set on every start because stopHttpServer clears it.
  server_->setDelegate(std::static_pointer_cast<CustomHttpServerDelete>(weakSelf().lock()));
  // Port 0 asks the system for a free port, so the real one is known only after the start and is
  // read back through port(). On failure the method returns before the observer and the labels are
  // touched.
  if (!server_->start(listenAddress_, 0)) {
    Log::error(stringWithFormat("Error starting HTTP Server: %@", listenAddress_));
    return;
  }
  auto& center = NSNotificationCenter::defaultCenter();
  // networkChanged restarts the server without removing this observer, so a second registration
  // would show each upload twice.
  if (uploadObserver_ == NSNotificationCenter::ObserverToken{}) {
    // Posted on the connection queue with the record alive: held, then shown on the main queue.
    uploadObserver_ = center.addObserverForName(
        CustomHttpConnection::kDidStartNewUpload, nullptr, [weak = weakSelf()](const NSNotification& notification) {
          const auto* record = static_cast<const UploadingFile*>(notification.object);
          if (!record) return;
          // The notice carries only a raw pointer. Taking a shared_ptr before the hop keeps the
          // record alive until the main queue has handled it.
          auto upload = std::const_pointer_cast<UploadingFile>(record->shared_from_this());
          DispatchQueue::main().async([weak, upload] {
            if (auto page = weak.lock()) page->transferView_->handleNewUpload(upload);
          });
        });
  }
  // The call also fills in the labels, so it is needed even apart from the alert.
  if (!wifiNetWorkIsAvailable()) UIAlertView::create("", TransferNetwork::kStartFailed, {}, std::string("确定"))->show();
}

void CloudStorgeWifiTransferView::stopHttpServer() {
  if (server_) {
    server_->stop();
    server_->setDelegate({});
  }
  NSNotificationCenter::defaultCenter().removeObserver(uploadObserver_);
  uploadObserver_ = {};
}

// More than a query: it rewrites the state, address and name labels on each call. A status of 0
// gives the closed text; otherwise a network name, an IP address and a server are all required,
// and if one is missing the abnormal text is shown.
bool CloudStorgeWifiTransferView::wifiNetWorkIsAvailable() {
  using W = TransferNetwork;
  const NetworkFacts facts = networkSource_ ? networkSource_() : NetworkFacts{};
  bool available = false;
  if (facts.status == 0) {
    state_->setText(W::kServiceClosed);
  } else if (!facts.wifiName.empty() && !facts.ipAddress.empty() && server_) {
    address_->setText(stringWithFormat("http://%@:%d", facts.ipAddress, server_->port()));
    state_->setText(W::kServiceOpen);
    relayoutLabelsWifiName(stringWithFormat(W::kWifiNameFormat, facts.wifiName));
    available = true;
  } else {
    state_->setText(W::kServiceAbnormal);
  }
  // Clears what an earlier successful call left, so an address that no longer works is not kept on
  // screen.
  if (!available) {
    address_->setText("");
    relayoutLabelsWifiName(W::kNoWifi);
  }
  return available;
}

void CloudStorgeWifiTransferView::relayoutLabelsWifiName(const std::string& text) {
  name_->setText(text);
  CGRect frame = name_->frame();
  // Measures the wrapped text at the label's fixed width of 180. If it comes to 30 points, the
  // name spans top + 20 to top + 50 and the notice moves to top + 55.
  frame.size.height = sizeWithFont(text, name_->font(), CGSizeMake(cs_wifi_detail::kStateWidth, 10000)).height;
  name_->setFrame(frame);
  CGRect notice = notice_->frame();
  notice.origin.y = CGRectGetMaxY(frame) + 5;
  notice_->setFrame(notice);
}

void CloudStorgeWifiTransferView::showAddressPanel(bool address) {
  UIView& from = address ? static_cast<UIView&>(*transferView_) : *addressPanel_;
  const std::shared_ptr<UIView> to = address ? addressPanel_ : std::static_pointer_cast<UIView>(transferView_);
  // Skips the transition only when the wanted panel is visible and the other hidden. At first both
  // are unhidden, so the first call always runs and hides one of them.
  if (!to->isHidden() && from.isHidden()) return;
  // The show-hide option toggles the hidden flag instead of removing the old view, so both panels
  // stay in the page and the test above keeps working.
  UIView::transitionFromView(from, to, 0.2,
                             UIViewAnimationOptionTransitionCrossDissolve | UIViewAnimationOptionShowHideTransitionViews,
                             nullptr);
}

void CloudStorgeWifiTransferView::networkChanged() {
  // A connection made over the previous network no longer counts, so the page returns to the
  // address.
  showAddressPanel(true);
  const NetworkFacts facts = networkSource_ ? networkSource_() : NetworkFacts{};
  if (facts.status == 1) {
    // Stops the server directly, not through stopHttpServer, which would also drop the upload
    // observer. The new start may pick another port, and startHttpServer refreshes the address
    // label to match.
    if (server_ && server_->isRunning()) server_->stop();
    startHttpServer();
    return;
  }
  if (server_) server_->stop();
  // Called for its effect on the labels; the result is not needed here.
  wifiNetWorkIsAvailable();
  Log::info("wifi 断开");
}

void CloudStorgeWifiTransferView::didReceiveConnections() {
  // Views may be changed only on the main queue, so the switch to the transfer view is posted
  // there whichever queue reports the connection.
  DispatchQueue::main().async([weak = weakSelf()] {
    auto page = weak.lock();
    if (!page) return;
    Log::info("收到请求");
    page->showAddressPanel(false);
  });
}

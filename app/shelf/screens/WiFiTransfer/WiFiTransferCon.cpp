/*
 * Serves book uploads from a browser while the screen is visible: viewWillAppear starts the HTTP
 * server and viewWillDisappear stops it. The address panel and the transfer view fill the same
 * band, and showPanel dissolves between them, to the uploads when a connection arrives and back to
 * the address when the network changes. wifiNetWorkIsAvailable writes the state labels, so
 * viewDidLoad must have built them before the server is started. Callbacks that may outlive the
 * screen hold it weakly, and those touching views from the server side hop to the main queue
 * first.
 */
#include "app/shelf/screens/WiFiTransfer/WiFiTransferCon.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/shelf/data/WiFiTransfer/CustomHttpConnection.h"
#include "app/shelf/screens/WiFiTransfer/TransferView.h"
#include "app/shelf/data/WiFiTransfer/UploadingFile.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace wifi_transfer_con {

// The logo spans x 40 to 110, so a text column starting at 120 leaves a gap of 10 beside it.
constexpr CGFloat kStateLeft = 120;
constexpr CGFloat kStateWidth = 180;
constexpr CGFloat kStateTop = 80;
constexpr double kDissolveSeconds = 0.2;

// From system 7 on the view reaches under the 20 point status bar, hence a bar of 64 instead of 44
// and a back button at 22 instead of 2.
bool modernSystem() { return DeviceProfile::current().systemMajorVersion() >= 7; }
UIColor transferBlue() { return UIColor::colorWithRGB255(57, 159, 248, 1); }

std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, double size, const UIColor& color) {
  auto view = std::make_shared<UILabel>(frame);
  view->setText(text);
  view->setFont(getDefaultFontWithSize(size));
  view->setTextColor(color);
  view->setBackgroundColor(UIColor::clearColor());
  return view;
}

}  // namespace wifi_transfer_con

// The device's own network facts are the default; setNetworkSource can replace them before the
// screen is shown.
WiFiTransferCon::WiFiTransferCon() : networkSource_(&TransferNetwork::deviceFacts) {}

// Covers a screen destroyed without having disappeared, when stopHttpServer has not yet taken back
// the observers and closed the server.
WiFiTransferCon::~WiFiTransferCon() {
  auto& center = NSNotificationCenter::defaultCenter();
  center.removeObserver(uploadObserver_);
  center.removeObserver(networkObserver_);
  if (httpServer_) httpServer_->stop();
}

std::shared_ptr<WiFiTransferCon> WiFiTransferCon::self() {
  return std::static_pointer_cast<WiFiTransferCon>(sharedController());
}

void WiFiTransferCon::viewDidLoad() {
  namespace d = wifi_transfer_con;
  QMViewController::viewDidLoad();
  const CGSize size = view()->bounds().size;
  const CGFloat bar = d::modernSystem() ? 64 : 44;
  view()->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237, 1));
  createTitleBar(bar);
  // Both panels get this one frame, so the dissolve in showPanel swaps them in place.
  const CGRect band = CGRectMake(0, bar, size.width, TransferView::kHeight);
  transferView_ = TransferView::initWithFrame(band);
  transferView_->setBackgroundColor(d::transferBlue());
  transferView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // Index 0 puts the transfer view at the bottom; the address panel added next covers it and is
  // what the user sees first.
  view()->insertSubview(transferView_, 0);
  createAddressPanel(band);
  createStateArea(CGRectMake(0, bar + TransferView::kHeight, size.width, size.height - bar - TransferView::kHeight));
}

void WiFiTransferCon::createTitleBar(CGFloat barHeight) {
  namespace d = wifi_transfer_con;
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, view()->bounds().size.width, barHeight));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setTitle(kTitle);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, d::modernSystem() ? 22 : 2, 60, 40));
  backButton_->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
  // The right inset of 32 keeps the image in the left 28 points while the whole 60 point width
  // still takes touches.
  backButton_->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 32});
  backButton_->addTarget(self(), &WiFiTransferCon::goBack, UIControlEventTouchUpInside);
  toolbar_->addSubview(backButton_);
  view()->addSubview(toolbar_);
}

void WiFiTransferCon::createAddressPanel(CGRect frame) {
  namespace d = wifi_transfer_con;
  ipView_ = std::make_shared<UIView>(frame);
  ipView_->setBackgroundColor(d::transferBlue());
  ipView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto hint = d::label(CGRectMake(0, 60, frame.size.width, 20), kAddressHint, 12, UIColor::whiteColor());
  hint->setTextAlignment(NSTextAlignmentCenter);
  hint->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  ipView_->addSubview(hint);
  // Centred by hand for the current width: at 320 the left edge is (320 - 254) / 2 = 33. The two
  // flexible margins keep it centred when the width changes.
  ipAddress_ = d::label(CGRectMake((frame.size.width - 254) / 2, 85, 254, 25), "", 15,
                        UIColor::colorWithRGB255(14, 111, 231, 1));
  ipAddress_->setBackgroundColor(UIColor::colorWithRGB255(228, 247, 255, 1));
  ipAddress_->setTextAlignment(NSTextAlignmentCenter);
  ipAddress_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  ipView_->addSubview(ipAddress_);
  view()->addSubview(ipView_);
}

void WiFiTransferCon::createStateArea(CGRect frame) {
  namespace d = wifi_transfer_con;
  auto area = std::make_shared<UIView>(frame);
  area->setBackgroundColor(UIColor::clearColor());
  area->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  auto logo = std::make_shared<UIImageView>(CGRectMake(40, d::kStateTop, 70, 50));
  logo->setImage(UIImage::imageNamed(kWifiLogo));
  logo->setContentMode(UIViewContentModeCenter);
  area->addSubview(logo);
  const UIColor lighter = UIColor::colorWithWhite(0.6, 1);
  wifiOpenOrClose_ = d::label(CGRectMake(d::kStateLeft, d::kStateTop, d::kStateWidth, 20), "", 12,
                              UIColor::colorWithWhite(0.4, 1));
  area->addSubview(wifiOpenOrClose_);
  // Starts at y 100 with one row of 15; relayoutLabelsWifiName later fits the height to the text
  // and moves the notice below it.
  wifiName_ = d::label(CGRectMake(d::kStateLeft, d::kStateTop + 20, d::kStateWidth, 15), "", 12, lighter);
  // Zero means no limit on lines, so a long network name wraps instead of being cut.
  wifiName_->setNumberOfLines(0);
  area->addSubview(wifiName_);
  wifiNotice_ = d::label(CGRectMake(d::kStateLeft, d::kStateTop + 35, d::kStateWidth, 15), kSameWifiNotice, 12, lighter);
  area->addSubview(wifiNotice_);
  view()->addSubview(area);
}

void WiFiTransferCon::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  auto& center = NSNotificationCenter::defaultCenter();
  // Dropping the earlier registration first keeps a repeated appearance from leaving two
  // observers, which would restart the server twice for one change.
  center.removeObserver(networkObserver_);
  // The center keeps the block, so a strong capture would keep the screen alive and its destructor
  // from running.
  const std::weak_ptr<WiFiTransferCon> weak = self();
  networkObserver_ = center.addObserverForName(Reachability::kReachabilityChangedNotification, nullptr,
                                               [weak](const NSNotification& notification) {
                                                 if (const auto screen = weak.lock()) screen->wifiStatusChanged(notification);
                                               });
  // The delegate hears of the start before the server listens, so the shelf already holds back
  // when the first file can arrive.
  if (const auto delegate = delegate_.lock()) delegate->didStartWifiUploadEvent();
  startHttpServer();
  // A phone that locks itself would suspend the app and cut the uploads; viewWillDisappear turns
  // the timer on again.
  UIApplication::sharedApplication().setIdleTimerDisabled(true);
}

void WiFiTransferCon::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // The mirror of the start: no more uploads are accepted by the time the delegate hears that they
  // are over.
  stopHttpServer();
  if (const auto delegate = delegate_.lock()) delegate->didFinishWifiUploadEvent();
  UIApplication::sharedApplication().setIdleTimerDisabled(false);
}

// Runs on each appearance and again after a network change, so it has to be repeatable. The server
// object is made once and reused, but its delegate is set every time because stopHttpServer clears
// it.
void WiFiTransferCon::startHttpServer() {
  if (!httpServer_) {
    httpServer_ = std::make_unique<CustomHttpServer>();
    const std::string root = CustomHttpServer::documentRootInBundle();
    Log::info(stringWithFormat("Setting document root: %@", root));
    httpServer_->setDocumentRoot(root);
  }
  httpServer_->setDelegate(std::static_pointer_cast<CustomHttpServerDelete>(self()));
  // With the default port 0 the system picks one, so the real port is known only after this call;
  // the address label reads it back from the server.
  if (!httpServer_->start(listenAddress_, listenPort_)) {
    Log::error(stringWithFormat("Error starting HTTP Server: %@", listenAddress_ + ":" + std::to_string(listenPort_)));
    return;
  }
  observeUploads();
  // This call is needed for more than its answer: it also fills the address and state labels.
  // Without Wi-Fi the user gets the alert, but the server stays up.
  if (!wifiNetWorkIsAvailable()) {
    UIAlertView::create("", kStartFailed, {}, std::string("确定"))->show();
  }
}

void WiFiTransferCon::observeUploads() {
  auto& center = NSNotificationCenter::defaultCenter();
  // startHttpServer comes here on each restart; without this removal one upload would be shown
  // several times.
  center.removeObserver(uploadObserver_);
  const std::weak_ptr<WiFiTransferCon> weak = self();
  // Posted on the connection queue while the record is alive: hold it, then show
  // it on the main queue.
  uploadObserver_ = center.addObserverForName(
      CustomHttpConnection::kDidStartNewUpload, nullptr, [weak](const NSNotification& notification) {
        const auto* record = static_cast<const UploadingFile*>(notification.object);
        if (!record) return;
        // Turns the raw pointer of the notification into an owner that lasts until the main queue
        // gets to it, which requires the poster to hold the record in a shared_ptr. The const is
        // cast away because the transfer view takes a mutable record.
        std::shared_ptr<UploadingFile> upload = std::const_pointer_cast<UploadingFile>(record->shared_from_this());
        DispatchQueue::main().async([weak, upload] {
          if (const auto screen = weak.lock()) screen->transferView_->handleNewUpload(upload);
        });
      });
}

// Ends the listening for good until the next appearance: the network observer goes too, while the
// server object stays for reuse.
void WiFiTransferCon::stopHttpServer() {
  if (httpServer_) {
    httpServer_->stop();
    httpServer_->setDelegate({});
  }
  auto& center = NSNotificationCenter::defaultCenter();
  center.removeObserver(uploadObserver_);
  center.removeObserver(networkObserver_);
  uploadObserver_ = {};
  networkObserver_ = {};
}

// Tells whether a computer can reach the server and writes the labels to match. Status 0 reads as
// closed; any other status needs a network name, an IP address and a server object to read as
// open, and is abnormal if one of them is lacking.
bool WiFiTransferCon::wifiNetWorkIsAvailable() {
  const NetworkFacts facts = networkSource_ ? networkSource_() : NetworkFacts{};
  bool available = false;
  if (facts.status == 0) {
    wifiOpenOrClose_->setText(kServiceClosed);
  } else if (!facts.wifiName.empty() && !facts.ipAddress.empty() && httpServer_) {
    ipAddress_->setText("http://" + facts.ipAddress + ":" + std::to_string(httpServer_->port()));
    wifiOpenOrClose_->setText(kServiceOpen);
    relayoutLabelsWifiName(stringWithFormat(kWifiNameFormat, facts.wifiName));
    available = true;
  } else {
    wifiOpenOrClose_->setText(kServiceAbnormal);
  }
  // Both failing cases meet here, so an address from an earlier network does not stay on screen.
  if (!available) {
    ipAddress_->setText("");
    relayoutLabelsWifiName(kNoWifi);
  }
  return available;
}

void WiFiTransferCon::relayoutLabelsWifiName(const std::string& text) {
  namespace d = wifi_transfer_con;
  wifiName_->setText(text);
  // Measures at the fixed column width with a height that is in effect unlimited. A name needing
  // 30 points from y 100 ends at 130, so the notice moves to 135.
  const CGSize needed = sizeWithFont(text, wifiName_->font(), CGSizeMake(d::kStateWidth, 10000));
  CGRect frame = wifiName_->frame();
  frame.size.height = needed.height;
  wifiName_->setFrame(frame);
  CGRect notice = wifiNotice_->frame();
  notice.origin.y = CGRectGetMaxY(frame) + 5;
  wifiNotice_->setFrame(notice);
}

void WiFiTransferCon::showPanel(bool addressPanel) {
  namespace d = wifi_transfer_con;
  UIView& from = addressPanel ? static_cast<UIView&>(*transferView_) : *ipView_;
  const std::shared_ptr<UIView> to = addressPanel ? ipView_ : std::static_pointer_cast<UIView>(transferView_);
  // The show-hide option only hides the outgoing panel. Without it the transition would take that
  // panel out of its superview, and the next swap back would have nothing to show.
  UIView::transitionFromView(from, to, d::kDissolveSeconds,
                             UIViewAnimationOptionTransitionCrossDissolve | UIViewAnimationOptionShowHideTransitionViews,
                             nullptr);
}

void WiFiTransferCon::wifiStatusChanged(const NSNotification&) {
  // A change of network breaks the open connections and may change the address, so the user is led
  // back to the address panel.
  showPanel(true);
  const NetworkFacts facts = networkSource_ ? networkSource_() : NetworkFacts{};
  if (facts.status == 1) {
    // Stops the server directly and not through stopHttpServer, which would also drop the observer
    // that reports the next network change. The restart may get another port, and startHttpServer
    // then refreshes the label.
    if (httpServer_ && httpServer_->isRunning()) httpServer_->stop();
    startHttpServer();
    return;
  }
  if (httpServer_) httpServer_->stop();
  // Called only for the labels; the result is ignored, so losing the network raises no alert here.
  wifiNetWorkIsAvailable();
  Log::info("wifi 断开");
}

void WiFiTransferCon::didReceiveConnections() {
  const std::weak_ptr<WiFiTransferCon> weak = self();
  // Views may be touched only on the main thread, and the screen may be gone by the time the block
  // runs.
  DispatchQueue::main().async([weak] {
    const auto screen = weak.lock();
    if (!screen) return;
    Log::info("收到请求");
    screen->showPanel(false);
  });
}

void WiFiTransferCon::goBack() {
  // A running upload turns the tap into a question, and clickedButtonAtIndex then does the
  // leaving. Popping makes the screen disappear, which stops the server.
  if (transferView_ && transferView_->isUploading()) {
    auto alert = UIAlertView::create("", kLeaveQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                     std::string("取消"), {"确定"});
    alert->setTag(kLeaveAlertTag);
    alert->show();
    return;
  }
  if (navigationController()) navigationController()->popViewControllerAnimated(true);
}

void WiFiTransferCon::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Index 0 is the cancel button, so 1 is "确定"; the tag keeps answers to other alerts from closing
  // the screen.
  if (alert.tag() != kLeaveAlertTag || buttonIndex != 1) return;
  if (navigationController()) navigationController()->popViewControllerAnimated(true);
}

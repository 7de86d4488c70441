/*
 * Builds the version screen in code and runs one version check for each load of its view.
 * viewDidLoad stacks two version rows and a download card in a scroll view, adds the title bar and
 * then calls loadData. The fetch runs on a background queue and its reply comes back to
 * checkDidEnd, which fills the latest-version label, stops the spinner and stores the outcome in
 * BaseAppConfigInfo for the rest of the app. isChecking_ spans that round trip and keeps a second
 * check from starting. The taps lead on to other pages through ScreenMakers and the navigation
 * controller.
 */
#include "app/me/screens/AboutVersionController.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ConfigUtil.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/me/data/AppVersionCheck.h"
#include "app/me/screens/MeScreenExit.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace about_version_detail {

constexpr CGFloat kRowHeight = 44;
constexpr CGFloat kSide = 15;
constexpr CGFloat kCardSide = 20;
constexpr CGFloat kQrSide = 200;

bool modernSystem() { return DeviceProfile::current().systemMajorVersion() >= 7; }
// From system 7 on the view reaches under the 20-point status bar, so the title bar grows from 44
// to 64 points to cover it.
CGFloat barHeight() { return modernSystem() ? 64 : 44; }
// One device pixel in points: 0.5 at scale 2.
CGFloat hairline() { return 1.0 / UIScreen::mainScreen().scale(); }
UIColor darkText() { return UIColor::colorWithWhite(0.2, 1); }
UIColor serviceBlue() { return UIColor::colorWithRGB255(2, 153, 255, 1); }
UIColor lineGrey() { return UIColor::colorWithWhite(0.85, 1); }

std::shared_ptr<UIView> line(CGRect frame) {
  auto view = std::make_shared<UIView>(frame);
  view->setBackgroundColor(lineGrey());
  return view;
}

}  // namespace about_version_detail

AboutVersionController::AboutVersionController() = default;
AboutVersionController::~AboutVersionController() = default;

// Shared owner of this screen in its own type, for control targets, the weak capture of the
// address tap and the check's reply. The cast is unchecked and relies on sharedController() being
// this very object.
std::shared_ptr<AboutVersionController> AboutVersionController::self() {
  return std::static_pointer_cast<AboutVersionController>(sharedController());
}

// The order matters: the rows give the card its top, the card gives the content its height, and
// loadData comes last because it needs the spinner and the label.
void AboutVersionController::viewDidLoad() {
  namespace d = about_version_detail;
  QMViewController::viewDidLoad();
  const CGSize size = view()->bounds().size;
  view()->setBackgroundColor(UIColor::colorWithRGB255(240, 241, 243, 1));
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, d::barHeight(), size.width, size.height - d::barHeight()));
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(scrollView_);

  // Both labels start without a frame; addVersionRow gives them their place.
  installedLabel_ = ScreenParts::label(CGRectZero, AppVersionCheck::installedVersion(), 15, UIColor::colorWithWhite(0.4, 1));
  latestLabel_ = ScreenParts::label(CGRectZero, "", 15, UIColor::colorWithWhite(0.4, 1));
  CGFloat top = addVersionRow("本机版本", installedLabel_, 15);
  top = addVersionRow("最新版本", latestLabel_, top);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setHidesWhenStopped(true);
  // Read after addVersionRow, as the bounds are zero before it. On a screen 320 points wide the
  // label is 145 by 44, which puts the spinner at x 125, y 12, against the right edge where the
  // version will appear.
  const CGRect labelFrame = latestLabel_->bounds();
  spinner_->setFrame(CGRectMake(labelFrame.size.width - 20, (labelFrame.size.height - 20) / 2, 20, 20));
  latestLabel_->addSubview(spinner_);

  createDownloadCard(top + 20);
  const CGFloat visible = scrollView_->bounds().size.height;
  // A hidden card takes no room, so the content then ends at the rows. Example at 320 by 568
  // points and scale 2: the rows end at 102, the card runs from 122 to 510, the visible height is
  // 504, and the content becomes 545. On a taller screen the content just equals the visible
  // height.
  const CGFloat cardBottom = downloadCard_->isHidden() ? top : CGRectGetMaxY(downloadCard_->frame());
  scrollView_->setContentSize(CGSizeMake(size.width, cardBottom <= visible ? visible : cardBottom + 35));

  createTitleBar();
  loadData();
}

void AboutVersionController::createTitleBar() {
  namespace d = about_version_detail;
  const CGFloat width = view()->bounds().size.width;
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, d::barHeight()));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setBoldTitleFont(true);
  toolbar_->setFont(UIFont::boldSystemFontOfSize(ToolbarWithTitle::largeTitleFontSize()));
  toolbar_->setTitle(kTitle);

  // The same 20 points of status bar separate 29 from 9.
  const CGFloat buttonTop = d::modernSystem() ? 29 : 9;
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, buttonTop, 65, 25));
  backButton_->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  // The right inset leaves the picture 28 of the 65 points, so the arrow sits at the left while
  // the tap area stays wide.
  backButton_->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 37});
  backButton_->addTarget(self(), &AboutVersionController::goBack, UIControlEventTouchUpInside);
  toolbar_->addSubview(backButton_);

  serviceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  serviceButton_->setFrame(CGRectMake(width - 10 - 64, buttonTop - 1, 64, 27));
  serviceButton_->setTitle(kServiceButtonTitle, UIControlStateNormal);
  serviceButton_->setTitleColor(d::serviceBlue(), UIControlStateNormal);
  if (serviceButton_->titleLabel()) serviceButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  serviceButton_->layer().setBorderWidth(d::hairline());
  serviceButton_->layer().setBorderColor(d::serviceBlue());
  serviceButton_->layer().setCornerRadius(4);
  // A flexible left margin keeps the button 10 points from the right edge when the bar changes
  // width.
  serviceButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  serviceButton_->addTarget(self(), &AboutVersionController::showServicesCenter, UIControlEventTouchUpInside);
  toolbar_->addSubview(serviceButton_);
  view()->addSubview(toolbar_);
}

// Places a caption and the given value label in a white row and returns the top for the next one.
// The caller keeps its own pointer to the label, which is how the latest version can be filled in
// later.
CGFloat AboutVersionController::addVersionRow(const std::string& title, std::shared_ptr<UILabel> value, CGFloat top) {
  namespace d = about_version_detail;
  const CGFloat width = scrollView_->bounds().size.width;
  auto row = std::make_shared<UIView>(CGRectMake(0, top, width, d::kRowHeight));
  row->setBackgroundColor(UIColor::whiteColor());
  row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  row->addSubview(ScreenParts::label(CGRectMake(d::kSide, 0, 120, d::kRowHeight), title, 15, d::darkText()));
  value->setFrame(CGRectMake(width / 2, 0, width / 2 - d::kSide, d::kRowHeight));
  value->setTextAlignment(NSTextAlignmentRight);
  row->addSubview(value);
  row->addSubview(d::line(CGRectMake(0, 0, width, d::hairline())));
  row->addSubview(d::line(CGRectMake(0, d::kRowHeight - d::hairline(), width, d::hairline())));
  scrollView_->addSubview(row);
  // Rows overlap by one hairline, so the lower line of one and the upper line of the next fall
  // together instead of showing double. At scale 2 a row at 15 gives 58.5 for the next.
  return top + d::kRowHeight - d::hairline();
}

void AboutVersionController::createDownloadCard(CGFloat top) {
  namespace d = about_version_detail;
  const CGFloat width = scrollView_->bounds().size.width - 2 * d::kCardSide;
  // The height stays 0 until y has been summed over the contents below.
  downloadCard_ = std::make_shared<UIView>(CGRectMake(d::kCardSide, top, width, 0));
  downloadCard_->setBackgroundColor(UIColor::whiteColor());
  downloadCard_->layer().setBorderWidth(d::hairline());
  downloadCard_->layer().setBorderColor(d::lineGrey());
  downloadCard_->layer().setCornerRadius(4);
  // A distribution build hides the card but still builds it, so downloadCard_ and addressLabel_
  // exist in either case and viewDidLoad can ask for isHidden().
  downloadCard_->setHidden(ConfigUtil::appIsDistributionVersion());

  CGFloat y = 20;
  auto qr = std::make_shared<UIImageView>(CGRectMake((width - d::kQrSide) / 2, y, d::kQrSide, d::kQrSide));
  // Without a configured picture name the square stays blank and keeps its space.
  if (const std::string name = ConfigUtil::appDownloadQRCode(); !name.empty()) qr->setImage(UIImage::imageNamed(name));
  downloadCard_->addSubview(qr);
  y += d::kQrSide + 10;

  auto hint = ScreenParts::label(CGRectMake(15, y, width - 30, 40), "微信扫描二维码后，请点击右上角选择在浏览器中打开，然后下载", 12,
                            UIColor::colorWithWhite(0.5, 1));
  hint->setNumberOfLines(2);
  hint->setTextAlignment(NSTextAlignmentCenter);
  downloadCard_->addSubview(hint);
  y += 50;
  downloadCard_->addSubview(d::line(CGRectMake(15, y, width - 30, d::hairline())));
  y += 12;

  auto heading = UIButton::buttonWithType(UIButtonTypeCustom);
  heading->setFrame(CGRectMake(15, y, width - 30, 22));
  heading->setTitle("更新下载", UIControlStateNormal);
  heading->setTitleColor(d::darkText(), UIControlStateNormal);
  if (heading->titleLabel()) heading->titleLabel()->setFont(getDefaultFontWithSize(15));
  heading->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  heading->addTarget(self(), &AboutVersionController::toggleButtonNamePressed, UIControlEventTouchUpInside);
  downloadCard_->addSubview(heading);
  y += 26;

  addressLabel_ = ScreenParts::label(CGRectMake(15, y, width - 30, 36), ConfigUtil::appDownloadUrl(), 13, d::serviceBlue());
  addressLabel_->setNumberOfLines(2);
  addressLabel_->setUserInteractionEnabled(true);
  // The screen owns the label and the label owns the recognizer, so a strong capture would form a
  // cycle and the screen would never be freed.
  const std::weak_ptr<AboutVersionController> weak = self();
  addressLabel_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (const auto screen = weak.lock()) screen->toggleWebBrowserWithLinkUrl(screen->addressLabel_->text());
  }));
  downloadCard_->addSubview(addressLabel_);
  y += 40;

  downloadCard_->addSubview(ScreenParts::label(CGRectMake(15, y, width - 30, 18), "长按可复制", 12, UIColor::colorWithWhite(0.6, 1)));
  y += 30;
  // y now holds the full height: 20 + 210 + 50 + 12 + 26 + 40 + 30 = 388. A new element must add
  // its share to y, or it will stick out below the card.
  downloadCard_->setFrame(CGRectMake(d::kCardSide, top, width, y));
  scrollView_->addSubview(downloadCard_);
}

void AboutVersionController::loadData() {
  // The flag is set before the fetch starts and cleared in checkDidEnd on success and failure
  // alike; an exit there that skipped the clearing would block later checks for the life of this
  // screen.
  if (isChecking_) return;
  isChecking_ = true;
  spinner_->startAnimating();
  // The task holds the screen until its answer has been handled.
  const auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [] { return AppVersionCheck::fetch(kTimeoutSeconds); },
      [screen](const AppVersionCheck::Exchange& exchange) { screen->checkDidEnd(exchange.statusCode, exchange.body); });
}

void AboutVersionController::checkDidEnd(int64_t statusCode, const std::string& body) {
  const AppVersionCheck::ReplyContent reply = AppVersionCheck::readReply(body);
  // Success needs all four: status 200, a body, a JSON object and a result of one. It does not
  // need apkInfo, so version can be empty even then.
  const bool succeeded = statusCode == 200 && !body.empty() && reply.isObject && reply.resultIsOne;
  const std::string version = succeeded && reply.apkInfo ? reply.apkInfo->version : std::string();
  // An empty version leaves the label's text as it was.
  if (!version.empty()) latestLabel_->setText(version);
  spinner_->stopAnimating();
  isChecking_ = false;
  if (!succeeded) {
    // A failed check stores -1, leaves the new-version flag at its earlier value and posts no
    // notification.
    BaseAppConfigInfo::setCheckUpdateResult(-1);
    return;
  }
  BaseAppConfigInfo::setCheckUpdateResult(1);
  BaseAppConfigInfo::setHasNewVersion(AppVersionCheck::isVersionNewer(version, AppVersionCheck::getAppVersionTobeCompared()));
  // Posted after both values are stored, so that an observer reading them at once sees this
  // check's outcome.
  AppVersionCheck::postCheckUpdateNotification();
}

void AboutVersionController::showServicesCenter() {
  std::string groupId = ConfigUtil::StringWithKey(kServiceGroupIdKey, ConfigUtil::kAppAboutKey);
  if (groupId.empty()) groupId = kDefaultServiceGroupId;
  // The group record is made up here without asking a server, and hasJoin marks the user as a
  // member already.
  auto record = std::make_shared<GroupInfo>();
  record->groupId = groupId;
  record->groupName = kServiceGroupName;
  record->hasJoin = true;
  auto group = ScreenMakers::make(EnterSectionRequest::ofGroup(record));
  group->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(group, true);
}

void AboutVersionController::toggleWebBrowserWithLinkUrl(const std::string& address) {
  WebAppPageRequest request;
  request.title = address;
  request.link = address;
  request.toolbarType = 1;
  if (auto* nav = navigationController()) nav->pushViewController(ScreenMakers::make(request), true);
}

void AboutVersionController::toggleButtonNamePressed(UIControl&, UIEvent*) {
  // Takes the address from the label, as the tap on the label does, so both open what is shown.
  toggleWebBrowserWithLinkUrl(addressLabel_->text());
}

void AboutVersionController::goBack() {
  MeScreenExit::leave(*this);
}

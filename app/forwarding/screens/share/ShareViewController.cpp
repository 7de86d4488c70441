/*
 * Shows the share accounts as table rows and lets the user bind or unbind each. The rows are fixed
 * in viewDidLoad from the clients that exist, and rowKinds_ then maps a row to its platform for
 * drawing, pressing and the alert's answer. A press starts a login or, after a question, a logout;
 * the client reports back through the delegate methods, which end in afterLogin, afterLogout or
 * loginFailed. The login state itself is not kept here but read from the shared clients at every
 * reload, so each change has to be followed by one.
 */
#include "app/forwarding/screens/share/ShareViewController.h"

#include "app/forwarding/data/records/ShareBindingRequest.h"
#include "app/forwarding/screens/share/ShareLoginRecords.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

#include <string_view>

namespace {

constexpr const char* kShareBindingBackImage = "goback_button_background.png";
constexpr const char* kShareBindingDoneImage = "rss_button_done.png";
constexpr const char* kShareBindingCellId = "ShareCell";

// Before iOS 7 the status bar lies outside the screen's view, which is why the button frames in
// viewDidLoad sit 20 points higher there (2 for 22, 9 for 29).
bool shareBindingOldSystem() { return DeviceProfile::current().systemMajorVersion() < 7; }

}  // namespace

void ShareViewController::install() {
  // Compares the characters, not the pointers, so the build stops if the request's screen name and
  // this one drift apart.
  static_assert(std::string_view(ShareBindingRequest::kScreen) == kScreen);
  ScreenMakers::registerRequest<ShareBindingRequest>([](const ShareBindingRequest& request) {
    auto screen = create();
    // Has to happen before the view loads, because viewDidLoad copies the title into the bar. With
    // an empty title the bar falls back to kTitle.
    if (!request.title.empty()) screen->setTitle(request.title);
    return std::static_pointer_cast<UIViewController>(screen);
  });
}

std::shared_ptr<ShareViewController> ShareViewController::create() { return std::make_shared<ShareViewController>(); }

ShareViewController::ShareViewController() = default;

ShareViewController::~ShareViewController() {
  // viewWillAppear may have moved the hint to the stack's view, which can outlive this screen, so
  // it must be taken off by hand.
  if (hint_) hint_->removeFromSuperview();
}

// Gives this screen as an owning pointer of its own type, from which the data source, delegate and
// weak references are made.
std::shared_ptr<ShareViewController> ShareViewController::self() {
  return std::static_pointer_cast<ShareViewController>(sharedController());
}

// A platform without a client, or an unknown kind, counts as not bound. The answer is asked of the
// client each time and never cached.
bool ShareViewController::isBound(int weiboType) {
  const auto& clients = weiboCommom::getAllWeiboInstances();
  switch (weiboType) {
    case weiboCommom::kSina: return clients.sinaWeibo && clients.sinaWeibo->isAuthValid();
    case weiboCommom::kTencent: return clients.tencentWeibo && clients.tencentWeibo->isAuthValid();
    case weiboCommom::kRenRen: return clients.renRenWeibo && clients.renRenWeibo->isAuthValid();
    default: return false;
  }
}

void ShareViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGSize size = root.bounds().size;
  const bool old = shareBindingOldSystem();

  // The registry's clients, in a fixed order (the registry fixes none).
  const auto& clients = weiboCommom::getAllWeiboInstances();
  // Cleared first so that a second load of the view does not double the rows. With only Sina and
  // RenRen clients present the list is {kSina, kRenRen}, and row 1 is RenRen.
  rowKinds_.clear();
  if (clients.sinaWeibo) rowKinds_.push_back(weiboCommom::kSina);
  if (clients.tencentWeibo) rowKinds_.push_back(weiboCommom::kTencent);
  if (clients.renRenWeibo) rowKinds_.push_back(weiboCommom::kRenRen);

  const CGFloat barHeight = ScreenParts::barHeight();
  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, size.width, barHeight));
  titleBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  titleBar_->setTitle(title().empty() ? std::string(kTitle) : title());
  // The button belongs to this screen, so its action holds the screen weakly; a strong pointer
  // would form a cycle and keep both alive.
  std::weak_ptr<ShareViewController> weak = self();
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  UINavigationController* stack = navigationController();
  // With no stack, an empty one, or this screen at its bottom there is nothing to pop back to, so
  // the button becomes the done button on the right.
  const bool presented = !stack || stack->viewControllers().empty() || stack->viewControllers().front().get() == this;
  if (presented) {
    backButton_->setFrame(CGRectMake(size.width - 60, old ? 2 : 22, 60, 40));
    backButton_->setImage(UIImage::imageNamed(kShareBindingDoneImage), UIControlStateNormal);
    backButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, -20));
    backButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  } else {
    backButton_->setFrame(CGRectMake(0, old ? 9 : 29, 65, 25));
    backButton_->setImage(UIImage::imageNamed(kShareBindingBackImage), UIControlStateNormal);
    backButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  }
  backButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->goBack();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(backButton_);
  root.addSubview(titleBar_);

  // The table fills what is left under the bar. With a 64 point bar in a 320 by 568 view, top is
  // 74 and the frame is 10, 74, 300, 494.
  const CGFloat top = barHeight + 10;
  table_ = std::make_shared<UITableView>(CGRectMake(10, top, size.width - 20, size.height - top),
                                         UITableViewStylePlain);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setRowHeight(kRowHeight);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);

  hint_ = ScreenParts::addHintBox(root);
  // Touches go through the hint to whatever lies under it.
  hint_->setUserInteractionEnabled(false);
}

void ShareViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UINavigationController* stack = navigationController();
  if (stack) stack->setNavigationBarHidden(true, false);
  // The hint lives on the stack's view, so that it shows over a platform page too.
  if (stack && hint_ && hint_->superview() != stack->view()) {
    const CGSize size = stack->view()->bounds().size;
    // Centred, with its top 135 points above the bottom edge: in a 320 by 568 view it stands at
    // 60, 433.
    hint_->setFrame(CGRectMake((size.width - 200) / 2, size.height - 135, 200, 60));
    stack->view()->addSubview(hint_);
  }
  // Login states may have changed while the screen was away. Drawing the rows also calls
  // takeClient, which makes this screen the clients' delegate again if another object had taken
  // that place.
  if (table_) table_->reloadData();
}

// Pops when another screen lies below on the stack; otherwise the whole stack is dismissed, or
// this screen itself when it has no stack.
void ShareViewController::goBack() {
  UINavigationController* stack = navigationController();
  if (stack && stack->viewControllers().size() > 1) {
    stack->popViewControllerAnimated(true);
    return;
  }
  if (stack) {
    stack->dismissViewControllerAnimated(true);
  } else {
    dismissViewControllerAnimated(true);
  }
}

int64_t ShareViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return section == 0 ? static_cast<int64_t>(rowKinds_.size()) : 0;
}

std::shared_ptr<UITableViewCell> ShareViewController::cellForRowAtIndexPath(UITableView& table,
                                                                            const NSIndexPath& indexPath) {
  // A reused cell still carries another row's content, so the code below sets the titles, image
  // and buttons anew for each valid row.
  auto cell = std::dynamic_pointer_cast<ShareViewCell>(table.dequeueReusableCellWithIdentifier(kShareBindingCellId));
  if (!cell) cell = std::make_shared<ShareViewCell>(UITableViewCellStyleSubtitle, kShareBindingCellId);
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->setDelegate(std::static_pointer_cast<ShareViewCellDelegate>(self()));
  cell->setIndexPath(indexPath);
  const int64_t row = indexPath.row;
  const int64_t count = static_cast<int64_t>(rowKinds_.size());
  // Passes 0 for the first row, 2 for the last and 1 for those between. Three rows give 0, 1, 2; a
  // single row gives 0, since the first test wins.
  cell->setRow(row == 0 ? 0 : row == count - 1 ? 2 : 1);
  if (row < 0 || row >= count) return cell;
  const int kind = rowKinds_[static_cast<size_t>(row)];
  // The client pointers are used unchecked from here on. That relies on rowKinds_ listing only
  // platforms whose client was there when the view loaded.
  takeClient(kind);
  const auto& clients = weiboCommom::getAllWeiboInstances();
  std::string detail;
  switch (kind) {
    case weiboCommom::kSina:
      cell->setMainTitle(kSinaName);
      cell->setImageName("bind_sina_on.png");
      // Sina's account is shown by its screen name, or by its user ID while the name is empty.
      detail = clients.sinaWeibo->screenName.empty() ? clients.sinaWeibo->userID : clients.sinaWeibo->screenName;
      break;
    case weiboCommom::kTencent:
      cell->setMainTitle(kTencentName);
      cell->setImageName("bind_tecent_on.png");
      detail = clients.tencentWeibo->userID;
      break;
    // Only RenRen can arrive here, as viewDidLoad puts no other kind in the list. A fourth
    // platform would need a case of its own.
    default:
      cell->setMainTitle(kRenRenName);
      cell->setImageName("bind_renren_on.png");
      detail = clients.renRenWeibo->userID;
      break;
  }
  const bool bound = isBound(kind);
  cell->setDetailTitle(bound ? std::optional<std::string>(detail) : std::nullopt);
  // Exactly one of the two buttons is visible: this one for a bound account, the other for an
  // unbound one.
  cell->functionButton().setHidden(!bound);
  cell->BindBtn().setHidden(bound);
  return cell;
}

// The client must exist, so callers pass a kind taken from rowKinds_.
void ShareViewController::takeClient(int weiboType) {
  const auto& clients = weiboCommom::getAllWeiboInstances();
  auto me = self();
  if (weiboType == weiboCommom::kSina) clients.sinaWeibo->setDelegate(std::static_pointer_cast<SinaWeiboDelegate>(me));
  if (weiboType == weiboCommom::kTencent) {
    clients.tencentWeibo->setDelegate(std::static_pointer_cast<TencentWeiboDelegate>(me));
  }
  if (weiboType == weiboCommom::kRenRen) {
    clients.renRenWeibo->setDelegate(std::static_pointer_cast<RenRenWeiboDelegate>(me));
  }
}

void ShareViewController::functionButtonPressedAtIndexPath(const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(rowKinds_.size())) return;
  const int kind = rowKinds_[static_cast<size_t>(indexPath.row)];
  // Remembered for clickedButtonAtIndex, which learns which button was chosen but not which row
  // the question was about.
  weiBoRow_ = indexPath.row;
  // Must come before logIn, so that the authorisation page and the login's outcome are reported to
  // this screen.
  takeClient(kind);
  // The current login state decides between unbinding and binding, not the button that was
  // pressed.
  if (isBound(kind)) {
    showAlertView();
    return;
  }
  const auto& clients = weiboCommom::getAllWeiboInstances();
  if (kind == weiboCommom::kSina) clients.sinaWeibo->logIn();
  if (kind == weiboCommom::kTencent) clients.tencentWeibo->logIn();
  if (kind == weiboCommom::kRenRen) clients.renRenWeibo->logIn();
}

void ShareViewController::showAlertView() {
  alert_ = UIAlertView::create("", kUnbindQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消",
                               {"确定"});
  alert_->show();
}

void ShareViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Only "确定" goes on; cancelling, or an answer with no remembered row, changes nothing.
  if (buttonIndex != alert.firstOtherButtonIndex() || !weiBoRow_) return;
  const int64_t row = *weiBoRow_;
  if (row < 0 || row >= static_cast<int64_t>(rowKinds_.size())) return;
  const int kind = rowKinds_[static_cast<size_t>(row)];
  const auto& clients = weiboCommom::getAllWeiboInstances();
  // Logging out only starts the unbinding here. The stored login is deleted in afterLogout, once
  // the client reports that it is done.
  if (kind == weiboCommom::kSina) clients.sinaWeibo->logOut();
  if (kind == weiboCommom::kTencent) clients.tencentWeibo->logOut();
  if (kind == weiboCommom::kRenRen) clients.renRenWeibo->logOut();
}

void ShareViewController::pushViewController(std::shared_ptr<UIViewController> page) {
  // Without a navigation stack the page is dropped.
  if (UINavigationController* stack = navigationController()) stack->pushViewController(std::move(page), true);
}

void ShareViewController::popViewController() {
  UINavigationController* stack = navigationController();
  // If this screen is already on top, no authorisation page covers it, and popping would close the
  // binding screen itself.
  if (stack && stack->topViewController() != this) stack->popViewControllerAnimated(true);
}

// Runs when a client reports success. The client is taken from the registry by kind, its login is
// stored, and the reload then shows the account's name and the unbind button.
void ShareViewController::afterLogin(int weiboType) {
  ShareLoginRecords::logBinding(weiboType, true);
  const auto& clients = weiboCommom::getAllWeiboInstances();
  if (weiboType == weiboCommom::kSina) ShareLoginRecords::store(*clients.sinaWeibo);
  if (weiboType == weiboCommom::kTencent) ShareLoginRecords::store(*clients.tencentWeibo);
  if (weiboType == weiboCommom::kRenRen) ShareLoginRecords::store(*clients.renRenWeibo);
  if (table_) table_->reloadData();
}

// The row stays, as rowKinds_ is left alone; after the reload it offers binding again.
void ShareViewController::afterLogout(int weiboType) {
  ShareLoginRecords::logBinding(weiboType, false);
  weiboCommom::deleteAuthorizeData(weiboType);
  if (table_) table_->reloadData();
}

void ShareViewController::loginFailed() {
  if (!hint_) return;
  // Views added to the same holder after the hint, such as a pushed page's, would otherwise cover
  // it.
  if (UIView* holder = hint_->superview()) holder->bringSubviewToFront(hint_.get());
  ScreenParts::flashHint(*hint_, kLoginFailedText);
}

// The reports below differ only in platform. Each passes its own kind on, so the shared handlers
// need not know which client called.
void ShareViewController::sinaweiboDidLogIn(SinaWeibo&) { afterLogin(weiboCommom::kSina); }
void ShareViewController::sinaweiboDidLogOut(SinaWeibo&) { afterLogout(weiboCommom::kSina); }
void ShareViewController::sinaweiboLogInDidFailWithError(SinaWeibo&, const ShareError&) { loginFailed(); }
void ShareViewController::tencentweiboDidLogIn(TencentWeibo&) { afterLogin(weiboCommom::kTencent); }
void ShareViewController::tencentweiboDidLogOut(TencentWeibo&) { afterLogout(weiboCommom::kTencent); }
void ShareViewController::tencentweiboLogInDidFailWithError(TencentWeibo&, const ShareError&) { loginFailed(); }
void ShareViewController::renrenweiboDidLogIn(RenRenWeibo&) { afterLogin(weiboCommom::kRenRen); }
void ShareViewController::renrenweiboDidLogOut(RenRenWeibo&) { afterLogout(weiboCommom::kRenRen); }
void ShareViewController::renrenweiboLogInDidFailWithError(RenRenWeibo&, const ShareError&) { loginFailed(); }

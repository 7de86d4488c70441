/*
 * Manages the views that a person list lays over its root view: hint box, spinner, empty prompt,
 * reload placeholder, end-of-list footer, sort menu and petal pop-up. The overlays are made once,
 * on demand or by `forList`, and shown by bringing them to the front of the root. The sort choice
 * and the pop-up's tag are kept between calls, so a reopened menu marks the last choice and the
 * screen's appearing and disappearing fade the right pop-up. Destruction ends the notification
 * observer and hides an open sort menu.
 */
#include "app/contacts/screens/PersonListViews.h"

#include <random>

#include "app/contacts/screens/PersonBadges.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMPromptView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

namespace person_list_views_detail {

UIColor listBackgroundColor() { return UIColor::colorWithRed(0.937, 0.937, 0.957); }
UIColor sortHighlightColor() { return UIColor::colorWithRed(2.0 / 255, 0.6, 1); }
UIColor sortNormalColor() { return UIColor::blackColor(); }

// Gives `kPetalTagBase` plus 0 to 999998; a generator value of 1000000, for example, gives the
// base plus 1. The generator is static, so it is seeded once and successive calls continue one
// sequence.
int32_t randomPetalTag() {
  static std::mt19937 generator{std::random_device{}()};
  return PersonListViews::kPetalTagBase + static_cast<int32_t>(generator() % 999999u);
}

}  // namespace person_list_views_detail

// The root is held by reference and must outlive this object. No view is made yet.
PersonListViews::PersonListViews(UIView& root, CGFloat listTop) : root_(root), listTop_(listTop) {}

// Makes the hint box and the hidden prompt and starts observing. The spinner comes with its first
// start, but the reload placeholder needs its own `createRefreshView` call; until then showing it
// does nothing.
std::unique_ptr<PersonListViews> PersonListViews::forList(UIView& root, CGFloat listTop, const std::string& emptyPrompt,
                                                          std::function<void()> reload) {
  auto views = std::make_unique<PersonListViews>(root, listTop);
  views->createMessageView();
  views->createPromptView(emptyPrompt);
  views->observeFlowerConfig(std::move(reload));
  return views;
}

PersonListViews::~PersonListViews() {
  // The centre would otherwise keep the block and go on calling `reload` after this object is
  // gone.
  if (flowerObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(flowerObserver_);
  // The menu's callback captures this object, so the menu is not left open without it.
  if (sortMenu_) sortMenu_->hidden();
}

// --- hint box ---

void PersonListViews::createMessageView() {
  // Makes the box once, which lets the methods that write a message call this first without
  // checking.
  if (messageView_) return;
  const CGRect bounds = root_.bounds();
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - kHintWidth) / 2, bounds.size.height - kHintBottomGap - kHintHeight, kHintWidth,
                 kHintHeight));
  // The flexible side and top margins keep the box centred and at the same distance from the
  // bottom when the root changes size.
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin);
  messageView_->setShowIndicator(false);
  // Starts transparent and without touches, so the list below stays usable; the showing methods
  // raise the alpha.
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root_.addSubview(messageView_);
}

void PersonListViews::showAndDismissMessage(const std::string& text, double seconds) {
  createMessageView();
  messageView_->setAlpha(1);
  root_.bringSubviewToFront(messageView_.get());
  messageView_->setShowIndicator(false);
  messageView_->showWithMessage(text, seconds);
}

// Sets no dismissal delay, so the caller ends the message with one of the dismiss methods.
void PersonListViews::displayMessage(const std::string& text) {
  createMessageView();
  messageView_->setShowIndicator(false);
  messageView_->setMessage(text);
  messageView_->show();
  messageView_->setAlpha(1);
  root_.bringSubviewToFront(messageView_.get());
}

// Changes the text alone: a box that is still transparent stays so, and its place among the views
// is unchanged.
void PersonListViews::updateMsg(const std::string& text) {
  createMessageView();
  messageView_->updateMessage(text);
}

void PersonListViews::updateMsgAndDismiss(const std::string& text, double seconds) {
  createMessageView();
  messageView_->updateMessage(text);
  messageView_->dismissAfterDelay(seconds);
}

void PersonListViews::dismissMessageView() {
  // A box that was never made is not created just to be dismissed.
  if (messageView_) messageView_->dismiss();
}

void PersonListViews::dismissMessageViewAfterDelay(double seconds) {
  if (messageView_) messageView_->dismissAfterDelay(seconds);
}

// --- spinner ---

void PersonListViews::createIndicator() {
  if (indicator_) return;
  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  const CGRect bounds = root_.bounds();
  // Centred by the root's bounds at this moment: a root of 320 by 480 gives the origin (150, 230).
  indicator_->setFrame(CGRectMake((bounds.size.width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
  // Lets `stopIndicator` stop the animation without hiding the view itself.
  indicator_->setHidesWhenStopped(true);
  root_.addSubview(indicator_);
}

void PersonListViews::startIndicator() {
  createIndicator();
  root_.bringSubviewToFront(indicator_.get());
  indicator_->startAnimating();
}

void PersonListViews::stopIndicator() {
  if (indicator_) indicator_->stopAnimating();
}

// --- prompt and reload placeholder ---

void PersonListViews::createPromptView(const std::string& text) {
  // The first call decides the text; a later call with another text changes nothing.
  if (promptView_) return;
  const CGRect bounds = root_.bounds();
  promptView_ = std::make_shared<QMPromptView>(
      CGRectMake(0, listTop_, bounds.size.width, bounds.size.height - listTop_));
  promptView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  promptView_->setBackgroundColor(person_list_views_detail::listBackgroundColor());
  promptView_->setPromptImage(QMPromptView::kDefaultImageName);
  promptView_->setPromptMessage(text);
  promptView_->setHidden(true);
  root_.addSubview(promptView_);
}

void PersonListViews::showPromptView() {
  if (!promptView_) return;
  // The prompt has the list's background colour and must lie above the table to take its place.
  root_.bringSubviewToFront(promptView_.get());
  promptView_->setHidden(false);
}

void PersonListViews::hidePromptView() {
  if (promptView_) promptView_->setHidden(true);
}

void PersonListViews::createRefreshView(std::function<void()> reload) {
  // The first `reload` is kept too; later calls do not replace it.
  if (refreshView_) return;
  const CGRect bounds = root_.bounds();
  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, listTop_, bounds.size.width, bounds.size.height - listTop_));
  refreshView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  refreshView_->createContent();
  refreshView_->noticeLabel().setText(kReloadText);
  refreshView_->setHidden(true);
  // A tap runs `reload` but leaves the placeholder showing until `hideRefreshView`.
  refreshView_->addTarget([reload = std::move(reload)](UIControl&, UIEvent*) {
    if (reload) reload();
  }, UIControlEventTouchUpInside, this);
  root_.addSubview(refreshView_);
}

void PersonListViews::showRefreshView() {
  if (!refreshView_) return;
  root_.bringSubviewToFront(refreshView_.get());
  refreshView_->setHidden(false);
}

void PersonListViews::hideRefreshView() {
  if (refreshView_) refreshView_->setHidden(true);
}

// --- end of the list ---

bool PersonListViews::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table, bool everythingLoaded) {
  // While more pages remain the footer is not set, and false tells the caller that the end was not
  // handled here.
  if (!everythingLoaded) return false;
  const CGFloat visible = table.bounds().size.height;
  // True once the table is scrolled past its end or the content is shorter than the table. With
  // 500 visible and a content height of 1200, an offset of 700 gives 500 > 500, false, and 710
  // gives 500 > 490, true.
  if (!(visible > table.contentSize().height - table.contentOffset().y)) return false;
  // One label is made at the first need, with the table's width at that time, and set again on
  // later calls.
  if (!endFooter_) {
    endFooter_ = std::make_shared<UILabel>(CGRectMake(0, 0, table.bounds().size.width, kFooterHeight));
    endFooter_->setText(kEndOfListText);
    endFooter_->setTextAlignment(NSTextAlignmentCenter);
    endFooter_->setTextColor(UIColor::grayColor());
    endFooter_->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
    endFooter_->setBackgroundColor(UIColor::clearColor());
  }
  table.setTableFooterView(endFooter_);
  return true;
}

// --- sort menu ---

std::shared_ptr<PopMenuView> PersonListViews::showSortMenu(CGRect buttonInWindow,
                                                           std::function<void(int64_t entry)> chosen) {
  // Closes the earlier menu, so that two menus of this list are not open together.
  if (sortMenu_) sortMenu_->hidden();
  auto menu = PopMenuView::create(PersonListEngine::sortMenuTitles(), buttonInWindow,
                                  [this, chosen = std::move(chosen)](int64_t entry) {
                                    // An entry that stands for no sort mode is dropped: the
                                    // highlight stays and `chosen` is not run.
                                    if (!PersonListEngine::modeOfMenuEntry(entry)) return;
                                    // Stored before `chosen` runs, so the choice is already in
                                    // place if the caller opens the menu again from there.
                                    sortEntry_ = entry;
                                    if (sortMenu_)
                                      sortMenu_->setMenuTextColor(person_list_views_detail::sortHighlightColor(), entry);
                                    if (chosen) chosen(entry);
                                  });
  // A new menu marks the entry picked last.
  menu->setMenuTextColor(person_list_views_detail::sortHighlightColor(), sortEntry_);
  // Set before the menu shows, because the callback recolours the menu through this member.
  sortMenu_ = menu;
  menu->show();
  return menu;
}

// --- petal pop-up ---

void PersonListViews::didClickPital(const std::shared_ptr<PersonInfo>& person, const PersonListEngine& engine,
                                    const std::shared_ptr<UIViewController>& screen) {
  // Without a person nothing opens and the current tag is kept.
  if (!person) return;
  didClickPital(person->tongInfo, engine.petalUserInfo(*person), screen);
}

// Converts the counts to the petal form and hands them to the registered `open` entry; without
// that entry there is no pop-up.
void PersonListViews::didClickPital(const std::shared_ptr<PersonTongInfo>& counts, const Json& userInfo,
                                    const std::shared_ptr<UIViewController>& screen) {
  const auto& open = PersonBadges::entries().open;
  auto popup = open ? open(TongInfoHelper::convertPersonTongInfo2PetalInfo(counts), userInfo, screen) : nullptr;
  // Drawn anew even when nothing opened, so later fades no longer address the earlier pop-up.
  prViewTag_ = person_list_views_detail::randomPetalTag();
  if (popup) popup->setTag(prViewTag_);
}

// Uses the tag of the last click, the same one `screenWillDisappear` fades out, so the pop-up left
// on the window returns with its screen.
void PersonListViews::screenWillAppear() const {
  if (const auto& fade = PersonBadges::entries().fade) fade(prViewTag_, true);
}

void PersonListViews::screenWillDisappear() const {
  if (const auto& fade = PersonBadges::entries().fade) fade(prViewTag_, false);
}

void PersonListViews::observeFlowerConfig(std::function<void()> reload) {
  // Replaces an earlier observer; with both registered, one configuration change would run two
  // reloads.
  if (flowerObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(flowerObserver_);
  flowerObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      FlowerConfigInfo::kLocalFlowerConfigInfoChanged, nullptr, [reload = std::move(reload)](const NSNotification&) {
        if (reload) reload();
      });
}

/*
 * Shows contest entries one full-screen page at a time and lets the user page, vote and save the
 * picture. Entries come from the data source by index, and generateDetailViewWithIndex makes the
 * page for an entry and moves the current entry and current view to it. A swipe goes through
 * turnTo, which slides the new page in and brings the panel, vote count and page number up to date
 * when the slide ends. A vote runs from voteButtonBePressed through voteFinished to voteDone, and
 * counted votes decide what the delegate hears when the viewer closes.
 */
#include "app/contest/screens/BeautifulCampusDetailViewController.h"

#include <cmath>

#include "app/account/data/AccountNotifications.h"
#include "app/contest/screens/ContestPageScrollView.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Timing shared by the page slide and by the fade in tapGesture.
constexpr double kTurnSeconds = 0.3;
constexpr double kTurnDelay = 0.1;
constexpr CGFloat kPanelPortrait = 200;
constexpr CGFloat kPanelLandscape = 120;

std::shared_ptr<UIButton> barButton(const char* image, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  return button;
}

}  // namespace

BeautifulCampusDetailViewController::BeautifulCampusDetailViewController() = default;

BeautifulCampusDetailViewController::~BeautifulCampusDetailViewController() = default;

unsigned BeautifulCampusDetailViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskAllButUpsideDown;
}

// A data source that has gone counts as an empty list.
int64_t BeautifulCampusDetailViewController::entryCount() {
  auto source = dataSource_.lock();
  return source ? source->pageCountInBeautifulCampusDetailViewController(*this) : 0;
}

std::shared_ptr<ContestPageInfo> BeautifulCampusDetailViewController::entryAt(int64_t index) {
  auto source = dataSource_.lock();
  return source ? source->pageItemWithIndex(*this, index) : nullptr;
}

int64_t BeautifulCampusDetailViewController::builtPageCount() const {
  int64_t built = 0;
  for (const auto& slot : slots_) built += slot ? 1 : 0;
  return built;
}

void BeautifulCampusDetailViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  view()->setBackgroundColor(UIColor::whiteColor());
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  slots_.assign(static_cast<size_t>(std::max<int64_t>(0, entryCount())), nullptr);
  // The page goes in first so that the toolbar, page control and panel, added later, lie above it.
  // An index outside the list builds no page and leaves currentView_ null.
  if (currentPageIndex_ >= 0 && currentPageIndex_ < slotCount()) generateDetailViewWithIndex(currentPageIndex_, true);
  createTopToolbar();
  pageControl_ = std::make_shared<ContestPageControl>(CGRectMake(0, 0, 60, 24));
  pageControl_->showPointIndicator(false);
  // Indexes start at 0 and the page control counts from 1, so index 0 of 12 entries is passed as
  // page 1 of 12.
  pageControl_->setPages(entryCount(), currentPageIndex_ + 1);
  view()->addSubview(pageControl_);
  // Must follow the creation of pageControl_, because placeInfoView moves the page control without
  // checking it for null.
  createInfoView();
  messageView_ = MessageView::create(view()->bounds());
  messageView_->setAlpha(0);
  view()->addSubview(messageView_);
}

void BeautifulCampusDetailViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Undoes the light status bar set in viewDidLoad, which would otherwise carry over to the next
  // screen.
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

void BeautifulCampusDetailViewController::createTopToolbar() {
  const CGFloat w = view()->bounds().size.width;
  const bool seven = AccountTitleBar::systemAtLeast7();
  const CGFloat top = seven ? 22 : 2;
  toolbar_ = std::make_shared<myNoStyleToolbar>(CGRectMake(0, 0, w, AccountTitleBar::height()));
  toolbar_->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  std::weak_ptr<BeautifulCampusDetailViewController> weak =
      std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController());
  backButton_ = barButton(kBackImageName, CGRectMake(10, top, 40, 40));
  backButton_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  backButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->GoBack();
  }, UIControlEventTouchUpInside, this);
  saveButton_ = barButton(kSaveImageName, CGRectMake(w - 125, top, 40, 40));
  saveButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->saveButtonBePressed();
  }, UIControlEventTouchUpInside, this);
  voteButton_ = barButton(kVoteImageName, CGRectMake(w - 80, top, 40, 40));
  voteButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->voteButtonBePressed();
  }, UIControlEventTouchUpInside, this);
  voteCountLabel_ = std::make_shared<UILabel>(CGRectMake(w - 40, top, 40, 40));
  voteCountLabel_->setBackgroundColor(UIColor::clearColor());
  voteCountLabel_->setTextColor(UIColor::whiteColor());
  voteCountLabel_->setFont(getDefaultFontWithSize(12));
  // A flexible left margin keeps these three at a fixed distance from the right edge when the
  // width changes on rotation; the back button does the opposite.
  for (const auto& right : std::initializer_list<std::shared_ptr<UIView>>{saveButton_, voteButton_, voteCountLabel_}) {
    right->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  }
  for (const auto& control : std::initializer_list<std::shared_ptr<UIView>>{backButton_, saveButton_, voteButton_,
                                                                         voteCountLabel_}) {
    toolbar_->addSubview(control);
  }
  view()->addSubview(toolbar_);
  // The first page was generated before this button existed, so its visibility has to be set here.
  // A words-only entry has no picture to save.
  saveButton_->setHidden(pageInfo_ && pageInfo_->entryType == ContestPageInfo::kWordsOnly);
  showVoteCount();
}

void BeautifulCampusDetailViewController::createInfoView() {
  const CGFloat w = view()->bounds().size.width;
  infoView_ = std::make_shared<BeautifulCampusDetailInfoView>(CGRectMake(0, 0, w, kPanelPortrait));
  infoView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // Set before reload, which may open the panel and then needs the delegate to move it.
  infoView_->setDelegate(std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController()));
  view()->addSubview(infoView_);
  placeInfoView();
  infoView_->setPageInfo(pageInfo_);
  infoView_->reload();
}

// Sets the frame of the panel from its open state and the orientation, and keeps the page control
// 44 points above its top edge. In a portrait view 568 points high, an open panel starts at 568 -
// 200 = 368 and the page control at 324.
void BeautifulCampusDetailViewController::placeInfoView() {
  if (!infoView_) return;
  const CGSize size = view()->bounds().size;
  const bool landscape = UIInterfaceOrientationIsLandscape(interfaceOrientation());
  const CGFloat height = landscape ? kPanelLandscape : kPanelPortrait;
  // A closed panel keeps its full height but is pushed down until just its head strip remains on
  // screen.
  const CGFloat top = infoView_->state() ? size.height - height : size.height - BeautifulCampusDetailInfoView::kHeadHeight;
  infoView_->setFrame(CGRectMake(0, top, size.width, height));
  pageControl_->setFrame(CGRectMake((size.width - 60) / 2, top - 44, 60, 24));
}

// The flag is not needed: the panel flips its state before it calls this, and placeInfoView reads
// that state. The call comes from inside the panel's animation block, so the new frame is animated
// with it.
void BeautifulCampusDetailViewController::clickHideButton(bool) { placeInfoView(); }

void BeautifulCampusDetailViewController::showVoteCount() {
  if (voteCountLabel_) voteCountLabel_->setText(pageInfo_ ? std::to_string(pageInfo_->voteCount) : "");
}

std::shared_ptr<BeautifulCampusDetailView> BeautifulCampusDetailViewController::generateDetailViewWithIndex(
    int64_t index, bool addToView) {
  // Asks for more entries when the page lies among the last five. With 20 slots, indexes 15 to 19
  // ask and 14 does not; a list of fewer than 6 slots does not ask at all.
  if (slotCount() >= 6 && index > slotCount() - 6) {
    if (auto delegate = delegate_.lock()) delegate->didTriggerLoadMoreAtIndex(*this, currentPageIndex_);
  }
  auto page = std::make_shared<BeautifulCampusDetailView>(view()->bounds());
  page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  page->setBackgroundColor(UIColor::blackColor());
  page->setDelegate(std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController()));
  page->setPageInfo(entryAt(index));
  // Taken from the page, so the toolbar, panel and vote count work on the same record that the
  // page shows.
  pageInfo_ = page->pageInfo();
  // Null while viewDidLoad builds the first page; createTopToolbar sets the visibility in that
  // case.
  if (saveButton_) saveButton_->setHidden(pageInfo_ && pageInfo_->entryType == ContestPageInfo::kWordsOnly);
  if (addToView) view()->addSubview(page);
  if (index >= 0 && index < slotCount()) slots_[static_cast<size_t>(index)] = page;
  currentView_ = page;
  return page;
}

// Ignored during a running turn and on the last slot. Entries that arrive later can be reached
// only after reload has added slots for them.
void BeautifulCampusDetailViewController::swipeGestureLeft() {
  if (turning_ || currentPageIndex_ + 1 >= slotCount()) return;
  turnTo(currentPageIndex_ + 1, true);
}

void BeautifulCampusDetailViewController::swipeGestureRight() {
  if (turning_ || currentPageIndex_ <= 0) return;
  turnTo(currentPageIndex_ - 1, false);
}

// Puts the new page just outside the view, slides both pages by one width, and finishes the rest
// in the completion handler. The index and the current page change at once, but the panel, vote
// count and page number follow only after the slide.
void BeautifulCampusDetailViewController::turnTo(int64_t index, bool forward) {
  turning_ = true;
  auto old = currentView_;
  currentPageIndex_ = index;
  const CGFloat width = view()->bounds().size.width;
  auto page = generateDetailViewWithIndex(index, false);
  CGRect frame = page->frame();
  // Going forward in a view 320 points wide, the new page starts at 320 and ends at 0 while the
  // old one moves from 0 to -320; going back mirrors this.
  frame.origin.x = forward ? width : -width;
  page->setFrame(frame);
  // Position 0 is the bottom of the view order, which keeps the new page beneath the toolbar and
  // panel.
  view()->insertSubview(page, 0);
  std::weak_ptr<BeautifulCampusDetailViewController> weak =
      std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController());
  // Both pages are captured as shared pointers, so they live through the slide even if their slots
  // are cleared.
  UIView::animateWithDuration(kTurnSeconds, kTurnDelay, UIViewAnimationOptionCurveLinear, [old, page, width, forward] {
    if (old) {
      CGRect out = old->frame();
      out.origin.x = forward ? -width : width;
      old->setFrame(out);
    }
    CGRect in = page->frame();
    in.origin.x = 0;
    page->setFrame(in);
  }, [weak, old, index](bool) {
    auto self = weak.lock();
    if (!self) return;
    if (old) old->removeFromSuperview();
    self->infoView_->setPageInfo(self->pageInfo_);
    self->infoView_->reload();
    self->showVoteCount();
    self->pageControl_->setPages(self->entryCount(), index + 1);
    // Runs after the old page has left the view, so dropping its slot can release it together with
    // its picture.
    self->clearPagesBesideIndex(index);
    // Cleared last, so no swipe can start another turn while this one is still being finished.
    self->turning_ = false;
  });
}

// Empties the other slots but does not remove them, so slotCount and the indexes stay as they
// were.
void BeautifulCampusDetailViewController::clearPagesBesideIndex(int64_t index) {
  for (int64_t i = 0; i < slotCount(); ++i) {
    if (i != index) slots_[static_cast<size_t>(i)].reset();
  }
}

// Fades the panel, toolbar and page control together. The panel's alpha decides for all three:
// above 0.5 they fade out, otherwise they fade in.
void BeautifulCampusDetailViewController::tapGesture() {
  const CGFloat alpha = infoView_->alpha() > 0.5 ? 0 : 1;
  UIView::animateWithDuration(kTurnSeconds, kTurnDelay, UIViewAnimationOptionCurveLinear, [this, alpha] {
    infoView_->setAlpha(alpha);
    toolbar_->setAlpha(alpha);
    pageControl_->setAlpha(alpha);
  }, nullptr);
}

// Keeps saving disabled until pictureLoaded arrives. The null check covers a call made before the
// toolbar exists.
void BeautifulCampusDetailViewController::loadingPicture() {
  if (saveButton_) saveButton_->setEnabled(false);
}

void BeautifulCampusDetailViewController::pictureLoaded() {
  if (saveButton_) saveButton_->setEnabled(true);
}

// Only ever adds slots, so the pages already built and the current index stay valid.
void BeautifulCampusDetailViewController::reload() {
  while (slotCount() < entryCount()) slots_.push_back(nullptr);
}

// Makes exactly one of the two closing reports. After a counted vote the opener is told to refresh
// and is not given the index of the last entry.
void BeautifulCampusDetailViewController::worksToDoBeforeGoback() {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (successCount_ == 0) {
    delegate->detailViewExitWithIndex(*this, currentPageIndex_);
  } else {
    delegate->beautifulCampusDetailViewControllerNeedRefresh(*this, true);
  }
}

void BeautifulCampusDetailViewController::GoBack() {
  // Holds a reference until the method ends, because the pop may release the last one held
  // elsewhere.
  auto keep = sharedController();
  worksToDoBeforeGoback();
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Follows the login rules of the description screen: type code 1 may vote, status 1 has to wait,
// and others are offered the login. Until voteDone runs, the button is disabled and shows a
// spinner in place of its image.
void BeautifulCampusDetailViewController::voteButtonBePressed() {
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    // One vote at a time: a further press is dropped until voteDone clears the flag.
    if (voting_) return;
    auto entry = entryAt(currentPageIndex_);
    if (!entry) return;
    voting_ = true;
    voteButton_->setEnabled(false);
    voteButton_->setImage(nullptr, UIControlStateNormal);
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
    // Centres the spinner in the 40-point button: 12.5 + 15 + 12.5 = 40.
    spinner->setFrame(CGRectMake(12.5, 12.5, 15, 15));
    spinner->setTag(kVoteSpinnerTag);
    spinner->startAnimating();
    voteButton_->addSubview(spinner);
    // Remembered because the user may turn to another page before the reply arrives; the vote
    // belongs to the entry shown at the press.
    const int64_t index = currentPageIndex_;
    std::weak_ptr<BeautifulCampusDetailViewController> weak =
        std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController());
    ContestRequests::fetch(ContestRequests::addGoodPoster(entry->eventID), weak, [weak, index](ContestReply reply) {
      auto self = weak.lock();
      if (!self) return;
      // No reply and an empty reply both become nullopt, which voteFinished reports with the
      // no-service text.
      self->voteFinished(index, reply.received && !reply.action.empty() ? std::optional<Json>(reply.action)
                                                                         : std::nullopt);
    });
    return;
  }
  if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) {
    messageView_->displayMessage(kLoggingInText);
    return;
  }
  loginAlert_ = UIAlertView::create("", kNotLoggedInText,
                                    std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController()),
                                    "取消", {"确定"});
  loginAlert_->show();
}

void BeautifulCampusDetailViewController::voteFinished(int64_t index, std::optional<Json> reply) {
  std::string message = kNoServiceText;
  if (reply) {
    const bool counted = reply->value("result", Json()).is_number() && reply->value("result", Json()).get<double>() == 1;
    // The service puts its text under a different key for a counted vote than for a refused one. A
    // missing or non-string text leaves the alert's message empty.
    const Json text = reply->value(counted ? "msg" : "errorMsg", Json());
    message = text.is_string() ? text.get<std::string>() : "";
    if (counted) {
      // The delegate raises the count in the record first, because showVoteCount reads it from
      // there. If the user has paged on, the label belongs to another entry and is left alone.
      if (auto delegate = delegate_.lock()) delegate->updateVoteCountAtIndex(*this, index);
      if (index == currentPageIndex_) showVoteCount();
      ++successCount_;
    }
  }
  voteDone(message);
}

// Undoes what voteButtonBePressed did to the button, for every outcome of the request, and then
// allows the next vote.
void BeautifulCampusDetailViewController::voteDone(const std::string& message) {
  UIAlertView::create("", message, {}, "关闭")->show();
  voteButton_->setEnabled(true);
  voteButton_->setImage(UIImage::imageNamed(kVoteImageName), UIControlStateNormal);
  if (UIView* spinner = voteButton_->viewWithTag(kVoteSpinnerTag)) {
    if (auto* indicator = dynamic_cast<UIActivityIndicatorView*>(spinner)) indicator->stopAnimating();
    spinner->removeFromSuperview();
  }
  voting_ = false;
}

void BeautifulCampusDetailViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // The alerts for votes and saves are created without a delegate; only the login question is
  // handled here.
  if (&alert != loginAlert_.get()) return;
  loginAlert_.reset();
  if (buttonIndex == 1) {
    NSNotificationCenter::defaultCenter().postNotificationName(AccountNotifications::kToPresentUserLoginComponent);
  }
}

// Disables the button for the whole save, so a second tap cannot start another one. Pictures are
// remembered by their address, and one already saved just gets the button back without a message.
void BeautifulCampusDetailViewController::saveButtonBePressed() {
  saveButton_->setEnabled(false);
  const std::string key = currentView_ ? currentView_->getBeautifullPictureUrl().value_or("") : "";
  if (savedPictures_[key]) {
    saveButton_->setEnabled(true);
    return;
  }
  saveImageToPhotoLibrary(currentView_ ? currentView_->getBeautifulImage() : nullptr, key);
}

void BeautifulCampusDetailViewController::saveImageToPhotoLibrary(const std::shared_ptr<UIImage>& image,
                                                                  const std::string& key) {
  std::weak_ptr<BeautifulCampusDetailViewController> weak =
      std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController());
  // Both endings share this handler: no image at all, and the result of the album write. The key
  // is copied because the user may have turned the page by the time the write ends.
  const auto finished = [weak, key](bool saved) {
    auto self = weak.lock();
    if (!self) return;
    // Recorded only on success, so a failed save can be tried again.
    if (saved) self->savedPictures_[key] = true;
    UIAlertView::create("", saved ? kSavedText : kSaveFailedText, {}, "确定")->show();
    self->saveButton_->setEnabled(true);
  };
  if (!image) {
    finished(false);
    return;
  }
  // The callback's error is empty when the write succeeded.
  UIImageWriteToSavedPhotosAlbum(image, [finished](const UIImagePtr&, const std::optional<NSError>& error) {
    finished(!error.has_value());
  });
}

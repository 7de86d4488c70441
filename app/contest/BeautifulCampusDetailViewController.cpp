/*
 * Shows contest entries one page at a time, with a tool bar, a page counter and an information
 * panel laid over the page. Pages and panel report to the screen through weak delegates, and the
 * screen takes counts and records from its data source. A turn builds the new page, slides it in,
 * then refreshes panel, vote count and counter before emptying the other slots. `pageInfo_`
 * follows the page built last and feeds the panel, the vote label and the Save button's
 * visibility. Votes and saves finish later, so their callbacks hold the screen weakly.
 */
#include "app/contest/BeautifulCampusDetailViewController.h"

#include <cmath>

#include "app/account/AccountNotifications.h"
#include "app/contest/ContestPageScrollView.h"
#include "app/contest/ContestRequests.h"
#include "app/contest/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextView.h"

namespace {

// The duration is shared by the page turn, the panel's opening and closing and the fade on a tap,
// so a change here alters all three. The delay applies to the turn and the fade only.
constexpr double kTurnSeconds = 0.3;
constexpr double kTurnDelay = 0.1;
constexpr CGFloat kPanelPortrait = 200;
constexpr CGFloat kPanelLandscape = 120;

std::shared_ptr<UILabel> infoLabel(CGRect frame, CGFloat fontSize) {
  auto label = std::make_shared<UILabel>(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::lightGrayColor());
  label->setFont(getDefaultFontWithSize(fontSize));
  return label;
}

std::shared_ptr<UIButton> barButton(const char* image, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  return button;
}

}  // namespace

// ---- the page ----

BeautifulCampusDetailView::BeautifulCampusDetailView(CGRect frame) : UIView(frame) {
  // The page is built before its entry is known, so only the parts for a picture are made here;
  // the text view waits for layoutSubviews. The picture is fitted whole into the page, and the
  // flexible margins keep the spinner in the middle when the page is resized.
  imageView_ = std::make_shared<UIImageView>(bounds());
  imageView_->setContentMode(UIViewContentModeScaleAspectFit);
  imageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  imageView_->setBackgroundColor(UIColor::clearColor());
  addSubview(imageView_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  spinner_->setCenter(CGPointMake(frame.size.width / 2, frame.size.height / 2));
  spinner_->setHidesWhenStopped(true);
  spinner_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  addSubview(spinner_);
  createGesture();
}

BeautifulCampusDetailView::~BeautifulCampusDetailView() = default;

void BeautifulCampusDetailView::createGesture() {
  // A recognizer is made for each direction, and the captured direction tells the handler which
  // way to report. The handlers may hold a plain `this` because the recognizers are attached to
  // this view; the delegate is locked at the time of the gesture, and without one the gesture does
  // nothing.
  for (const int direction : {UISwipeGestureRecognizerDirectionLeft, UISwipeGestureRecognizerDirectionRight}) {
    auto swipe = std::make_shared<UISwipeGestureRecognizer>([this, direction](UIGestureRecognizer& g) {
      if (g.state() != UIGestureRecognizerStateEnded) return;
      auto delegate = delegate_.lock();
      if (!delegate) return;
      if (direction == UISwipeGestureRecognizerDirectionLeft) delegate->swipeGestureLeft();
      else delegate->swipeGestureRight();
    });
    swipe->setDirection(direction);
    // Touches are held back from the page while the swipe may still be recognized, so a swipe over
    // the text is not first taken as a touch there.
    swipe->setDelaysTouchesBegan(true);
    addGestureRecognizer(swipe);
  }
  addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& g) {
    if (g.state() != UIGestureRecognizerStateEnded) return;
    if (auto delegate = delegate_.lock()) delegate->tapGesture();
  }));
}

void BeautifulCampusDetailView::layoutSubviews() {
  UIView::layoutSubviews();
  // This is where the entry takes effect, and it runs again on each layout pass, so both branches
  // must bear repetition: the text view is made once and then refilled, and loadImage turns away
  // repeated requests.
  if (!entry_) return;
  const CGSize size = bounds().size;
  if (entry_->entryType == ContestPageInfo::kWordsOnly) {
    if (auto tile = UIImage::imageNamed(kTextBackgroundImageName))
      imageView_->setBackgroundColor(UIColor::colorWithPatternImage(tile));
    if (!textView_) {
      // The text block is 350 points high and centred: on a page 568 points high it begins at (568
      // - 350) / 2 = 109. Afterwards the autoresizing mask adapts it, as the frame is not computed
      // again.
      textView_ = std::make_shared<UITextView>(CGRectMake(20, (size.height - 350) / 2, size.width - 40, 350));
      textView_->setTextColor(UIColor::whiteColor());
      textView_->setFont(getDefaultFontWithSize(15));
      textView_->setEditable(false);
      textView_->setBackgroundColor(UIColor::clearColor());
      textView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
      addSubview(textView_);
    }
    textView_->setText(entry_->text);
    spinner_->stopAnimating();
    return;
  }
  loadImage();
}

void BeautifulCampusDetailView::loadImage() {
  // The address of the "big" picture doubles as the key of what was loaded. An image must be
  // present as well as a matching key, so when the callback brings none, the next layout pass asks
  // again.
  const std::string key = ContestRequests::pictureAddress(entry_->pictureUrl, "big");
  // A pass while the picture is on its way, or after it came, asks for nothing more.
  if (loading_ || (key == loadedKey_ && imageView_->image())) return;
  spinner_->startAnimating();
  // The flag is set before the request goes out, so a callback that ran at once would still clear
  // it last. The delegate hears of the start here and of the end in the callback, which is how the
  // screen disables and enables its Save button.
  loading_ = true;
  if (auto delegate = delegate_.lock()) delegate->loadingPicture();
  std::weak_ptr<UIResponder> weak = weak_from_this();
  ContestRequests::loadPicture(entry_->pictureUrl, "big", weak, [weak, key](std::shared_ptr<UIImage> image) {
    // The page can be dropped by a turn while its picture is loading. The weak reference then
    // fails to lock and the late picture is ignored.
    auto self = std::static_pointer_cast<BeautifulCampusDetailView>(weak.lock());
    if (!self) return;
    self->loading_ = false;
    self->loadedKey_ = key;
    self->imageView_->setImage(image);
    if (auto delegate = self->delegate_.lock()) delegate->pictureLoaded();
    self->spinner_->stopAnimating();
  });
}

std::shared_ptr<UIImage> BeautifulCampusDetailView::getBeautifulImage() const { return imageView_->image(); }

std::optional<std::string> BeautifulCampusDetailView::getBeautifullPictureUrl() const {
  // An entry without a picture has no address, and saveButtonBePressed then works with an empty
  // key.
  if (!entry_ || entry_->pictureUrl.empty()) return std::nullopt;
  return ContestRequests::pictureAddress(entry_->pictureUrl, "big");
}

// ---- the information panel ----

BeautifulCampusDetailInfoView::BeautifulCampusDetailInfoView(CGRect frame) : UIView(frame) {
  // The labels have fixed places in the head, above the dividing line at kHeadHeight; the text
  // fills the rest and grows with the panel. placeInfoView relies on this split, as a closed panel
  // leaves just the height of the head on the screen.
  setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  const CGFloat w = frame.size.width;
  rank_ = infoLabel(CGRectMake(25, 2, 100, 20), 14);
  name_ = infoLabel(CGRectMake(25, 24, 260, 20), 14);
  number_ = infoLabel(CGRectMake(25, 46, 100, 20), 12);
  time_ = infoLabel(CGRectMake(150, 46, 120, 20), 12);
  for (const auto& label : {rank_, name_, number_, time_}) addSubview(label);
  auto line = std::make_shared<UIView>(CGRectMake(25, kHeadHeight, w - 50, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(179, 179, 179));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(line);
  text_ = std::make_shared<UITextView>(CGRectMake(25, 72, w - 50, frame.size.height - 76));
  text_->setTextColor(UIColor::whiteColor());
  text_->setFont(getDefaultFontWithSize(14));
  text_->setEditable(false);
  text_->setBackgroundColor(UIColor::clearColor());
  text_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(text_);
  hide_ = UIButton::buttonWithType(UIButtonTypeCustom);
  auto picture = UIImage::imageNamed(kHideImageName);
  // A missing picture still leaves a button of 20 by 20 points. Its right edge lies 25 points from
  // the panel's: at a width of 320 it begins at 320 - 25 - 20 = 275.
  const CGSize size = picture ? picture->size() : CGSizeMake(20, 20);
  hide_->setImage(picture, UIControlStateNormal);
  hide_->setFrame(CGRectMake(w - 25 - size.width, (kHeadHeight - size.height) / 2, size.width, size.height));
  hide_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  hide_->addTarget([this](UIControl&, UIEvent*) { changeInfoViewState(); }, UIControlEventTouchUpInside, this);
  addSubview(hide_);
}

std::string BeautifulCampusDetailInfoView::dateInterval(double publishedSeconds, double nowSeconds) {
  // The age is cut to whole seconds and then to the largest unit that fits, tested from years
  // down, so the order of the tests matters. A month counts as 30 days and a year as 365: 7200
  // seconds give "2小时前", and 364 days give 31449600 / 2592000, "12月前". An age of zero, or a time
  // less than a year ahead, gives "未知".
  const auto d = static_cast<int64_t>(std::trunc(nowSeconds - publishedSeconds));
  const auto text = [](int64_t n, const char* unit) { return std::to_string(n) + unit; };
  if (d >= 31536000 || d <= -31536000) return text(d / 31536000, "年前");
  if (d >= 2592000) return text(d / 2592000, "月前");
  if (d >= 86400) return text(d / 86400, "天前");
  if (d >= 3600) return text(d / 3600, "小时前");
  if (d >= 60) return text(d / 60, "分钟前");
  if (d >= 1) return "刚刚";
  return "未知";
}

// Call this after setPageInfo, since all three steps read the current entry. The second step can
// open or close the panel and thereby call the delegate, so the delegate should be set by then
// too.
void BeautifulCampusDetailInfoView::reload() {
  layoutBaseInfo();
  layoutHideButton();
  layoutContentView();
}

void BeautifulCampusDetailInfoView::layoutBaseInfo() {
  if (!entry_) return;
  rank_->setText("排名: " + entry_->order);
  name_->setText("来自: " + entry_->authorName + " " + entry_->facilityName);
  number_->setText("编号: " + entry_->uuid);
  // `publicTime` is divided by 1000 because dateInterval works in seconds.
  time_->setText("发布时间: " + dateInterval(entry_->publicTime / 1000, Clock::nowSeconds()));
}

void BeautifulCampusDetailInfoView::layoutHideButton() {
  // Just an entry with both picture and words opens the panel and shows the button; a page of
  // words alone already shows its text in full. The state is toggled only if it differs from what
  // the entry needs, so moving between two entries of the same type leaves the panel still. A
  // panel the user closed opens again at the next entry with words.
  const bool withWords = entry_ && entry_->entryType == ContestPageInfo::kPictureAndWords;
  hide_->setHidden(!withWords);
  if (withWords != state_) changeInfoViewState();
}

void BeautifulCampusDetailInfoView::layoutContentView() {
  if (entry_ && entry_->entryType != ContestPageInfo::kPictureOnly) text_->setText(entry_->text);
}

void BeautifulCampusDetailInfoView::changeInfoViewState() {
  // The state changes before the delegate is called, because the screen's placeInfoView reads it
  // to choose the new position. The call is made inside the animation block so that the panel's
  // new frame is animated along with the button's half turn.
  state_ = !state_;
  const bool open = state_;
  std::weak_ptr<UIResponder> weak = weak_from_this();
  UIView::animateWithDuration(kTurnSeconds, 0, UIViewAnimationOptionCurveEaseIn, [this, open] {
    if (auto delegate = delegate_.lock()) delegate->clickHideButton(open);
    hide_->setTransform(CGAffineTransformMakeRotation(open ? static_cast<CGFloat>(M_PI) : 0));
  }, nullptr);
}

// ---- the screen ----

BeautifulCampusDetailViewController::BeautifulCampusDetailViewController() = default;

BeautifulCampusDetailViewController::~BeautifulCampusDetailViewController() = default;

unsigned BeautifulCampusDetailViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskAllButUpsideDown;
}

int64_t BeautifulCampusDetailViewController::entryCount() {
  // The data source is held weakly. Once it is gone the screen counts zero entries, and entryAt
  // gives null, which the callers have to handle.
  auto source = dataSource_.lock();
  return source ? source->pageCountInBeautifulCampusDetailViewController(*this) : 0;
}

std::shared_ptr<ContestPageInfo> BeautifulCampusDetailViewController::entryAt(int64_t index) {
  auto source = dataSource_.lock();
  return source ? source->pageItemWithIndex(*this, index) : nullptr;
}

int64_t BeautifulCampusDetailViewController::builtPageCount() const {
  // Counts the slots that hold a page: two for a while during a turn, and one again after
  // clearPagesBesideIndex.
  int64_t built = 0;
  for (const auto& slot : slots_) built += slot ? 1 : 0;
  return built;
}

void BeautifulCampusDetailViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  view()->setBackgroundColor(UIColor::whiteColor());
  // The slots must exist before the first page is built, as generateDetailViewWithIndex stores the
  // page in one. That page is also added first, so that the tool bar, the counter and the panel
  // lie above it.
  slots_.assign(static_cast<size_t>(std::max<int64_t>(0, entryCount())), nullptr);
  if (currentPageIndex_ >= 0 && currentPageIndex_ < slotCount()) generateDetailViewWithIndex(currentPageIndex_, true);
  createTopToolbar();
  // The counter has to exist before createInfoView, because placeInfoView moves it without a null
  // check. It counts from 1, so index 0 is shown as page 1.
  pageControl_ = std::make_shared<ContestPageControl>(CGRectMake(0, 0, 60, 24));
  pageControl_->showPointIndicator(false);
  pageControl_->setPages(entryCount(), currentPageIndex_ + 1);
  view()->addSubview(pageControl_);
  createInfoView();
  messageView_ = MessageView::create(view()->bounds());
  messageView_->setAlpha(0);
  view()->addSubview(messageView_);
}

void BeautifulCampusDetailViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // viewDidLoad set the light status bar for the whole application, so it is put back to the
  // default when this screen goes.
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

void BeautifulCampusDetailViewController::createTopToolbar() {
  const CGFloat w = view()->bounds().size.width;
  const bool seven = AccountTitleBar::systemAtLeast7();
  // From system version 7 on the view reaches under the status bar, and the buttons start at 22
  // instead of 2 to stay clear of it.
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
  // The right-hand controls are placed by distance from the right edge, and the flexible left
  // margin keeps that distance when the width changes on rotation.
  for (const auto& right : std::initializer_list<std::shared_ptr<UIView>>{saveButton_, voteButton_, voteCountLabel_}) {
    right->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  }
  for (const auto& control : std::initializer_list<std::shared_ptr<UIView>>{backButton_, saveButton_, voteButton_,
                                                                         voteCountLabel_}) {
    toolbar_->addSubview(control);
  }
  view()->addSubview(toolbar_);
  // The first page was built before this button existed, so its visibility is set here; later
  // pages set it in generateDetailViewWithIndex.
  saveButton_->setHidden(pageInfo_ && pageInfo_->entryType == ContestPageInfo::kWordsOnly);
  showVoteCount();
}

void BeautifulCampusDetailViewController::createInfoView() {
  const CGFloat w = view()->bounds().size.width;
  infoView_ = std::make_shared<BeautifulCampusDetailInfoView>(CGRectMake(0, 0, w, kPanelPortrait));
  infoView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // The delegate is set before reload, which may open the panel at once; without it the state
  // would change while the panel stayed where it was.
  infoView_->setDelegate(std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController()));
  view()->addSubview(infoView_);
  placeInfoView();
  infoView_->setPageInfo(pageInfo_);
  infoView_->reload();
}

void BeautifulCampusDetailViewController::placeInfoView() {
  if (!infoView_) return;
  const CGSize size = view()->bounds().size;
  const bool landscape = UIInterfaceOrientationIsLandscape(interfaceOrientation());
  // An open panel shows its full height, a closed one only its head, with the rest below the
  // screen's edge. On a portrait view 320 by 568 an open panel begins at 568 - 200 = 368, and the
  // counter sits 44 points higher at 324, centred at x = (320 - 60) / 2 = 130.
  const CGFloat height = landscape ? kPanelLandscape : kPanelPortrait;
  const CGFloat top = infoView_->state() ? size.height - height : size.height - BeautifulCampusDetailInfoView::kHeadHeight;
  infoView_->setFrame(CGRectMake(0, top, size.width, height));
  pageControl_->setFrame(CGRectMake((size.width - 60) / 2, top - 44, 60, 24));
}

// The argument is not needed, as the panel's own state has already changed by the time of this
// call.
void BeautifulCampusDetailViewController::clickHideButton(bool) { placeInfoView(); }

void BeautifulCampusDetailViewController::showVoteCount() {
  if (voteCountLabel_) voteCountLabel_->setText(pageInfo_ ? std::to_string(pageInfo_->voteCount) : "");
}

std::shared_ptr<BeautifulCampusDetailView> BeautifulCampusDetailViewController::generateDetailViewWithIndex(
    int64_t index, bool addToView) {
  // Building one of the last five pages asks the delegate for more entries: with 10 slots, from
  // index 5 on. Lists of fewer than six slots never ask. turnTo sets `currentPageIndex_`
  // beforehand, so the delegate is given the page being turned to.
  if (slotCount() >= 6 && index > slotCount() - 6) {
    if (auto delegate = delegate_.lock()) delegate->didTriggerLoadMoreAtIndex(*this, currentPageIndex_);
  }
  auto page = std::make_shared<BeautifulCampusDetailView>(view()->bounds());
  page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  page->setBackgroundColor(UIColor::blackColor());
  page->setDelegate(std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController()));
  page->setPageInfo(entryAt(index));
  // The screen's current entry changes here, before the page has slid in, while the panel and the
  // vote label follow when the turn ends. The Save button may still be null when viewDidLoad
  // builds the first page.
  pageInfo_ = page->pageInfo();
  if (saveButton_) saveButton_->setHidden(pageInfo_ && pageInfo_->entryType == ContestPageInfo::kWordsOnly);
  if (addToView) view()->addSubview(page);
  if (index >= 0 && index < slotCount()) slots_[static_cast<size_t>(index)] = page;
  currentView_ = page;
  return page;
}

void BeautifulCampusDetailViewController::swipeGestureLeft() {
  // A swipe during a turn is dropped, not queued, and so is one past the last slot. The limit is
  // the number of slots, so new entries can be reached only after reload has added theirs.
  if (turning_ || currentPageIndex_ + 1 >= slotCount()) return;
  turnTo(currentPageIndex_ + 1, true);
}

void BeautifulCampusDetailViewController::swipeGestureRight() {
  if (turning_ || currentPageIndex_ <= 0) return;
  turnTo(currentPageIndex_ - 1, false);
}

void BeautifulCampusDetailViewController::turnTo(int64_t index, bool forward) {
  // This stays set until the animation's completion, so two turns never overlap and `old` is the
  // page really on the screen.
  turning_ = true;
  auto old = currentView_;
  currentPageIndex_ = index;
  const CGFloat width = view()->bounds().size.width;
  auto page = generateDetailViewWithIndex(index, false);
  CGRect frame = page->frame();
  // The new page starts one width to the side and both move together: forward at a width of 320,
  // it goes from 320 to 0 while the old one goes from 0 to -320.
  frame.origin.x = forward ? width : -width;
  page->setFrame(frame);
  // Inserting at the bottom keeps the tool bar, the counter and the panel above the new page.
  view()->insertSubview(page, 0);
  std::weak_ptr<BeautifulCampusDetailViewController> weak =
      std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController());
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
    // The old page leaves the view before its slot is emptied; both references must go for it to
    // be freed. The index was captured at the start of the turn and names the page now shown.
    if (old) old->removeFromSuperview();
    self->infoView_->setPageInfo(self->pageInfo_);
    self->infoView_->reload();
    self->showVoteCount();
    self->pageControl_->setPages(self->entryCount(), index + 1);
    self->clearPagesBesideIndex(index);
    self->turning_ = false;
  });
}

void BeautifulCampusDetailViewController::clearPagesBesideIndex(int64_t index) {
  // Pages are not kept for turning back. They are built anew, which limits the pictures held in
  // memory to those of the current page.
  for (int64_t i = 0; i < slotCount(); ++i) {
    if (i != index) slots_[static_cast<size_t>(i)].reset();
  }
}

void BeautifulCampusDetailViewController::tapGesture() {
  // The panel's alpha decides for all three views, so they always fade in or out together.
  const CGFloat alpha = infoView_->alpha() > 0.5 ? 0 : 1;
  UIView::animateWithDuration(kTurnSeconds, kTurnDelay, UIViewAnimationOptionCurveLinear, [this, alpha] {
    infoView_->setAlpha(alpha);
    toolbar_->setAlpha(alpha);
    pageControl_->setAlpha(alpha);
  }, nullptr);
}

void BeautifulCampusDetailViewController::loadingPicture() {
  if (saveButton_) saveButton_->setEnabled(false);
}

void BeautifulCampusDetailViewController::pictureLoaded() {
  if (saveButton_) saveButton_->setEnabled(true);
}

void BeautifulCampusDetailViewController::reload() {
  while (slotCount() < entryCount()) slots_.push_back(nullptr);
}

void BeautifulCampusDetailViewController::worksToDoBeforeGoback() {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // Exactly one of the two calls is made: a refresh if at least one vote counted during this
  // visit, otherwise just the index the user left at.
  if (successCount_ == 0) {
    delegate->detailViewExitWithIndex(*this, currentPageIndex_);
  } else {
    delegate->beautifulCampusDetailViewControllerNeedRefresh(*this, true);
  }
}

void BeautifulCampusDetailViewController::GoBack() {
  // The pop may release the last other reference to this screen, so a strong one is held until the
  // function returns.
  auto keep = sharedController();
  worksToDoBeforeGoback();
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void BeautifulCampusDetailViewController::voteButtonBePressed() {
  // Only user type code 1 votes. Others get the hint that a login is under way if its status is 1,
  // or else the question whether to log in.
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    if (voting_) return;
    auto entry = entryAt(currentPageIndex_);
    if (!entry) return;
    // The flag and the disabled button hold off a second vote until voteDone releases them. The
    // spinner takes the picture's place, centred in the 40-point button: 12.5 + 15 / 2 = 20.
    voting_ = true;
    voteButton_->setEnabled(false);
    voteButton_->setImage(nullptr, UIControlStateNormal);
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
    spinner->setFrame(CGRectMake(12.5, 12.5, 15, 15));
    spinner->setTag(kVoteSpinnerTag);
    spinner->startAnimating();
    voteButton_->addSubview(spinner);
    // The index is kept from the time of the tap, since the user may have turned the page before
    // the reply comes.
    const int64_t index = currentPageIndex_;
    std::weak_ptr<BeautifulCampusDetailViewController> weak =
        std::static_pointer_cast<BeautifulCampusDetailViewController>(sharedController());
    ContestRequests::fetch(ContestRequests::addGoodPoster(entry->eventID), weak, [weak, index](ContestReply reply) {
      auto self = weak.lock();
      if (!self) return;
      // A reply that was not received and one with an empty `action` are treated alike:
      // voteFinished gets no value and shows kNoServiceText.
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
    // A vote counts only if `result` is a number equal to 1; a missing field or a string "1" does
    // not. The message then comes from `msg`, otherwise from `errorMsg`, and is empty if that is
    // no string.
    const bool counted = reply->value("result", Json()).is_number() && reply->value("result", Json()).get<double>() == 1;
    const Json text = reply->value(counted ? "msg" : "errorMsg", Json());
    message = text.is_string() ? text.get<std::string>() : "";
    if (counted) {
      // The delegate is told first, because showVoteCount only reads the count from the current
      // entry. The label is left alone when another page is showing by now.
      if (auto delegate = delegate_.lock()) delegate->updateVoteCountAtIndex(*this, index);
      if (index == currentPageIndex_) showVoteCount();
      ++successCount_;
    }
  }
  voteDone(message);
}

void BeautifulCampusDetailViewController::voteDone(const std::string& message) {
  UIAlertView::create("", message, {}, "关闭")->show();
  voteButton_->setEnabled(true);
  voteButton_->setImage(UIImage::imageNamed(kVoteImageName), UIControlStateNormal);
  // The spinner is found again by its tag, so the tag given in voteButtonBePressed must be the
  // same.
  if (UIView* spinner = voteButton_->viewWithTag(kVoteSpinnerTag)) {
    if (auto* indicator = dynamic_cast<UIActivityIndicatorView*>(spinner)) indicator->stopAnimating();
    spinner->removeFromSuperview();
  }
  voting_ = false;
}

void BeautifulCampusDetailViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Other alerts are ignored. After the reset `alert` may refer to a destroyed object and must not
  // be used. Index 0 is the cancel button "取消", so 1 is "确定", which asks for the login screen.
  if (&alert != loginAlert_.get()) return;
  loginAlert_.reset();
  if (buttonIndex == 1) {
    NSNotificationCenter::defaultCenter().postNotificationName(AccountNotifications::kToPresentUserLoginComponent);
  }
}

void BeautifulCampusDetailViewController::saveButtonBePressed() {
  // The button stays disabled until the save has finished, so one picture is not written twice by
  // quick taps. A picture already saved in this visit is passed over without a message; the lookup
  // adds a false entry for a new key.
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
  // Both outcomes, and the case of no image, end here, so the button is enabled again on each
  // path. Only a successful save is remembered, which lets a failed one be tried again. If the
  // screen has gone, no alert is shown.
  const auto finished = [weak, key](bool saved) {
    auto self = weak.lock();
    if (!self) return;
    if (saved) self->savedPictures_[key] = true;
    UIAlertView::create("", saved ? kSavedText : kSaveFailedText, {}, "确定")->show();
    self->saveButton_->setEnabled(true);
  };
  if (!image) {
    finished(false);
    return;
  }
  UIImageWriteToSavedPhotosAlbum(image, [finished](const UIImagePtr&, const std::optional<NSError>& error) {
    finished(!error.has_value());
  });
}

/*
 * Implements the two views of the entry viewer: the full-screen page and the sliding information
 * panel. The page fills itself during layout, with a text view for a words-only entry and a loaded
 * picture otherwise, and passes swipes, taps and loading progress to its delegate. The panel fills
 * its labels on reload and opens or closes to suit the kind of entry. It does not move itself: it
 * flips its state and lets the delegate set the frame within the panel's animation.
 */
#include "app/contest/screens/BeautifulCampusDetailViews.h"

#include <cmath>

#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/ContestPictures.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Clock.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextView.h"

namespace {

std::shared_ptr<UILabel> infoLabel(CGRect frame, CGFloat fontSize) {
  auto label = std::make_shared<UILabel>(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::lightGrayColor());
  label->setFont(getDefaultFontWithSize(fontSize));
  return label;
}

}  // namespace

// ---- the page ----

BeautifulCampusDetailView::BeautifulCampusDetailView(CGRect frame) : UIView(frame) {
  imageView_ = std::make_shared<UIImageView>(bounds());
  imageView_->setContentMode(UIViewContentModeScaleAspectFit);
  imageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  imageView_->setBackgroundColor(UIColor::clearColor());
  addSubview(imageView_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  spinner_->setCenter(CGPointMake(frame.size.width / 2, frame.size.height / 2));
  spinner_->setHidesWhenStopped(true);
  // With all four margins flexible the spinner stays centred when the page changes size on
  // rotation.
  spinner_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  addSubview(spinner_);
  createGesture();
}

BeautifulCampusDetailView::~BeautifulCampusDetailView() = default;

// One recognizer per direction, since a recognizer tells its handler no more than that its own
// swipe happened. The handlers capture a plain this because the view owns its recognizers, and a
// shared pointer would form a cycle.
void BeautifulCampusDetailView::createGesture() {
  for (const int direction : {UISwipeGestureRecognizerDirectionLeft, UISwipeGestureRecognizerDirectionRight}) {
    auto swipe = std::make_shared<UISwipeGestureRecognizer>([this, direction](UIGestureRecognizer& g) {
      // Handlers can be called for several states of a gesture; acting on the end alone gives one
      // call per swipe.
      if (g.state() != UIGestureRecognizerStateEnded) return;
      auto delegate = delegate_.lock();
      if (!delegate) return;
      if (direction == UISwipeGestureRecognizerDirectionLeft) delegate->swipeGestureLeft();
      else delegate->swipeGestureRight();
    });
    swipe->setDirection(direction);
    // Holds touches back from the view until the swipe has failed, so a swipe does not also act as
    // a touch on what lies under the finger.
    swipe->setDelaysTouchesBegan(true);
    addGestureRecognizer(swipe);
  }
  addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& g) {
    if (g.state() != UIGestureRecognizerStateEnded) return;
    if (auto delegate = delegate_.lock()) delegate->tapGesture();
  }));
}

// Layout can run many times for one entry, on rotation for instance, so each step can be repeated:
// the text view is created only once and loadImage checks whether there is anything to do.
void BeautifulCampusDetailView::layoutSubviews() {
  UIView::layoutSubviews();
  if (!entry_) return;
  const CGSize size = bounds().size;
  if (entry_->entryType == ContestPageInfo::kWordsOnly) {
    if (auto tile = UIImage::imageNamed(kTextBackgroundImageName))
      imageView_->setBackgroundColor(UIColor::colorWithPatternImage(tile));
    if (!textView_) {
      // 350 points high and centred: in a 320 by 568 page it starts at y = 109 and is 280 wide.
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
    // A words-only page returns before loadImage, so its delegate hears nothing about loading.
    return;
  }
  loadImage();
}

void BeautifulCampusDetailView::loadImage() {
  // The full address identifies the picture, so a pass can tell whether the image on show belongs
  // to the present entry.
  const std::string key = ContestRequests::pictureAddress(entry_->pictureUrl, "big");
  // A pass while the picture is on its way, or after it came, asks for nothing more.
  if (loading_ || (key == loadedKey_ && imageView_->image())) return;
  spinner_->startAnimating();
  loading_ = true;
  // Answered by pictureLoaded when the load ends, even with a null image, so the delegate can
  // disable something here and rely on enabling it there.
  if (auto delegate = delegate_.lock()) delegate->loadingPicture();
  // The weak pointer comes from the UIResponder base class, hence the cast back in the callback.
  std::weak_ptr<UIResponder> weak = weak_from_this();
  ContestPictures::load(entry_->pictureUrl, "big", weak, [weak, key](std::shared_ptr<UIImage> image) {
    auto self = std::static_pointer_cast<BeautifulCampusDetailView>(weak.lock());
    if (!self) return;
    self->loading_ = false;
    // Recorded even for a null image, but the check above also wants an image, so a load that
    // brought none is tried again on the next layout pass.
    self->loadedKey_ = key;
    self->imageView_->setImage(image);
    if (auto delegate = self->delegate_.lock()) delegate->pictureLoaded();
    self->spinner_->stopAnimating();
  });
}

// Null as long as no picture has arrived.
std::shared_ptr<UIImage> BeautifulCampusDetailView::getBeautifulImage() const { return imageView_->image(); }

// Builds the same address that loadImage uses, and gives nothing for a missing entry or one
// without a picture.
std::optional<std::string> BeautifulCampusDetailView::getBeautifullPictureUrl() const {
  if (!entry_ || entry_->pictureUrl.empty()) return std::nullopt;
  return ContestRequests::pictureAddress(entry_->pictureUrl, "big");
}

// ---- the information panel ----

BeautifulCampusDetailInfoView::BeautifulCampusDetailInfoView(CGRect frame) : UIView(frame) {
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
  // Leaves 4 points free at the bottom: in a panel 200 points high the text runs from 72 to 196.
  text_ = std::make_shared<UITextView>(CGRectMake(25, 72, w - 50, frame.size.height - 76));
  text_->setTextColor(UIColor::whiteColor());
  text_->setFont(getDefaultFontWithSize(14));
  text_->setEditable(false);
  text_->setBackgroundColor(UIColor::clearColor());
  text_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(text_);
  hide_ = UIButton::buttonWithType(UIButtonTypeCustom);
  auto picture = UIImage::imageNamed(kHideImageName);
  // Without the image the button still gets a size of 20 by 20, so it can be laid out and touched.
  const CGSize size = picture ? picture->size() : CGSizeMake(20, 20);
  hide_->setImage(picture, UIControlStateNormal);
  hide_->setFrame(CGRectMake(w - 25 - size.width, (kHeadHeight - size.height) / 2, size.width, size.height));
  hide_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  hide_->addTarget([this](UIControl&, UIEvent*) { changeInfoViewState(); }, UIControlEventTouchUpInside, this);
  addSubview(hide_);
}

// Gives the age in the largest unit that fits, rounded down, with months of 30 days and years of
// 365. 90 seconds give "1分钟前", and 364 days give "12月前" because 364 / 30 is cut to 12.
std::string BeautifulCampusDetailInfoView::dateInterval(double publishedSeconds, double nowSeconds) {
  const auto d = static_cast<int64_t>(std::trunc(nowSeconds - publishedSeconds));
  const auto text = [](int64_t n, const char* unit) { return std::to_string(n) + unit; };
  if (d >= 31536000 || d <= -31536000) return text(d / 31536000, "年前");
  if (d >= 2592000) return text(d / 2592000, "月前");
  if (d >= 86400) return text(d / 86400, "天前");
  if (d >= 3600) return text(d / 3600, "小时前");
  if (d >= 60) return text(d / 60, "分钟前");
  // Covers 1 to 59 seconds; a difference of 0 falls through to "未知".
  if (d >= 1) return "刚刚";
  return "未知";
}

void BeautifulCampusDetailInfoView::reload() {
  layoutBaseInfo();
  layoutHideButton();
  layoutContentView();
}

// Without an entry the labels keep their earlier text.
void BeautifulCampusDetailInfoView::layoutBaseInfo() {
  if (!entry_) return;
  rank_->setText("排名: " + entry_->order);
  name_->setText("来自: " + entry_->authorName + " " + entry_->facilityName);
  number_->setText("编号: " + entry_->uuid);
  // publicTime is divided by 1000 to bring milliseconds to the seconds that dateInterval works in.
  time_->setText("发布时间: " + dateInterval(entry_->publicTime / 1000, Clock::nowSeconds()));
}

// Only an entry with both picture and words has a button and an open panel. The state is flipped
// only when it differs, so a repeated reload does not toggle it. A panel the user closed opens
// again when the next such entry is shown.
void BeautifulCampusDetailInfoView::layoutHideButton() {
  const bool withWords = entry_ && entry_->entryType == ContestPageInfo::kPictureAndWords;
  hide_->setHidden(!withWords);
  if (withWords != state_) changeInfoViewState();
}

void BeautifulCampusDetailInfoView::layoutContentView() {
  // A picture-only entry leaves the old text in place; layoutHideButton has by then set the panel
  // to closed.
  if (entry_ && entry_->entryType != ContestPageInfo::kPictureOnly) text_->setText(entry_->text);
}

// Flips the state before anything else, because the delegate works out the panel's frame from
// state().
void BeautifulCampusDetailInfoView::changeInfoViewState() {
  state_ = !state_;
  const bool open = state_;
  std::weak_ptr<UIResponder> weak = weak_from_this();
  UIView::animateWithDuration(kSlideSeconds, 0, UIViewAnimationOptionCurveEaseIn, [this, open] {
    // Called inside the animation block so that the frame the delegate sets slides along with the
    // turning button.
    if (auto delegate = delegate_.lock()) delegate->clickHideButton(open);
    // Half a turn while open, so the same image points the other way.
    hide_->setTransform(CGAffineTransformMakeRotation(open ? static_cast<CGFloat>(M_PI) : 0));
  }, nullptr);
}

/*
 * Shows one message as a table cell: the bubble, an optional time line and avatar, a spinner or a
 * failure mark beside the bubble, and a long-press menu that copies text or saves a picture. Cells
 * come from create, because setup needs the cell to be shared already; the setters then fill the
 * views setup made. The menu runs as a chain: the long press waits for the menu to show, showing
 * it marks the bubble and waits for it to hide, and hiding clears the mark. menuObservers_ holds
 * the observers for the current step of that chain.
 */
#include "app/me/screens/BubbleMessageCell.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/me/screens/BubbleMessagesView.h"
#include "app/me/screens/BubbleView.h"
#include "platform/core/DateFormatter.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITouch.h"

namespace {

constexpr double kBubbleCellErrorMarkSize = 20;
constexpr const char* kBubbleCellSaveAction = "saveImage:";
constexpr const char* kBubbleCellCopyAction = "copy:";

UIColor bubbleCellTimestampColor() { return UIColor::colorWithRed(0.533, 0.573, 0.647); }

}  // namespace

std::shared_ptr<BubbleMessageCell> BubbleMessageCell::create(int bubbleType, int bubbleStyle, int avatarStyle,
                                                             int mediaType, bool hasTimestamp,
                                                             const std::string& reuseIdentifier) {
  auto cell = std::make_shared<BubbleMessageCell>(bubbleType, avatarStyle, reuseIdentifier);
  // Kept out of the constructor because setup calls sharedView(), which needs a shared_ptr that
  // already owns the cell.
  cell->setup(bubbleStyle, mediaType, hasTimestamp);
  return cell;
}

BubbleMessageCell::BubbleMessageCell(int bubbleType, int avatarStyle, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), type_(bubbleType), avatarImageStyle_(avatarStyle) {}

BubbleMessageCell::~BubbleMessageCell() {
  // Tokens are left here when the cell goes away before its menu has closed.
  for (const auto& token : menuObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

void BubbleMessageCell::setup(int bubbleStyle, int mediaType, bool hasTimestamp) {
  // The base version is called by name because the override below would colour the content view as
  // well.
  UITableViewCell::setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setAccessoryType(UITableViewCellAccessoryNone);
  // The stock label and image are hidden, as the bubble takes their place.
  if (textLabel()) textLabel()->setHidden(true);
  if (imageView()) imageView()->setHidden(true);
  const CGSize content = contentView().bounds().size;

  double bubbleTop = 0;
  double timestampHeight = 0;
  if (hasTimestamp) {
    timestampLabel_ = std::make_shared<UILabel>(CGRectMake(0, 4, bounds().size.width, kTimestampHeight));
    timestampLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    timestampLabel_->setBackgroundColor(UIColor::clearColor());
    timestampLabel_->setTextAlignment(NSTextAlignmentCenter);
    timestampLabel_->setTextColor(bubbleCellTimestampColor());
    timestampLabel_->setShadowColor(UIColor::whiteColor());
    timestampLabel_->setShadowOffset(CGSizeMake(0, 1));
    timestampLabel_->setFont(getDefaultFontWithSize(11.5));
    contentView().addSubview(timestampLabel_);
    // With a time line the bubble starts at 14 and its view gives up kTimestampHeight of height.
    // The neededHeight methods add the same constant, so the two must change together.
    bubbleTop = 14;
    timestampHeight = kTimestampHeight;
  }

  double bubbleX = 0;
  double avatarWidth = 0;
  if (avatarImageStyle_ != kAvatarNone) {
    // An outgoing message has its avatar flush with the right edge and its bubble view from x 4;
    // an incoming one has the avatar at 0.5 and the bubble view from x 46. The bubble view's width
    // is the same on both sides: the content width less kAvatarSize.
    const bool outgoing = type_ == BubbleView::kBubbleOutgoing;
    const double avatarX = outgoing ? content.width - kAvatarSize : 0.5;
    bubbleX = outgoing ? 4 : 46;
    avatarWidth = kAvatarSize;
    avatarImageView_ = std::make_shared<UIImageView>();
    // The avatar stands on the bottom edge, and the flexible top margin keeps it there when the
    // row grows taller than the cell was at setup.
    avatarImageView_->setFrame(CGRectMake(avatarX, content.height - kAvatarSize, kAvatarSize, kAvatarSize));
    avatarImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                          UIViewAutoresizingFlexibleTopMargin);
    contentView().addSubview(avatarImageView_);
  }

  bubbleView_ = std::make_shared<BubbleView>(
      CGRectMake(bubbleX, bubbleTop, content.width - avatarWidth, content.height - timestampHeight), type_,
      bubbleStyle, mediaType);
  // Goes in at the back, so the time line and the avatar stay on top where their frames overlap
  // the bubble view.
  contentView().insertSubview(bubbleView_, 0);

  // The spinner and the failure mark are only made here; startUpload and showErrorButton place
  // them and add them to the cell.
  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setHidesWhenStopped(true);
  errorButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  errorButton_->setImage(UIImage::imageNamed("feedback_fail.png"), UIControlStateNormal);
  errorButton_->setBackgroundColor(UIColor::clearColor());
  // The cell owns the button and the button keeps the closure, so a strong pointer would keep the
  // cell alive for good.
  std::weak_ptr<BubbleMessageCell> weak = std::static_pointer_cast<BubbleMessageCell>(sharedView());
  errorButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto cell = weak.lock();
        if (!cell) return;
        if (auto delegate = cell->delegate_.lock()) delegate->bubbleMessageCellDidSendFailMessage(*cell, 1);
      },
      UIControlEventTouchUpInside);

  auto press = std::make_shared<UILongPressGestureRecognizer>(std::static_pointer_cast<BubbleMessageCell>(sharedView()),
                                                              &BubbleMessageCell::handleLongPress);
  press->setMinimumPressDuration(0.4);
  addGestureRecognizer(press);
}

void BubbleMessageCell::setMessage(const std::string& text) { bubbleView_->setText(text); }

void BubbleMessageCell::setMedia(const std::shared_ptr<UIImage>& picture) {
  // A null picture is ignored, which leaves the bubble with whatever it showed before.
  if (picture) bubbleView_->setData(picture);
}

void BubbleMessageCell::setTimestamp(int64_t secondsSince1970) {
  // Does nothing for a cell created without a time line, as the label is made in setup or not at
  // all.
  if (timestampLabel_) {
    timestampLabel_->setText(DateFormatter::localizedString(static_cast<double>(secondsSince1970),
                                                            DateFormatter::Style::kMedium,
                                                            DateFormatter::Style::kShort));
  }
}

void BubbleMessageCell::setAvatarImage(const std::shared_ptr<UIImage>& picture) {
  // A cell made with kAvatarNone has no image view. A style that is neither circle nor square
  // clears the picture.
  if (!avatarImageView_) return;
  if (avatarImageStyle_ == kAvatarCircle) avatarImageView_->setImage(BubbleMessagesView::circleImageWithSize(picture, kAvatarSize));
  else if (avatarImageStyle_ == kAvatarSquare) avatarImageView_->setImage(BubbleMessagesView::squareImageWithSize(picture, kAvatarSize));
  else avatarImageView_->setImage(nullptr);
}

void BubbleMessageCell::setBackgroundColor(std::optional<UIColor> color) {
  UITableViewCell::setBackgroundColor(color);
  contentView().setBackgroundColor(color);
  // The colour can be set before setup has made the bubble, hence the check.
  if (bubbleView_) bubbleView_->setBackgroundColor(color);
}

CGRect BubbleMessageCell::bubbleFrame() const { return bubbleView_->bubbleFrame(); }

// Gives the top left corner for an item placed next to the bubble and centred on its height.
// bubbleFrame is relative to the bubble view, so that view's origin is added. An incoming bubble
// at (0, 6) sized 100 by 60, in a view at (46, 14), puts a 20 high item at x 0 + 100 + 46 + 10 =
// 156 and y 6 + 14 + 20 = 40.
CGPoint BubbleMessageCell::besideBubble(double height, double outgoingGap) const {
  const CGRect bubble = bubbleFrame();
  const CGPoint origin = bubbleView_->frame().origin;
  const double x = type_ == BubbleView::kBubbleOutgoing ? bubble.origin.x + origin.x - outgoingGap
                                                        : bubble.origin.x + bubble.size.width + origin.x + 10;
  return CGPointMake(x, bubble.origin.y + origin.y + (bubble.size.height - height) / 2);
}

void BubbleMessageCell::startUpload() {
  const CGSize size = indicator_->frame().size;
  // For an outgoing message the gap runs from the bubble's left edge to the item's left edge, so
  // it has to include the item's own width plus 10 of space.
  const CGPoint at = besideBubble(size.height, size.width + 10);
  indicator_->setFrame(CGRectMake(at.x, at.y, size.width, size.height));
  addSubview(indicator_);
  indicator_->startAnimating();
}

void BubbleMessageCell::stopUpload() {
  // The superview check lets this be called when no upload was started.
  if (indicator_->superview() == this) indicator_->removeFromSuperview();
  indicator_->stopAnimating();
}

void BubbleMessageCell::showErrorButton() {
  // The gap of 30 is the mark's 20 plus 10 of space; it matters for outgoing bubbles only, as
  // incoming ones use a fixed 10.
  const CGPoint at = besideBubble(kBubbleCellErrorMarkSize, 30);
  errorButton_->setFrame(CGRectMake(at.x, at.y, kBubbleCellErrorMarkSize, kBubbleCellErrorMarkSize));
  addSubview(errorButton_);
}

void BubbleMessageCell::hideErrorButton() {
  if (errorButton_->superview() == this) errorButton_->removeFromSuperview();
}

// Static, so a table can ask for the row height before it has a cell. The taller of bubble and
// avatar counts, so a short text beside an avatar still gets the avatar's full height.
double BubbleMessageCell::neededHeightForText(const std::string& text, bool timestamp, bool avatar) {
  return (timestamp ? kTimestampHeight : 0) + std::max(BubbleView::cellHeightForText(text), avatar ? kAvatarSize : 0);
}

double BubbleMessageCell::neededHeightForImage(const std::shared_ptr<UIImage>& picture, bool timestamp, bool avatar) {
  return (timestamp ? kTimestampHeight : 0) +
         std::max(BubbleView::cellHeightForImage(picture), avatar ? kAvatarSize : 0);
}

void BubbleMessageCell::handleLongPress(UIGestureRecognizer& recognizer) {
  // A long press reports several states and the menu belongs to the first. The cell must become
  // first responder because the menu asks the first responder which actions it can perform; if
  // that is refused, no menu appears.
  if (recognizer.state() != UIGestureRecognizerStateBegan || !becomeFirstResponder()) return;
  UIMenuController& menu = UIMenuController::sharedMenuController();
  if (bubbleView_->data()) {
    menu.setMenuItems({{"Save", kBubbleCellSaveAction}});
  } else {
    // The menu controller is shared by the whole app, so a Save item left by an earlier picture
    // has to be cleared for a text bubble. Copy is a standard item and needs no entry.
    menu.setMenuItems({});
  }
  // The bubble's frame is converted to the cell's coordinates and trimmed by 4 at top and bottom,
  // so a bubble 60 high gives a target 52 high.
  const CGRect target = CGRectInset(bubbleView_->convertRectToView(bubbleFrame(), this), 0, 4);
  menu.setTargetRect(target, this);
  std::weak_ptr<BubbleMessageCell> weak = std::static_pointer_cast<BubbleMessageCell>(sharedView());
  // Registered before the menu is made visible, or the notification that marks the bubble would be
  // missed.
  menuObservers_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
      UIMenuController::kWillShowMenuNotification, nullptr, [weak](const NSNotification&) {
        if (auto cell = weak.lock()) cell->menuWillShow();
      }));
  menu.setMenuVisible(true, true);
}

void BubbleMessageCell::menuWillShow() {
  // The show observer listens to any sender, so it is dropped at once; otherwise a menu opened
  // later from another cell would mark this bubble too.
  for (const auto& token : menuObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  menuObservers_.clear();
  std::weak_ptr<BubbleMessageCell> weak = std::static_pointer_cast<BubbleMessageCell>(sharedView());
  menuObservers_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
      UIMenuController::kWillHideMenuNotification, nullptr, [weak](const NSNotification&) {
        if (auto cell = weak.lock()) cell->menuWillHide();
      }));
  // The mark is set here rather than in the long press, so a bubble is marked only when the menu
  // really comes up.
  bubbleView_->setSelectedToShowCopyMenu(true);
}

void BubbleMessageCell::menuWillHide() {
  for (const auto& token : menuObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  menuObservers_.clear();
  bubbleView_->setSelectedToShowCopyMenu(false);
}

// A bubble holding a picture offers Save and not Copy, one without offers Copy and not Save. Other
// actions are left to the base class.
bool BubbleMessageCell::canPerformAction(const std::string& action, const void* sender) const {
  const bool picture = bubbleView_->data() != nullptr;
  if (action == kBubbleCellSaveAction) return picture;
  if (action == kBubbleCellCopyAction) return !picture;
  return UITableViewCell::canPerformAction(action, sender);
}

bool BubbleMessageCell::performAction(const std::string& action, const void* sender) {
  // The action is checked against the bubble's content again; a copy asked of a picture bubble
  // falls through to the base class.
  if (action == kBubbleCellCopyAction && canPerformAction(action, sender)) {
    copy();
    return true;
  }
  if (action == kBubbleCellSaveAction && canPerformAction(action, sender)) {
    saveImage();
    return true;
  }
  return UITableViewCell::performAction(action, sender);
}

void BubbleMessageCell::copy() {
  UIPasteboard::generalPasteboard().setString(bubbleView_->text());
  resignFirstResponder();
}

void BubbleMessageCell::saveImage() {
  // The callback captures nothing from the cell, so the result is reported even if the cell has
  // been reused or released by then.
  UIImageWriteToSavedPhotosAlbum(bubbleView_->data(), [](const UIImagePtr&, const std::optional<NSError>& error) {
    auto alert = error ? UIAlertView::create("Save Error", error->localizedDescription, {}, "OK")
                       : UIAlertView::create("Save Success", "Image has Saved !", {}, "OK");
    alert->show();
  });
}

void BubbleMessageCell::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  if (!touches.empty()) {
    // Measured in the bubble view's coordinates, the same ones bubbleFrame uses. The edges count
    // as inside: for a bubble from x 0 to 100, a touch at 100 passes and one at 101 does not.
    const CGPoint point = touches.front()->locationInView(bubbleView_.get());
    const CGRect bubble = bubbleFrame();
    const bool inside = point.x >= bubble.origin.x && point.x <= bubble.origin.x + bubble.size.width &&
                        point.y >= bubble.origin.y && point.y <= bubble.origin.y + bubble.size.height;
    // A touch beside the bubble stops here: the base class is not told that it ended, and an open
    // menu is not closed by this method.
    if (!inside) return;
  }
  UITableViewCell::touchesEnded(touches, event);
  // The cell is first responder after a long press, so a tap on its bubble then closes the menu
  // and gives that role up.
  if (isFirstResponder()) {
    UIMenuController::sharedMenuController().setMenuVisible(false, true);
    resignFirstResponder();
  }
}

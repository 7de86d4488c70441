/*
 * Runs the conversation screen: a table of bubbles with the input bar below it. Row content comes
 * from the data source and row kinds from the delegate, and the cell and height methods ask the
 * same helpers so that they agree. Text changes go through layoutForTextChange, which grows or
 * shrinks the bar, the text view and the table's bottom inset by one amount. Keyboard
 * notifications move the bar and set the inset anew, while a drag of the keyboard moves the bar
 * alone. The views exist only once viewDidLoad has run setup.
 */
#include "app/me/screens/BubbleMessagesViewController.h"

#include <algorithm>

#include "app/me/screens/BubbleMessageCell.h"
#include "app/me/screens/BubbleMessageTextView.h"
#include "app/me/screens/BubbleMessagesView.h"
#include "app/me/screens/BubbleView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"

BubbleMessagesViewController::BubbleMessagesViewController() = default;

BubbleMessagesViewController::~BubbleMessagesViewController() {
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  // Empty when viewWillDisappear has already run; this covers a controller destroyed without it.
  // The checks below cover one whose view was never loaded.
  for (const auto& token : keyboardObservers_) center.removeObserver(token);
  // The text view follows the table's pan only while both stand.
  if (inputToolBarView_) inputToolBarView_->textView().setDismissivePanGestureRecognizer(nullptr);
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void BubbleMessagesViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  setup();
}

// The table comes first because the text view is given its pan gesture. The bar comes next, since
// creating it makes this controller the one that answers the bar style, and the buttons and final
// frames follow once the bar's size is known.
void BubbleMessagesViewController::setup() {
  UIView& root = *view();
  setAutomaticallyAdjustsScrollViewInsets(false);
  // A root that is itself a scroll view must stay still, or it would move the table and the bar
  // together.
  if (auto* scroll = dynamic_cast<UIScrollView*>(&root)) scroll->setScrollEnabled(false);
  const CGSize size = root.bounds().size;
  auto self = std::static_pointer_cast<BubbleMessagesViewController>(sharedController());

  tableView_ = std::make_shared<UITableView>(
      CGRectMake(0, kTopBarHeight, size.width, size.height - kTopBarHeight - kInputBarHeight), UITableViewStylePlain);
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  root.addSubview(tableView_);

  cameraButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  auto photo = UIImage::imageNamed("PhotoIcon.png");
  // Without the picture the button still gets a size of 26 by 26, and the text field is shifted by
  // that same size further down.
  const CGSize icon = photo ? photo->size() : CGSizeMake(26, 26);
  cameraButton_->setBackgroundImage(photo, UIControlStateNormal);
  cameraButton_->setFrame(CGRectMake(10, (kInputBarHeight - icon.height) / 2, icon.width, icon.height));
  // The handlers hold the screen weakly: the screen owns the buttons and the buttons own the
  // handlers, so a strong reference would keep all of them alive for good.
  std::weak_ptr<BubbleMessagesViewController> weak = self;
  cameraButton_->addTarget(
      [weak](UIControl& control, UIEvent*) {
        auto screen = weak.lock();
        auto delegate = screen ? screen->delegate() : nullptr;
        if (auto* button = dynamic_cast<UIButton*>(&control); delegate && button) delegate->cameraPressed(*button);
      },
      UIControlEventTouchUpInside);

  inputToolBarView_ = BubbleMessageInputView::create(
      CGRectMake(0, size.height - kInputBarHeight, size.width, kInputBarHeight),
      std::static_pointer_cast<BubbleMessageInputViewDelegate>(self));
  BubbleMessageTextView& text = inputToolBarView_->textView();
  text.setDelegate(std::static_pointer_cast<UITextViewDelegate>(self));
  text.setDismissivePanGestureRecognizer(&tableView_->panGestureRecognizer());
  text.setKeyboardDelegate(std::static_pointer_cast<BubbleDismissiveTextViewDelegate>(self));
  text.setPlaceHolder(kPlaceHolder);

  auto send = sendButton();
  // Starts disabled because the text is empty; layoutForTextChange decides from then on.
  send->setEnabled(false);
  const double barWidth = inputToolBarView_->bounds().size.width;
  send->setFrame(CGRectMake(barWidth - 69, 10, 59, 26));
  send->addTarget(
      [weak](UIControl& control, UIEvent*) {
        auto screen = weak.lock();
        if (auto* button = dynamic_cast<UIButton*>(&control); screen && button) screen->sendPressed(*button);
      },
      UIControlEventTouchUpInside);
  inputToolBarView_->setSendButton(send);
  root.addSubview(inputToolBarView_);
  // The final frame is 43 wide instead of 59, but its right edge stays 10 points inside the bar:
  // 59 - 69 and 43 - 53 both give -10.
  send->setFrame(CGRectMake(barWidth - 53, 10, 43, 26));

  inputToolBarView_->addSubview(cameraButton_);
  // Makes room for the camera button. With a 26-point icon on a 320-point bar in the default
  // style, the text view goes from x 6 and width 242 to x 42 and width 212, so it ends at 254,
  // before the send button at 267.
  CGRect field = text.frame();
  field.origin.x += 10 + icon.width;
  field.size.width -= icon.width + 4;
  text.setFrame(field);

  setBackgroundColor(UIColor::whiteColor());
}

void BubbleMessagesViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  scrollToBottomAnimated(false);
  // Remembered as the base from which keyboardWillShowHide builds its insets, so it is read before
  // the observers are added.
  originalTableViewContentInset_ = tableView_->contentInset();
  // Appearing twice without disappearing in between must not register the observers again, or each
  // keyboard change would be handled twice.
  if (!keyboardObservers_.empty()) return;
  std::weak_ptr<BubbleMessagesViewController> weak =
      std::static_pointer_cast<BubbleMessagesViewController>(sharedController());
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  for (const char* name : {UIKeyboard::kWillShowNotification, UIKeyboard::kWillHideNotification}) {
    keyboardObservers_.push_back(center.addObserverForName(name, nullptr, [weak](const NSNotification& note) {
      if (auto screen = weak.lock()) screen->keyboardWillShowHide(note);
    }));
  }
}

void BubbleMessagesViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Editing ends before the observers are removed, so that a hide notification posted by it can
  // still bring the bar and the inset back.
  inputToolBarView_->resignFirstResponder();
  view()->endEditing(true);
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : keyboardObservers_) center.removeObserver(token);
  keyboardObservers_.clear();
}

std::shared_ptr<UIButton> BubbleMessagesViewController::sendButton() { return BubbleMessagesView::defaultSendButton(); }

void BubbleMessagesViewController::sendPressed(UIButton& sender) {
  // The field is not cleared here; finishSend does that. The delegate gets the text without
  // surrounding spaces and newlines, the same form that decides whether the button is enabled.
  if (auto d = delegate()) d->sendPressed(sender, Strings::trimWhitespaceAndNewlines(inputToolBarView_->textView().text()));
}

void BubbleMessagesViewController::finishSend() {
  BubbleMessageTextView& text = inputToolBarView_->textView();
  text.setText("");
  text.setNeedsLayout();
  // Called by hand so that the emptied text goes through the usual path: the bar shrinks back and
  // the send button is disabled.
  textViewDidChange(text);
  scrollToBottomAnimated(false);
}

void BubbleMessagesViewController::scrollToBottomAnimated(bool animated) {
  if (!tableView_) return;
  const int64_t rows = tableView_->numberOfRowsInSection(0);
  // An empty table has no last row, and the index would be -1. With 5 rows the target is row 4.
  if (rows <= 0) return;
  tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(rows - 1, 0), UITableViewScrollPositionBottom,
                                     animated);
}

void BubbleMessagesViewController::scrollToRowAtIndexPath(const NSIndexPath& path, UITableViewScrollPosition position,
                                                          bool animated) {
  // Needs a loaded view, since the table is made in setup; scrollToBottomAnimated checks for that
  // itself.
  tableView_->scrollToRowAtIndexPath(path, position, animated);
}

void BubbleMessagesViewController::setBackgroundColor(const UIColor& color) {
  view()->setBackgroundColor(color);
  tableView_->setBackgroundColor(color);
  // Separators take the background's colour, which makes them invisible between the bubbles.
  tableView_->setSeparatorColor(color);
}

// --- Rows -------------------------------------------------------------------------

bool BubbleMessagesViewController::shouldHaveTimestampForRowAtIndexPath(const NSIndexPath& path) {
  auto d = delegate();
  if (!d) return false;
  // The periodic policies count from row 0, so the first row always has a timestamp: every third
  // means rows 0, 3, 6 and so on. Under the custom policy a delegate that gives no answer means no
  // timestamp.
  switch (d->timestampPolicy()) {
    case BubbleMessagesViewDelegate::kTimestampEveryRow: return true;
    case BubbleMessagesViewDelegate::kTimestampEverySecond: return path.row % 2 == 0;
    case BubbleMessagesViewDelegate::kTimestampEveryThird: return path.row % 3 == 0;
    case BubbleMessagesViewDelegate::kTimestampEveryFifth: return path.row % 5 == 0;
    case BubbleMessagesViewDelegate::kTimestampCustom: return d->hasTimestampForRowAtIndexPath(path).value_or(false);
    default: return false;
  }
}

bool BubbleMessagesViewController::shouldHaveAvatarForRowAtIndexPath(const NSIndexPath& path) {
  auto d = delegate();
  if (!d) return false;
  switch (d->avatarPolicy()) {
    case BubbleMessagesViewDelegate::kAvatarBoth: return true;
    case BubbleMessagesViewDelegate::kAvatarIncomingOnly:
      // Asks for the row's type only under this policy; outgoing rows then get neither an avatar
      // nor the height for one.
      return d->messageTypeForRowAtIndexPath(path) == BubbleView::kBubbleIncoming;
    default: return false;
  }
}

std::shared_ptr<UITableViewCell> BubbleMessagesViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  auto d = delegate();
  auto source = dataSource();
  // Without a delegate or a source the row is a blank cell, and heightForRowAtIndexPath gives it
  // height 0.
  if (!d || !source) return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  const int type = d->messageTypeForRowAtIndexPath(path);
  const int style = d->messageStyleForRowAtIndexPath(path);
  const int media = d->messageMediaTypeForRowAtIndexPath(path);
  const bool timestamp = shouldHaveTimestampForRowAtIndexPath(path);
  const bool avatar = shouldHaveAvatarForRowAtIndexPath(path);
  // A cell serves its own row only, and only while the row keeps its kind: a list
  // rebuilt with replies in between puts other messages on the same rows.
  const std::string identifier =
      stringWithFormat("MessageCell_%d_%d_%d_%d_%d", static_cast<int>(path.row), type, media, timestamp ? 1 : 0,
                       avatar ? 1 : 0);
  // Row 4 of type 1 and media 0 with a timestamp and no avatar looks for "MessageCell_4_1_0_1_0".
  // If the row later gains an avatar the name ends in 1, and a cell with the right parts is made
  // instead.
  auto cell = std::dynamic_pointer_cast<BubbleMessageCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    const double height = heightForRowAtIndexPath(table, path).value_or(44);
    // A row without an avatar is created with kAvatarNone, in step with the avatar flag passed to
    // the height calculation.
    cell = BubbleMessageCell::create(type, style, avatar ? d->avatarStyle() : BubbleMessageCell::kAvatarNone, media,
                                     timestamp, identifier);
    cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, height));
  }
  // From here on the content is set on new and reused cells alike, because a reused cell may still
  // hold an older message.
  if (timestamp) {
    if (auto seconds = source->timestampForRowAtIndexPath(path)) cell->setTimestamp(*seconds);
  }
  if (avatar) {
    if (type == BubbleView::kBubbleOutgoing) cell->setAvatarImage(source->avatarImageForOutgoingMessage());
    else if (type == BubbleView::kBubbleIncoming) cell->setAvatarImage(source->avatarImageForIncomingMessage());
  }
  cell->setMedia(source->dataForRowAtIndexPath(path));
  cell->setMessage(source->textForRowAtIndexPath(path));
  cell->setBackgroundColor(UIColor::clearColor());
  return cell;
}

std::optional<CGFloat> BubbleMessagesViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  auto d = delegate();
  auto source = dataSource();
  if (!d || !source) return 0;
  // Both flags come from the helpers the cell uses. If the two methods decided differently, the
  // row would be too high or too low for its parts.
  const bool timestamp = shouldHaveTimestampForRowAtIndexPath(path);
  const bool avatar = shouldHaveAvatarForRowAtIndexPath(path);
  if (d->messageMediaTypeForRowAtIndexPath(path) != BubbleView::kBubbleMediaText)
    return BubbleMessageCell::neededHeightForImage(source->dataForRowAtIndexPath(path), timestamp, avatar);
  return BubbleMessageCell::neededHeightForText(source->textForRowAtIndexPath(path), timestamp, avatar);
}

void BubbleMessagesViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // Deselected at once, so the row does not stay highlighted after the delegate has been told.
  table.deselectRowAtIndexPath(path, false);
  if (auto d = delegate()) d->cellSelected(path);
}

// --- Text -------------------------------------------------------------------------

void BubbleMessagesViewController::textViewDidBeginEditing(UITextView& textView) {
  textView.becomeFirstResponder();
  // Zero means not measured yet. The height is taken before typing starts, so the first change has
  // something to be compared with.
  if (previousTextViewContentHeight_ == 0)
    previousTextViewContentHeight_ =
        textView.sizeThatFits(CGSizeMake(textView.bounds().size.width, BubbleMessageInputView::kMaxHeight)).height;
  scrollToBottomAnimated(false);
}

void BubbleMessagesViewController::textViewDidEndEditing(UITextView& textView) { textView.resignFirstResponder(); }

void BubbleMessagesViewController::textViewDidChange(UITextView& textView) { layoutForTextChange(textView, true); }

// Works out how far the text's height moved since the last call, capped at 180, and applies that
// difference everywhere. From 36 to 55 the change is 19; from 170 to a text of 260 it is 10; at
// 180 further lines give 0; back from 180 to 120 it is -60.
void BubbleMessagesViewController::layoutForTextChange(UITextView& textView, bool animated) {
  const double max = BubbleMessageInputView::kMaxHeight;
  // The text's own height: the space the bar adds from the sixth line on is not the text's.
  double extra = 0;
  if (auto* grown = dynamic_cast<BubbleMessageTextView*>(&textView))
    extra = grown->contentInset().top + grown->contentInset().bottom;
  // The extra space is taken off before the cap: a measured 184 with insets of 4 and 4 counts as
  // 176, still below the limit.
  const double needed =
      std::min(textView.sizeThatFits(CGSizeMake(textView.bounds().size.width, max)).height - extra, max);
  if (previousTextViewContentHeight_ == 0) previousTextViewContentHeight_ = needed;
  const double previous = previousTextViewContentHeight_;
  const bool shrinking = needed < previous;
  const double change = (!shrinking && previous == max) ? 0 : std::min(needed - previous, max - previous);
  if (change != 0) {
    auto apply = [this, change, shrinking] {
      UIEdgeInsets inset = tableView_->contentInset();
      // The table's bottom inset grows by as much as the bar, so the last row can still be
      // scrolled clear of it.
      inset = UIEdgeInsets{0, 0, inset.bottom + change, 0};
      tableView_->setContentInset(inset);
      tableView_->setScrollIndicatorInsets(inset);
      scrollToBottomAnimated(false);
      // The text view shrinks before the bar does and grows only after the bar has grown, so the
      // bar is not the smaller of the two in between.
      if (shrinking) inputToolBarView_->adjustTextViewHeightBy(change);
      CGRect bar = inputToolBarView_->frame();
      // Moving up by the change and growing by it keeps the bottom edge in place: y 500 and height
      // 40 with a change of 19 become 481 and 59, both ending at 540.
      inputToolBarView_->setFrame(CGRectMake(0, bar.origin.y - change, bar.size.width, bar.size.height + change));
      if (!shrinking) inputToolBarView_->adjustTextViewHeightBy(change);
    };
    if (animated) UIView::animateWithDuration(0.25, apply);
    else apply();
    // Updated only after a change has been applied, so the stored height stays the one the bar was
    // last laid out for.
    previousTextViewContentHeight_ = std::min(needed, max);
  }
  textView.setNeedsLayout();
  // Text made only of spaces and newlines leaves the button disabled.
  setSendEnabled(!Strings::trimWhitespaceAndNewlines(textView.text()).empty());
}

void BubbleMessagesViewController::setSendEnabled(bool enabled) {
  UIButton* send = inputToolBarView_->sendButton();
  if (!send) return;
  send->setEnabled(enabled);
  // The disabled grey matches the one defaultSendButton starts with. The title and the border are
  // coloured separately, so both must be set.
  const UIColor colour = enabled ? UIColor::colorWithRGB255(14, 111, 231) : UIColor::colorWithWhite(0.4, 1);
  send->setTitleColor(colour, UIControlStateNormal);
  send->layer().setBorderColor(colour);
}

// --- Keyboard ---------------------------------------------------------------------

void BubbleMessagesViewController::keyboardWillShowHide(const NSNotification& notification) {
  const Json& info = notification.userInfo;
  UIView& root = *view();
  // The end frame is converted into the root view's coordinates, because the bar and the table are
  // placed in those.
  const CGRect keyboard =
      root.convertRectFromView(UIKeyboardFrameFromUserInfo(info, UIKeyboard::kFrameEndUserInfoKey), nullptr);
  const Json* duration = DictionaryValues::member(info, UIKeyboard::kAnimationDurationUserInfoKey);
  const Json* curve = DictionaryValues::member(info, UIKeyboard::kAnimationCurveUserInfoKey);
  // A missing or non-numeric duration falls back to the default one, and a missing curve counts as
  // 0.
  const double seconds = duration && duration->is_number() ? duration->get<double>() : UIKeyboard::kAnimationDuration;
  const int options = BubbleMessagesView::animationOptionsForCurve(curve ? static_cast<int>(JsonValues::integer(*curve)) : 0);
  UIView::animateWithDuration(seconds, 0, options, [this, keyboard] {
    UIView& rootView = *view();
    const double height = rootView.bounds().size.height;
    CGRect bar = inputToolBarView_->frame();
    // The bar sits on the keyboard's top edge but never starts lower than the resting line of a
    // bar of standard height. In a root 568 high, a keyboard top at 352 and a bar 59 high give y
    // 293. With the keyboard gone, a bar that has grown taller still ends at the keyboard's top
    // edge instead of running past it.
    bar.origin.y = std::min(keyboard.origin.y - bar.size.height, height - kInputBarHeight);
    inputToolBarView_->setFrame(bar);
    UIEdgeInsets inset = originalTableViewContentInset_;
    // Set outright instead of added to, so repeated notifications do not pile up. A bar of
    // standard height at rest gives 0, since the table already ends above it; the other three
    // sides keep their original values.
    inset.bottom = height - bar.origin.y - kInputBarHeight;
    tableView_->setContentInset(inset);
    tableView_->setScrollIndicatorInsets(inset);
  }, {});
}

void BubbleMessagesViewController::keyboardWillBeDismissed() {
  CGRect bar = inputToolBarView_->frame();
  // Uses the bar's current height, not the standard one, so a bar grown by several lines stays
  // fully visible at the bottom.
  bar.origin.y = view()->bounds().size.height - bar.size.height;
  inputToolBarView_->setFrame(bar);
}

void BubbleMessagesViewController::keyboardDidScrollToPoint(CGPoint point) {
  CGRect bar = inputToolBarView_->frame();
  // Only the vertical position counts, and it becomes the bar's bottom edge: a point at 400 in the
  // root puts a bar 59 high at 341. The table's inset is left as it was.
  const CGPoint local = view()->convertPointFromView(point, nullptr);
  bar.origin.y = local.y - bar.size.height;
  inputToolBarView_->setFrame(bar);
}

// Snapping back places the bar just as a drag step does, with the point taken as its bottom edge.
void BubbleMessagesViewController::keyboardWillSnapBackToPoint(CGPoint point) { keyboardDidScrollToPoint(point); }

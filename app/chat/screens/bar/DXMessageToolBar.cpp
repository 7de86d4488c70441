/*
 * Runs the chat's input bar: a row with a text field, a hold-to-talk button and three mode
 * buttons, above a space taken by the keyboard or by one panel. Button taps, keyboard notices and
 * text changes all end in a new frame whose bottom edge stays put, and the delegate is then told
 * the height. The controls are built when the bar first gets a superview, so public methods must
 * cope with their absence before that. Recording is a separate path from touch to delegate, with a
 * timer that can end it.
 */
#include "app/chat/screens/bar/DXMessageToolBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/chat/screens/bar/DXChatBarMoreView.h"
#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/bar/DXRecordView.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSTimer.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"

namespace dx_message_tool_bar_detail {

// Height of the plain more panel that setupSubviews makes when none was supplied.
constexpr CGFloat kDefaultMorePanelHeight = 100;
constexpr CGFloat kFacePanelHeight = 200;
constexpr double kModeSwitchDuration = 0.2;

// Bytes of the last code point of a UTF-8 text ending at `end`.
size_t lastCodePointLength(const std::string& text, size_t end) {
  // Steps back over UTF-8 continuation bytes (10xxxxxx) until it meets a lead byte: for "aé"
  // ending at 3 it passes A9, stops at C3 and returns 2. An `end` of 0 gives 0.
  size_t start = end;
  while (start > 0) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
  }
  return end - start;
}

// The text's last two UTF-16 units as UTF-8, when they are whole code points: one
// outside the basic plane, or two inside it. Empty otherwise.
std::string lastTwoUtf16Units(const std::string& text) {
  const size_t last = lastCodePointLength(text, text.size());
  // Four UTF-8 bytes are one code point outside the basic plane, which already makes two UTF-16
  // units.
  if (last == 4) return text.substr(text.size() - 4);
  // A text of a single basic-plane character has only one unit, so there is no pair to return.
  if (last == 0 || last > 3 || text.size() == last) return "";
  const size_t before = lastCodePointLength(text, text.size() - last);
  // A four-byte code point before the last one would have to be cut in half to give two units,
  // hence the empty result. Two three-byte code points, such as a sign and its variation selector,
  // return 6 bytes.
  if (before == 0 || before > 3) return "";
  return text.substr(text.size() - last - before);
}

// The selected state shows the keyboard picture on all three buttons, as tapping a selected one
// leads back to typing.
std::shared_ptr<UIButton> barButton(const char* image, long tag) {
  auto button = std::make_shared<UIButton>(CGRectZero);
  const auto picture = UIImage::imageNamed(image);
  button->setImage(picture, UIControlStateNormal);
  button->setImage(UIImage::imageNamed("chatBar_keyboard.png"), UIControlStateSelected);
  button->setTag(tag);
  // The button takes its size from the picture; without one it keeps an empty frame.
  if (picture) button->setFrame(CGRectMake(0, 0, picture->size().width, picture->size().height));
  return button;
}

void framedWhite(UIView& view) {
  view.setBackgroundColor(UIColor::whiteColor());
  // One device pixel: half a point on a screen of scale 2.
  view.layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  view.layer().setBorderColor(UIColor::colorWithRGB255(171, 173, 177));
  view.layer().setCornerRadius(5);
}

}  // namespace dx_message_tool_bar_detail

namespace detail_bar = dx_message_tool_bar_detail;

CGFloat DXMessageToolBar::defaultHeight() { return Device::isIphone6plus() ? 60 : 50; }

// The height is raised to a full row before anything is laid out. atof reads the leading number of
// the system version, so "7.1.2" becomes 7.1, which is enough for the comparisons with 7 further
// down.
DXMessageToolBar::DXMessageToolBar(CGRect frame)
    : UIView(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width,
                        std::max(frame.size.height, defaultHeight()))),
      version_(std::atof(DeviceProfile::current().systemVersion.c_str())) {
  toolbarView_ = std::make_shared<UIView>(CGRectMake(0, 0, bounds().size.width, defaultHeight()));
  toolbarView_->setBackgroundColor(UIColor::colorWithRGB255(244, 244, 246));
  toolbarView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(toolbarView_);
  auto hairline = std::make_shared<UIView>(CGRectMake(0, 0, bounds().size.width, 1 / UIScreen::mainScreen().scale()));
  hairline->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  hairline->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(hairline);
  // Observing starts here, before the controls exist, which is why keyboardWillChangeFrame tests
  // built_. The block holds a plain `this`, so the destructor must remove the observer.
  keyboardToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIKeyboard::kWillChangeFrameNotification, nullptr,
      [this](const NSNotification& notification) { keyboardWillChangeFrame(notification); });
}

DXMessageToolBar::~DXMessageToolBar() {
  NSNotificationCenter::defaultCenter().removeObserver(keyboardToken_);
  if (inputTextView_) inputTextView_->setDelegate({});
  stopRecordLimit();
}

void DXMessageToolBar::raiseToRowHeight(CGRect& frame) const {
  frame.size.height = std::max(frame.size.height, defaultHeight());
}

// No caller can make the bar lower than its row: a height of 30 becomes 50, or 60 on the larger
// phone. The top edge is left as given.
void DXMessageToolBar::setFrame(CGRect frame) {
  raiseToRowHeight(frame);
  UIView::setFrame(frame);
}

// Building waits for a superview because setupSubviews needs a shared pointer to the bar, which
// does not exist yet during construction. built_ keeps a later move to another superview from
// building twice.
void DXMessageToolBar::didMoveToSuperview() {
  UIView::didMoveToSuperview();
  if (superview() && !built_) setupSubviews();
}

CGFloat DXMessageToolBar::gap() const { return Device::isIphone6plus() ? 10 : 5; }

void DXMessageToolBar::setupSubviews() {
  built_ = true;
  const bool wide = Device::isIphone6plus();
  const CGFloat width = bounds().size.width;
  const CGFloat row = defaultHeight();
  const auto self = std::static_pointer_cast<DXMessageToolBar>(sharedView());

  styleChangeButton_ = detail_bar::barButton("chatBar_record.png", kStyleButtonTag);
  moreButton_ = detail_bar::barButton("chatBar_more.png", kMoreButtonTag);
  faceButton_ = detail_bar::barButton("chatBar_face.png", kFaceButtonTag);
  CGRect style = styleChangeButton_->frame();
  style.origin = CGPointMake(gap(), (row - style.size.height) / 2);
  styleChangeButton_->setFrame(style);
  styleChangeButton_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  CGRect more = moreButton_->frame();
  // The row is filled from both ends and the field takes the rest. With a width of 320, 35-point
  // pictures and a gap of 5, the style button covers 5 to 40, the more button 280 to 315, the face
  // button 235 to 270, and the field 45 to 230.
  more.origin = CGPointMake(width - gap() - more.size.width, (row - more.size.height) / 2);
  moreButton_->setFrame(more);
  CGRect face = faceButton_->frame();
  face.origin = CGPointMake(more.origin.x - (wide ? 20 : 10) - face.size.width, (row - face.size.height) / 2);
  faceButton_->setFrame(face);
  for (const auto& button : {styleChangeButton_, moreButton_, faceButton_}) {
    // All three buttons have a flexible top margin and so stay at the bottom of the row as it
    // grows; only the right-hand two also follow the right edge.
    if (button != styleChangeButton_) {
      button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
    }
    std::weak_ptr<DXMessageToolBar> weak = self;
    button->addTarget(
        [weak](UIControl& sender, UIEvent*) {
          if (auto bar = weak.lock()) bar->buttonAction(static_cast<UIButton&>(sender));
        },
        UIControlEventTouchUpInside, this);
    toolbarView_->addSubview(button);
  }

  const CGFloat fieldX = CGRectGetMaxX(style) + gap();
  const CGRect fieldFrame = CGRectMake(fieldX, wide ? 12 : 7, face.origin.x - gap() - fieldX, kMinTextHeight);
  inputTextView_ = std::make_shared<DXMessageTextView>(fieldFrame);
  inputTextView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  inputTextView_->setScrollEnabled(true);
  inputTextView_->setReturnKeyType(UIReturnKeySend);
  inputTextView_->setEnablesReturnKeyAutomatically(true);
  inputTextView_->setFont(getDefaultFontWithSize(16));
  // One line of the app font fills the 36-point field.
  inputTextView_->setTextContainerInset(UIEdgeInsets{6, 0, 6, 0});
  detail_bar::framedWhite(*inputTextView_);
  inputTextView_->setDelegate(std::weak_ptr<UITextViewDelegate>(self));
  setPlaceHolder(placeHolder_);
  toolbarView_->addSubview(inputTextView_);
  // The starting point for later growth: willShowInputTextViewToHeight moves the frames by the
  // difference from this value, so it must match the field as first laid out.
  previousTextViewContentHeight_ = std::clamp(getTextViewContentH(), kMinTextHeight, maxTextInputViewHeight_);

  // Has the same frame and resizing as the field, because showTextField swaps the two in place.
  recordButton_ = std::make_shared<UIButton>(fieldFrame);
  recordButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  detail_bar::framedWhite(*recordButton_);
  recordButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  recordButton_->setTitleColor(UIColor::colorWithRGB255(198, 199, 202), UIControlStateNormal);
  const NSBundle bundle = NSBundle::mainBundle();
  recordButton_->setTitle(bundle.localizedStringForKey("message.toolBar.record.touch"), UIControlStateNormal);
  recordButton_->setTitle(bundle.localizedStringForKey("message.toolBar.record.send"), UIControlStateHighlighted);
  recordButton_->setHidden(true);
  // Lifting inside finishes the recording and lifting outside cancels it, while the two drag
  // events only report that the finger has crossed the edge.
  recordButton_->addTarget(self, &DXMessageToolBar::recordButtonTouchDown, UIControlEventTouchDown);
  recordButton_->addTarget(self, &DXMessageToolBar::recordButtonTouchUpOutside, UIControlEventTouchUpOutside);
  recordButton_->addTarget(self, &DXMessageToolBar::recordButtonTouchUpInside, UIControlEventTouchUpInside);
  recordButton_->addTarget(self, &DXMessageToolBar::recordButtonDragOutside, UIControlEventTouchDragExit);
  recordButton_->addTarget(self, &DXMessageToolBar::recordButtonDragInside, UIControlEventTouchDragEnter);
  toolbarView_->addSubview(recordButton_);

  // A panel set beforehand is kept; this plain one is only the fallback.
  if (!moreView_) {
    moreView_ = std::make_shared<DXChatBarMoreView>(CGRectMake(0, row, width, detail_bar::kDefaultMorePanelHeight), 1);
    moreView_->setBackgroundColor(UIColor::lightGrayColor());
  }
  // Applies a choice made before the panel existed, which until now was only stored in
  // hideVoteAndAq_.
  setHideVoteAndAq(hideVoteAndAq_);
  faceView_ = std::make_shared<DXFaceView>(CGRectMake(0, row, width, detail_bar::kFacePanelHeight));
  faceView_->setBackgroundColor(UIColor::lightGrayColor());
  faceView_->delegate = this;
  recordView_ = std::make_shared<DXRecordView>(CGRectMake(0, 0, DXRecordView::kSize, DXRecordView::kSize));
}

// No value means the localized default, whereas an empty string means no placeholder at all.
// Before the controls are built the text is only stored, and setupSubviews applies it.
void DXMessageToolBar::setPlaceHolder(const std::optional<std::string>& text) {
  placeHolder_ = text;
  if (!inputTextView_) return;
  inputTextView_->setPlaceHolder(
      text ? *text : NSBundle::mainBundle().localizedStringForKey("message.toolBar.inputPlaceHolder"));
}

// Can lower the limit but not lift it above kMaxTextHeight. The field is not measured again here,
// so the new limit counts from the next height change.
void DXMessageToolBar::setMaxTextInputViewHeight(CGFloat height) {
  maxTextInputViewHeight_ = std::min(height, kMaxTextHeight);
}

void DXMessageToolBar::setHideVoteAndAq(bool hide) {
  hideVoteAndAq_ = hide;
  // A more panel of another class simply ignores the setting.
  if (auto* panel = dynamic_cast<DXChatBarMoreView*>(moreView_.get())) panel->setHideVoteAndAq(hide);
}

void DXMessageToolBar::resetFrame() { willShowInputTextViewToHeight(getTextViewContentH()); }

// Closes an open panel as well as the keyboard. The style button is left alone, so a bar in
// recording mode stays in it.
bool DXMessageToolBar::endEditing(bool force) {
  const bool ended = UIView::endEditing(force);
  if (faceButton_) faceButton_->setSelected(false);
  if (moreButton_) moreButton_->setSelected(false);
  willShowBottomView(nullptr);
  return ended;
}

void DXMessageToolBar::cancelTouchRecord() {
  if (!recordView_) return;
  stopRecordLimit();
  // Makes a later stopRecord, from the finger lifting inside, return at once, so a recording
  // dropped this way is not reported as finished.
  isStopRecord_ = true;
  recordView_->recordButtonTouchUpInside();
  recordView_->removeFromSuperview();
}

// --- Bottom view and keyboard ---

void DXMessageToolBar::willShowBottomHeight(CGFloat bottomHeight) {
  // Gives the bar its row plus bottomHeight and keeps the lower edge in place. With a 50-point row
  // at y 430 and a keyboard of 216, the height becomes 266 and y becomes 430 + 50 - 266 = 214, so
  // the bottom stays at 480.
  const CGRect old = frame();
  const CGFloat row = toolbarView_->frame().size.height;
  // The bar is already just its row, so neither the frame nor the delegate is bothered.
  if (bottomHeight == 0 && old.size.height == row) return;
  const CGFloat height = row + bottomHeight;
  setFrame(CGRectMake(old.origin.x, old.origin.y + old.size.height - height, old.size.width, height));
  if (auto told = delegate.lock()) told->didChangeFrameToHeight(frame().size.height);
}

void DXMessageToolBar::willShowBottomView(const std::shared_ptr<UIView>& bottomView) {
  // Covers both a panel that is already open and closing when none is open.
  if (bottomView == activityButtomView_) return;
  if (bottomView) {
    willShowBottomHeight(bottomView->frame().size.height);
    CGRect place = bottomView->frame();
    place.origin.y = CGRectGetMaxY(toolbarView_->frame());
    bottomView->setFrame(place);
    addSubview(bottomView);
  } else {
    willShowBottomHeight(0);
  }
  // The old panel leaves only after the bar has been resized for the new one, so switching panels
  // goes straight from one height to the other.
  if (activityButtomView_) activityButtomView_->removeFromSuperview();
  activityButtomView_ = bottomView;
}

void DXMessageToolBar::willShowKeyboardFromFrame(CGRect beginFrame, CGRect toFrame) {
  const CGFloat screen = UIScreen::mainScreen().bounds().size.height;
  // A start at the screen's lower edge means the keyboard is coming up. The bar makes room for it
  // and drops any open panel, since the two share the same space.
  if (beginFrame.origin.y == screen) {
    if (resignAndShowBottomView_) {
      resignAndShowBottomView_ = false;
    } else {
      willShowBottomHeight(toFrame.size.height);
    }
    if (activityButtomView_) activityButtomView_->removeFromSuperview();
    activityButtomView_ = nullptr;
  } else if (resignAndShowBottomView_) {
    // The keyboard is leaving because a panel takes its place. Resizing here would shrink the bar
    // to its row, so the flag is used up and the height is left to willShowBottomView.
    resignAndShowBottomView_ = false;
  } else {
    // Any other move: a keyboard that ends at the screen's lower edge is gone and needs no room,
    // otherwise its new height counts.
    willShowBottomHeight(toFrame.origin.y != screen ? toFrame.size.height : 0);
  }
}

void DXMessageToolBar::keyboardWillChangeFrame(const NSNotification& notification) {
  if (!built_) return;
  const Json& info = notification.userInfo;
  const CGRect begin = UIKeyboardFrameFromUserInfo(info, UIKeyboard::kFrameBeginUserInfoKey);
  const CGRect end = UIKeyboardFrameFromUserInfo(info, UIKeyboard::kFrameEndUserInfoKey);
  // Defaults for a notice that lacks these entries or carries something other than a number.
  double duration = UIKeyboard::kAnimationDuration;
  int curve = UIKeyboard::kAnimationCurve;
  if (info.is_object()) {
    if (const auto it = info.find(UIKeyboard::kAnimationDurationUserInfoKey); it != info.end() && it->is_number()) {
      duration = it->get<double>();
    }
    if (const auto it = info.find(UIKeyboard::kAnimationCurveUserInfoKey); it != info.end() && it->is_number()) {
      curve = it->get<int>();
    }
  }
  // UIKit keeps the curve in the option bits from 16 up, and the mask holds it to the four public
  // curves: a curve of 7 becomes 3. Starting from the current state lets a second notice take over
  // a running animation without a jump.
  UIView::animateWithDuration(
      duration, 0, UIViewAnimationOptionBeginFromCurrentState | ((curve & 3) << 16),
      [this, begin, end] { willShowKeyboardFromFrame(begin, end); }, nullptr);
}

// --- The growing field ---

CGFloat DXMessageToolBar::getTextViewContentH() const {
  // From system 7 on the height is measured by sizeThatFits and rounded up, so a fraction of a
  // point does not clip the last line: 55.1 becomes 56.
  if (version_ >= 7) return std::ceil(inputTextView_->sizeThatFits(inputTextView_->frame().size).height);
  return inputTextView_->contentSize().height;
}

void DXMessageToolBar::willShowInputTextViewToHeight(CGFloat toHeight, bool tellDelegate) {
  // Grows or shrinks the field by moving the bar's top edge. From 36 to 55 the change is 19: the
  // bar goes from y 430 to 411 and from 50 to 69 high, and the row grows alike. The field follows
  // through its resizing mask.
  toHeight = std::min(std::max(toHeight, kMinTextHeight), maxTextInputViewHeight_);
  // Most typing stays on the same line, so an unchanged height ends here without a call to the
  // delegate.
  if (toHeight == previousTextViewContentHeight_) return;
  const CGFloat change = toHeight - previousTextViewContentHeight_;
  CGRect bar = frame();
  bar.origin.y -= change;
  bar.size.height += change;
  setFrame(bar);
  CGRect row = toolbarView_->frame();
  row.size.height += change;
  toolbarView_->setFrame(row);
  // An open panel hangs below the row and has to move down with its lower edge.
  if (activityButtomView_) {
    CGRect below = activityButtomView_->frame();
    below.origin.y = CGRectGetMaxY(row);
    activityButtomView_->setFrame(below);
  }
  // Before system 7 the content is scrolled by hand to the middle of the resized field.
  if (version_ < 7) {
    const CGFloat contentHeight = inputTextView_->contentSize().height;
    inputTextView_->setContentOffset(
        CGPointMake(0, (contentHeight - inputTextView_->frame().size.height) / 2), true);
  }
  previousTextViewContentHeight_ = toHeight;
  // False when the bar goes back from recording to text, where didStyleChangeToRecord is the call
  // the delegate gets.
  if (!tellDelegate) return;
  if (auto told = delegate.lock()) told->didChangeFrameToHeight(frame().size.height);
}

void DXMessageToolBar::textChanged() {
  // While a draft is put away for recording the field is empty, so the delegate is given the draft
  // and does not take it for deleted.
  if (auto told = delegate.lock()) told->inputTextViewDidChange(saveMessage_ ? *saveMessage_ : inputTextView_->text());
  willShowInputTextViewToHeight(getTextViewContentH());
}

void DXMessageToolBar::sendFieldText() {
  // The delegate gets the text before the field is cleared; the fit afterwards brings the bar back
  // to one line.
  if (auto told = delegate.lock()) told->didSendText(inputTextView_->text());
  inputTextView_->setText("");
  willShowInputTextViewToHeight(getTextViewContentH());
}

// Once typing starts the keyboard is the active input, so none of the three buttons may stay
// selected. Returning true lets the editing begin.
bool DXMessageToolBar::textViewShouldBeginEditing(UITextView& field) {
  if (auto told = delegate.lock()) told->inputTextViewWillBeginEditing(field);
  faceButton_->setSelected(false);
  styleChangeButton_->setSelected(false);
  moreButton_->setSelected(false);
  return true;
}

void DXMessageToolBar::textViewDidBeginEditing(UITextView& field) {
  if (auto told = delegate.lock()) told->inputTextViewDidBeginEditing(field);
}

bool DXMessageToolBar::shouldChangeTextInRange(UITextView&, NSRange, const std::string& text) {
  // The Send key arrives as a lone newline. It sends the text and is refused as input; pasted text
  // that merely contains newlines goes in unchanged.
  if (text != "\n") return true;
  sendFieldText();
  return false;
}

void DXMessageToolBar::textViewDidChange(UITextView&) { textChanged(); }

void DXMessageToolBar::selectedFacialView(const std::string& face, bool isDelete) {
  std::string text = inputTextView_->text();
  if (isDelete || face.empty()) {
    // An emoji may be one code point or two, so the last two UTF-16 units are tried against the
    // panel's faces first. One tap then removes such a face whole, and for other text a single
    // code point goes.
    const std::string lastTwo = detail_bar::lastTwoUtf16Units(text);
    if (!lastTwo.empty() && DXFaceView::stringIsFace(lastTwo)) {
      text.resize(text.size() - lastTwo.size());
    } else if (!text.empty()) {
      // A lone half of a surrogate pair cannot stand in the text: the last code point goes.
      text.resize(text.size() - detail_bar::lastCodePointLength(text, text.size()));
    }
  } else {
    text += face;
  }
  inputTextView_->setText(text);
  // The text was set by code and not typed, so the delegate and the height are brought up to date
  // by hand.
  textChanged();
}

void DXMessageToolBar::sendFace() {
  // An empty field sends nothing; sendFieldText itself makes no such test.
  if (!inputTextView_->text().empty()) sendFieldText();
}

// --- Modes ---

void DXMessageToolBar::showTextField(bool textMode) {
  // Exactly one of the two controls sharing the frame is visible: the field in text mode, the
  // record button otherwise.
  UIView::animateWithDuration(detail_bar::kModeSwitchDuration, [this, textMode] {
    recordButton_->setHidden(textMode);
    inputTextView_->setHidden(!textMode);
  });
}

void DXMessageToolBar::buttonAction(UIButton& button) {
  // The state is flipped first, so `on` is what the tap asks for and not what was showing before.
  button.setSelected(!button.isSelected());
  const bool on = button.isSelected();
  switch (button.tag()) {
    case kStyleButtonTag:
      if (on) {
        faceButton_->setSelected(false);
        moreButton_->setSelected(false);
        willShowBottomView(nullptr);
        // The draft must be saved before the field is cleared, because textChanged then reports
        // the saved text and shrinks the bar to one line. Giving up the keyboard comes last, and
        // its notice lowers the bar.
        saveMessage_ = inputTextView_->text();
        inputTextView_->setText("");
        textChanged();
        inputTextView_->resignFirstResponder();
        showTextField(false);
      } else {
        inputTextView_->setText(saveMessage_.value_or(""));
        // Cleared so that textChanged reports the live text of the field again.
        saveMessage_.reset();
        willShowInputTextViewToHeight(getTextViewContentH(), false);
        inputTextView_->becomeFirstResponder();
        showTextField(true);
      }
      if (auto told = delegate.lock()) told->didStyleChangeToRecord(on);
      break;
    case kFaceButtonTag:
    case kMoreButtonTag: {
      const bool isFace = button.tag() == kFaceButtonTag;
      if (on) {
        (isFace ? moreButton_ : faceButton_)->setSelected(false);
        if (styleChangeButton_->isSelected()) {
          styleChangeButton_->setSelected(false);
        } else if (inputTextView_->isFirstResponder()) {
          // Must be set before the field gives up the keyboard, so that the resulting notice finds
          // it and does not collapse the bar just as the panel opens.
          resignAndShowBottomView_ = true;
          inputTextView_->resignFirstResponder();
        }
        willShowBottomView(isFace ? std::static_pointer_cast<UIView>(faceView_) : moreView_);
        showTextField(true);
      } else if (isFace && styleChangeButton_->isSelected()) {
        willShowBottomView(nullptr);
      } else {
        // Tapping the selected button again brings the keyboard back; its rise removes the panel
        // in willShowKeyboardFromFrame.
        styleChangeButton_->setSelected(false);
        inputTextView_->becomeFirstResponder();
      }
      break;
    }
    default: break;
  }
}

// --- Hold to talk ---

void DXMessageToolBar::stopRecordLimit() {
  // Does nothing when no timer is running, so every way of ending a hold can call it.
  if (recordLimitTimer_) recordLimitTimer_->invalidate();
  recordLimitTimer_.reset();
}

void DXMessageToolBar::recordButtonTouchDown() {
  // A new hold makes stopRecord effective again and replaces any timer left from the one before.
  isStopRecord_ = false;
  stopRecordLimit();
  std::weak_ptr<UIView> weak = sharedView();
  // Ends the recording after kRecordLimitSeconds even if the finger stays down. The timer holds
  // the bar weakly and so does not prolong its life.
  recordLimitTimer_ = NSTimer::scheduledTimerWithTimeInterval(kRecordLimitSeconds, false, [weak](NSTimer&) {
    if (auto bar = std::static_pointer_cast<DXMessageToolBar>(weak.lock())) bar->stopRecord();
  });
  recordButton_->setBackgroundColor(UIColor::colorWithRGB255(231, 233, 237));
  recordView_->recordButtonTouchDown();
  if (auto told = delegate.lock()) told->didStartRecordingVoiceAction(*recordView_);
}

void DXMessageToolBar::recordButtonTouchUpInside() {
  stopRecordLimit();
  stopRecord();
}

void DXMessageToolBar::stopRecord() {
  // Reached both from the timer and from the lifted finger, and the first one wins: if the limit
  // ends the recording, the later touch up inside returns here and the delegate hears of one
  // finish.
  if (isStopRecord_) return;
  isStopRecord_ = true;
  // Dropping the timer is enough: it either has just fired, and does not repeat, or was
  // invalidated by recordButtonTouchUpInside.
  recordLimitTimer_.reset();
  recordButton_->setBackgroundColor(UIColor::whiteColor());
  recordView_->recordButtonTouchUpInside();
  if (auto told = delegate.lock()) told->didFinishRecoingVoiceAction(*recordView_);
  // The record view is taken away only after the delegate has been called with it.
  recordView_->removeFromSuperview();
}

void DXMessageToolBar::recordButtonTouchUpOutside() {
  stopRecordLimit();
  recordButton_->setBackgroundColor(UIColor::whiteColor());
  // Here the delegate is told of the cancel before the record view changes its own state, the
  // reverse of the order in stopRecord.
  if (auto told = delegate.lock()) told->didCancelRecordingVoiceAction(*recordView_);
  recordView_->recordButtonTouchUpOutside();
  recordView_->removeFromSuperview();
}

// Leaving the button does not end the recording, and the limit timer runs on; what happens is
// decided by where the finger lifts.
void DXMessageToolBar::recordButtonDragOutside() {
  recordView_->recordButtonDragOutside();
  if (auto told = delegate.lock()) told->didDragOutsideAction(*recordView_);
}

void DXMessageToolBar::recordButtonDragInside() {
  recordView_->recordButtonDragInside();
  if (auto told = delegate.lock()) told->didDragInsideAction(*recordView_);
}

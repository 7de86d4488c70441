/*
 * Shows a dimmed panel with a white sheet at its bottom, where the student types the code from a
 * picture to unlock a chapter. getCodePic loads the picture and okBtnPressed sends the typed code;
 * both answer through a weak reference, so a late reply to a destroyed panel does nothing. The
 * panel never closes itself or reloads the chapters: it tells its delegate, also held weakly.
 * startWatchingKeyboard has to be called once the panel is held by a shared pointer, since the
 * taps and the sheet's movement with the keyboard depend on it. canDisAppear_ and keyboardShown_
 * carry the keyboard's state between the handlers.
 */
#include "app/course/screens/homes/StudentOpenLuckView.h"

#include <algorithm>
#include <cmath>

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CoursePageCalls.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITouch.h"

namespace unlock_panel_detail {

UIColor unlockPanelBlue() { return UIColor::colorWithRGB255(0, 153, 255); }

// The wrapped size of a text at the width in the app font, at most 2,000 high.
CGSize unlockPanelTextSize(const std::string& text, CGFloat fontSize, CGFloat width) {
  const CGRect box = boundingRectWithSize(text, CGSizeMake(width, 2000), NSStringDrawingUsesLineFragmentOrigin,
                                          {{NSFontAttributeName, getDefaultFontWithSize(fontSize)}});
  // Rounding up keeps a fractional size from clipping the last line or wrapping a word. The
  // minimum stops that rounding from passing the limit: with a width of 270.5 and a measured
  // 270.2, the result is 270.5 and not 271.
  return CGSizeMake(std::min(width, std::ceil(box.size.width)), std::ceil(box.size.height));
}

}  // namespace unlock_panel_detail

// Stacks the sheet's elements below the explanation, whose height T depends on the wrapping; B is
// the height of the note. The field starts at T + 8, the picture at T + 51, the button at T + 99
// and the note at T + 139. layoutSheet repeats these offsets for a new width, so both places must
// change together.
StudentOpenLuckView::StudentOpenLuckView(CGRect frame) : View(frame) {
  using namespace unlock_panel_detail;
  setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.7));
  const CGFloat W = frame.size.width;
  const CGFloat textWidth = W - 50;
  const CGSize explanation = unlockPanelTextSize(kExplanation, 15, textWidth);
  const CGSize note = unlockPanelTextSize(kNote, 11, textWidth);
  const CGFloat T = explanation.height;
  const CGFloat B = note.height;
  const unsigned stretch = UIViewAutoresizingFlexibleWidth;

  // As wide as the panel from the start, so its stretching elements keep their widths.
  bottomView_ = std::make_shared<UIView>(CGRectMake(0, 0, W, 0));
  bottomView_->setBackgroundColor(UIColor::whiteColor());
  // The flexible top margin keeps the sheet against the panel's lower edge when the panel's height
  // changes.
  bottomView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  addSubview(bottomView_);

  explanationLabel_ = std::make_shared<UILabel>(CGRectMake(25, 5, explanation.width, T));
  auto& explanationLabel = explanationLabel_;
  explanationLabel->setText(kExplanation);
  explanationLabel->setFont(getDefaultFontWithSize(15));
  explanationLabel->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  explanationLabel->setTextAlignment(NSTextAlignmentLeft);
  explanationLabel->setNumberOfLines(0);
  explanationLabel->setAutoresizingMask(stretch);
  bottomView_->addSubview(explanationLabel);
  bottomViewHeight_ = static_cast<float>(T + 5);

  textField_ = std::make_shared<UITextField>(CGRectMake(25, T + 8, textWidth, 35));
  textField_->setBorderStyle(UITextBorderStyleNone);
  textField_->layer().setBorderWidth(1);
  textField_->layer().setBorderColor(unlockPanelBlue());
  textField_->layer().setCornerRadius(5);
  textField_->setClipsToBounds(true);
  textField_->setTextColor(unlockPanelBlue());
  textField_->setFont(getDefaultFontWithSize(15));
  textField_->setPlaceholder(kPlaceholder);
  textField_->setAutoresizingMask(stretch);
  bottomView_->addSubview(textField_);

  imageView_ = std::make_shared<UIImageView>(CGRectMake(25, T + 51, 100, 40));
  imageView_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  imageView_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  bottomView_->addSubview(imageView_);

  // Takes the same frame as the picture, because the two stand in for each other: the text shows
  // while there is no picture to show.
  loadPicMsg_ = std::make_shared<UILabel>(imageView_->frame());
  loadPicMsg_->setText(kLoadingText);
  loadPicMsg_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  loadPicMsg_->setFont(getDefaultFontWithSize(15));
  loadPicMsg_->setTextAlignment(NSTextAlignmentLeft);
  loadPicMsg_->setNumberOfLines(0);
  loadPicMsg_->setHidden(true);
  bottomView_->addSubview(loadPicMsg_);

  exChangeOneBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  exChangeOneBtn_->setFrame(CGRectMake(130, T + 54, 60, 30));
  exChangeOneBtn_->setTitle(std::string(kAnotherTitle), UIControlStateNormal);
  exChangeOneBtn_->setTitleColor(unlockPanelBlue(), UIControlStateNormal);
  exChangeOneBtn_->titleLabel()->setFont(getDefaultFontWithSize(15));
  // The panel holds this button, so the handler takes a plain `this`; a shared pointer here would
  // form a cycle and keep the panel alive for good.
  exChangeOneBtn_->addTarget([this](UIControl&, UIEvent*) { NextPic(); }, UIControlEventTouchUpInside);
  bottomView_->addSubview(exChangeOneBtn_);

  codeErrorLabel_ = std::make_shared<UILabel>(
      CGRectMake(W - 135, T + 56, 110, getDefaultFontWithSize(20)->lineHeight()));
  codeErrorLabel_->setText(kCodeErrorText);
  codeErrorLabel_->setTextColor(UIColor::redColor());
  codeErrorLabel_->setFont(getDefaultFontWithSize(15));
  codeErrorLabel_->setTextAlignment(NSTextAlignmentRight);
  codeErrorLabel_->setHidden(true);
  codeErrorLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  bottomView_->addSubview(codeErrorLabel_);

  okBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  okBtn_->setFrame(CGRectMake(25, T + 99, textWidth, 35));
  okBtn_->setBackgroundColor(unlockPanelBlue());
  okBtn_->layer().setCornerRadius(5);
  okBtn_->setTitle(std::string(kOkTitle), UIControlStateNormal);
  okBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  okBtn_->titleLabel()->setFont(getDefaultFontWithSize(15));
  okBtn_->setAutoresizingMask(stretch);
  okBtn_->addTarget([this](UIControl&, UIEvent*) { okBtnPressed(); }, UIControlEventTouchUpInside);
  bottomView_->addSubview(okBtn_);

  noteLabel_ = std::make_shared<UILabel>(CGRectMake(25, T + 139, note.width, B));
  auto& noteLabel = noteLabel_;
  noteLabel->setText(kNote);
  noteLabel->setFont(getDefaultFontWithSize(11));
  noteLabel->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  noteLabel->setTextAlignment(NSTextAlignmentLeft);
  noteLabel->setNumberOfLines(0);
  noteLabel->setAutoresizingMask(stretch);
  bottomView_->addSubview(noteLabel);

  // The note ends at T + 139 + B and 5 points are left under it. With T = 36 and B = 28 the sheet
  // is 208 high, and in a panel 600 high it starts at 392.
  bottomViewHeight_ = static_cast<float>(T + B + 144);
  bottomView_->setFrame(CGRectMake(0, frame.size.height - bottomViewHeight_, W, bottomViewHeight_));

  clearCacheView_ = std::make_shared<MessageCenterView>(
      CGRectMake((W - 110) / 2, (bottomViewHeight_ - 68) / 2, 110, 68));
  // Records the width the elements were laid out for, so that layoutSubviews measures the texts
  // again only when the width differs.
  sheetWidth_ = W;
  clearCacheView_->setShowIndicator(true);
  // Kept invisible until showClearCacheView raises the alpha.
  clearCacheView_->setAlpha(0);
  clearCacheView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  bottomView_->addSubview(clearCacheView_);
}

// Cancels a picture still on its way, and removes the observer only if startWatchingKeyboard
// registered one.
StudentOpenLuckView::~StudentOpenLuckView() {
  pictureRequest_.cancel();
  if (watching_) NSNotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

// Separate from the constructor because the tap and the observers need a shared pointer to the
// panel. Without one it returns with watching_ still false, so a later call can succeed; after a
// success, further calls change nothing and no handler is registered twice.
void StudentOpenLuckView::startWatchingKeyboard() {
  auto me = self();
  if (!me || watching_) return;
  watching_ = true;
  auto tap = std::make_shared<UITapGestureRecognizer>(me, &StudentOpenLuckView::HiddenKeyBoard);
  tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(me));
  addGestureRecognizer(tap);
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, &StudentOpenLuckView::keyboardWillShow, UIKeyboard::kWillShowNotification);
  center.addObserver(me, &StudentOpenLuckView::keyboardWillHide, UIKeyboard::kWillHideNotification);
}

bool StudentOpenLuckView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Taps on the buttons and the field are theirs.
  for (UIView* view = touch.view(); view && view != this; view = view->superview())
    if (dynamic_cast<UIControl*>(view)) return false;
  return true;
}

// The sheet's top edge while the keyboard is away. It depends on bottomViewHeight_, which must be
// up to date before this is called.
CGFloat StudentOpenLuckView::restingSheetY() const { return bounds().size.height - bottomViewHeight_; }

// Measures both texts again, as a narrower panel may wrap them into more lines and push everything
// below down. It sets the new sheet height but not the sheet's own frame; layoutSubviews applies
// that right after.
void StudentOpenLuckView::layoutSheet(CGFloat W) {
  using namespace unlock_panel_detail;
  const CGFloat textWidth = W - 50;
  const CGSize explanation = unlockPanelTextSize(kExplanation, 15, textWidth);
  const CGSize note = unlockPanelTextSize(kNote, 11, textWidth);
  const CGFloat T = explanation.height;
  const CGFloat B = note.height;
  explanationLabel_->setFrame(CGRectMake(25, 5, explanation.width, T));
  textField_->setFrame(CGRectMake(25, T + 8, textWidth, 35));
  imageView_->setFrame(CGRectMake(25, T + 51, 100, 40));
  loadPicMsg_->setFrame(imageView_->frame());
  exChangeOneBtn_->setFrame(CGRectMake(130, T + 54, 60, 30));
  codeErrorLabel_->setFrame(CGRectMake(W - 135, T + 56, 110, getDefaultFontWithSize(20)->lineHeight()));
  okBtn_->setFrame(CGRectMake(25, T + 99, textWidth, 35));
  noteLabel_->setFrame(CGRectMake(25, T + 139, note.width, B));
  bottomViewHeight_ = static_cast<float>(T + B + 144);
  clearCacheView_->setFrame(CGRectMake((W - 110) / 2, (bottomViewHeight_ - 68) / 2, 110, 68));
  sheetWidth_ = W;
}

void StudentOpenLuckView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat W = bounds().size.width;
  // Comes first because it may change bottomViewHeight_, which both the size and the resting
  // position below use.
  if (W != sheetWidth_) layoutSheet(W);
  CGRect frame = bottomView_->frame();
  frame.size = CGSizeMake(W, bottomViewHeight_);
  // While the keyboard is up, the raised position is kept and only the size follows; otherwise a
  // layout pass would drop the sheet behind the keyboard.
  if (!keyboardShown_) frame.origin.y = restingSheetY();
  bottomView_->setFrame(frame);
}

void StudentOpenLuckView::keyboardWillShow(const NSNotification& notification) {
  canDisAppear_ = false;
  keyboardShown_ = true;
  keyboardHeight_ = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
  // The default holds when the notification carries no duration of its own.
  double duration = UIKeyboard::kAnimationDuration;
  if (const Json* value = DictionaryValues::member(notification.userInfo, UIKeyboard::kAnimationDurationUserInfoKey))
    duration = JsonValues::real(*value);
  // Starts from the resting position and not from the current one, so repeated notifications, such
  // as a change of keyboard height, do not add up. With a resting y of 392 and a keyboard of 216
  // the sheet moves to 225, its lower edge 167 points above the panel's.
  const CGFloat y = restingSheetY() - keyboardHeight_ + 49;
  UIView::animateWithDuration(duration, [this, y] {
    CGRect frame = bottomView_->frame();
    frame.origin.y = y;
    bottomView_->setFrame(frame);
  });
}

// The flags are reset before the animation, so a layout pass during it aims at the same resting
// position.
void StudentOpenLuckView::keyboardWillHide(const NSNotification&) {
  canDisAppear_ = true;
  keyboardShown_ = false;
  const CGFloat y = restingSheetY();
  UIView::animateWithDuration(0.25, [this, y] {
    CGRect frame = bottomView_->frame();
    frame.origin.y = y;
    bottomView_->setFrame(frame);
  });
}

// A tap works in two stages: with the keyboard up it only ends editing, and the hide notification
// then sets canDisAppear_, so the next tap asks the delegate to hide the panel.
void StudentOpenLuckView::HiddenKeyBoard() {
  if (!canDisAppear_) {
    endEditing(true);
    return;
  }
  if (auto owner = delegate_.lock()) owner->openLuckViewOnlyHidden();
}

// Returns the picture area to its loading state, drops the earlier request and starts a new one.
// The old picture is hidden at once, so the student does not type a code from it.
void StudentOpenLuckView::getCodePic() {
  codeErrorLabel_->setHidden(true);
  imageView_->setHidden(true);
  loadPicMsg_->setText(kLoadingText);
  loadPicMsg_->setHidden(false);
  const std::string address = GlobalEncoder::URLEscapedAddress(CourseApi::getMoocDomain() + kCodePicturePath);
  // Stored before the request starts, since the reply compares its own address with this one.
  pictureAddress_ = address;
  pictureRequest_.cancel();
  std::weak_ptr<StudentOpenLuckView> weak = self();
  pictureRequest_ = CoursePageCalls::fetchPicture(address, kPictureTimeout, true, [weak, address](
                                                                                      CoursePageCalls::Picture answer) {
    auto panel = weak.lock();
    if (!panel) return;
    // Counts every reply that finds the panel alive, including failures and those whose picture is
    // not shown.
    ++panel->picturesAnswered_;
    if (answer.kind == CoursePageCalls::Picture::Kind::kNoAnswer) return;  // the text stays as it is
    if (answer.kind == CoursePageCalls::Picture::Kind::kRefused) {
      // The label is still visible from the start of the load, so changing its text is enough; the
      // picture view stays hidden.
      panel->loadPicMsg_->setText(kPictureFailedText);
      panel->imageView_->setImage(nullptr);
      return;
    }
    // Only the answer of the address last asked for shows.
    if (address != panel->pictureAddress_) return;
    // The 2 is the image's scale: a picture of 200 by 80 pixels measures 100 by 40 points, the
    // size of imageView_.
    auto image = UIImage::imageWithData(answer.data, 2);
    if (!image) return;
    panel->imageView_->setImage(image);
    panel->imageView_->setHidden(false);
    panel->loadPicMsg_->setHidden(true);
  });
}

void StudentOpenLuckView::showClearCacheView(const std::string& message) {
  clearCacheView_->setMessage(message);
  // The constructor leaves the indicator at alpha 0, so without this the message would not be
  // seen.
  clearCacheView_->setAlpha(1);
  clearCacheView_->showMessageBelowIndicatorDone(false);
}

void StudentOpenLuckView::dismissLoadDataView() { clearCacheView_->dismiss(); }

// Sends the typed code for the current class and chapter. An empty field, or text that cannot be
// encoded, ends the call before the indicator appears and before anything is counted as sent.
void StudentOpenLuckView::okBtnPressed() {
  const std::string typed = textField_->text();
  if (typed.empty()) return;
  // Encoded here and once more as a query value: the service decodes twice.
  const std::optional<std::string> code = GlobalEncoder::URLEncodedString(typed);
  if (!code || code->empty()) return;
  showClearCacheView(kUnlockingText);
  // The values are copied here, so the background call does not touch the panel or its records. A
  // missing class, chapter or user goes out as an empty string.
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  const std::string chapterId = chapter_ ? chapter_->ID : "";
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  ++unlocksSent_;
  std::weak_ptr<StudentOpenLuckView> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [clazzId, chapterId, code = *code, userId] { return CourseApi::refreshChapterStatus(clazzId, chapterId, code, userId); },
      [weak](std::optional<Json> answer) {
        auto panel = weak.lock();
        if (!panel) return;
        ++panel->unlocksAnswered_;
        // Runs before the answer is examined, so the indicator is taken down on every outcome.
        panel->dismissLoadDataView();
        // No answer, or one that is not an object, says nothing about the code, so the error label
        // stays as it was.
        if (!answer || !answer->is_object()) return;
        const Json* status = DictionaryValues::member(*answer, "status");
        if (status && JsonValues::text(*status).value_or("") == "success") {
          // Ending the editing brings the keyboard down. The field is emptied for the next
          // chapter, and the delegate is then told to update its data.
          panel->endEditing(true);
          panel->textField_->setText("");
          panel->textField_->setPlaceholder(kPlaceholder);
          if (auto owner = panel->delegate_.lock()) owner->shouldUpdateData();
          return;
        }
        // Reached by any status other than "success", and by an object without one. The typed text
        // stays in the field, and the label shows until getCodePic hides it.
        panel->codeErrorLabel_->setHidden(false);
      });
}

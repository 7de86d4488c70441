/*
 * Builds the post panel and keeps three things in step: the text view, the counter under it and
 * the panel's place above the keyboard. didCreate makes the subviews and starts listening for the
 * keyboard, so it has to run before open, which fills the text view and takes focus. Focus brings
 * up the keyboard, and its notification slides the panel into view. The text view reports back to
 * the panel: each proposed edit passes the length rule and each completed edit refreshes the
 * counter. The two buttons only forward to the host's callbacks.
 */
#include "app/forwarding/screens/share/ShareWeiboEditor.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr double kShareWeiboEditorSlideSeconds = 0.25;

}  // namespace

ShareWeiboEditor::ShareWeiboEditor(CGFloat width, CGFloat top, Host host)
    : View(CGRectMake(0, top, width, kHeight)), host_(std::move(host)) {}

ShareWeiboEditor::~ShareWeiboEditor() { stopObservingKeyboard(); }

void ShareWeiboEditor::didCreate() {
  const CGFloat width = bounds().size.width;
  setBackgroundColor(UIColor::colorWithRGB255(240, 243, 247));
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  title_ = std::make_shared<UILabel>(CGRectMake(0, 0, width, 44));
  title_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  title_->setText(kTitle);
  title_->setTextAlignment(NSTextAlignmentCenter);
  title_->setFont(getDefaultFontWithSize(16));
  title_->setTextColor(UIColor::blackColor());
  title_->setBackgroundColor(UIColor::clearColor());
  addSubview(title_);

  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(0, 6.5, 65, 31));
  cancel->setBackgroundImage(UIImage::imageNamed("share_cancel.png"), UIControlStateNormal);
  cancel->setTitle(std::string(kCancelTitle), UIControlStateNormal);
  cancel->setTitleColor(UIColor::colorWithWhite(0.3, 1), UIControlStateNormal);
  if (cancel->titleLabel()) cancel->titleLabel()->setFont(getDefaultFontWithSize(14));
  // Either host callback may be empty. Calling an empty std::function throws, hence the test here
  // and in the submit button.
  cancel->addTarget(guarded([](ShareWeiboEditor& editor, UIControl&, UIEvent*) {
    if (editor.host_.cancel) editor.host_.cancel();
  }), UIControlEventTouchUpInside, this);
  addSubview(cancel);
  auto submit = UIButton::buttonWithType(UIButtonTypeCustom);
  submit->setFrame(CGRectMake(width - 65, 6.5, 65, 31));
  // The flexible left margin keeps the button against the right edge when the panel's width
  // changes.
  submit->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  submit->setBackgroundImage(UIImage::imageNamed("share_submit.png"), UIControlStateNormal);
  submit->setTitle(std::string(kSubmitTitle), UIControlStateNormal);
  submit->setTitleColor(UIColor::colorWithRGB255(14, 111, 231), UIControlStateNormal);
  if (submit->titleLabel()) submit->titleLabel()->setFont(getDefaultFontWithSize(14));
  submit->addTarget(guarded([](ShareWeiboEditor& editor, UIControl&, UIEvent*) {
    if (editor.host_.submit) editor.host_.submit();
  }), UIControlEventTouchUpInside, this);
  addSubview(submit);

  // The text view spans 44 to 144, directly under the title, and the counter spans 144 to 164.
  // That lower edge equals kAboveKeyboard, so changing one of these heights means changing the
  // others.
  editor_ = std::make_shared<UITextView>(CGRectMake(10, 44, width - 20, 100));
  editor_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  editor_->setBackgroundColor(UIColor::whiteColor());
  editor_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  editor_->setFont(getDefaultFontWithSize(14));
  editor_->setTextContainerInset(UIEdgeInsetsMake(6, 4, 6, 4));
  editor_->layer().setBorderWidth(1);
  editor_->layer().setBorderColor(UIColor::colorWithWhite(0.7, 1));
  editor_->layer().setCornerRadius(0);
  // The panel is its own text view delegate, which is how edits reach shouldChangeTextInRange and
  // textViewDidChange.
  editor_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self()));
  addSubview(editor_);
  counter_ = std::make_shared<UILabel>(CGRectMake(width - 135, 144, 120, 20));
  counter_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  counter_->setFont(getDefaultFontWithSize(12));
  counter_->setTextColor(UIColor::colorWithWhite(0.7, 1));
  counter_->setTextAlignment(NSTextAlignmentRight);
  counter_->setBackgroundColor(UIColor::clearColor());
  addSubview(counter_);

  // The observer block holds the panel weakly. A strong pointer would keep the panel alive through
  // its own observer, and the destructor that removes the observer would not run.
  std::weak_ptr<ShareWeiboEditor> weak = self();
  keyboardObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        if (auto editor = weak.lock()) editor->keyboardWillShow(note);
      });
}

void ShareWeiboEditor::open(const std::string& text) {
  editor_->setText(text);
  // The counter reads the text view, so it is refreshed after the text is set. The text is not cut
  // to the limit here.
  updateCounter();
  editor_->becomeFirstResponder();
}

std::string ShareWeiboEditor::text() const { return editor_->text(); }

void ShareWeiboEditor::keyboardWillShow(const NSNotification& note) {
  // Keyboards raised for another field are ignored, and without a parent there is no height to
  // measure from.
  if (!editor_->isFirstResponder() || !superview()) return;
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  const CGFloat height = superview()->bounds().size.height;
  std::weak_ptr<ShareWeiboEditor> weak = self();
  UIView::animateWithDuration(kShareWeiboEditorSlideSeconds, [weak, keyboard, height] {
    auto editor = weak.lock();
    if (!editor) return;
    CGRect frame = editor->frame();
    // With a parent 568 high and a keyboard of 216, the top goes to 568 - 164 - 216 = 188. The
    // panel's last 40 points (204 - 164) lie behind the keyboard.
    frame.origin.y = height - kAboveKeyboard - keyboard.size.height;
    editor->setFrame(frame);
  });
}

void ShareWeiboEditor::stopObservingKeyboard() {
  if (keyboardObserver_) NSNotificationCenter::defaultCenter().removeObserver(*keyboardObserver_);
  // Dropping the token makes a second call do nothing, so an early stop and the destructor can
  // both run.
  keyboardObserver_.reset();
}

void ShareWeiboEditor::updateCounter() {
  // Both lengths become signed before the subtraction, since the remainder can be negative: 150
  // units give -10, where an unsigned result would wrap to a huge number.
  const long remaining = static_cast<long>(kMaxPostLength) - static_cast<long>(Strings::utf16Length(editor_->text()));
  counter_->setText(stringWithFormat(kCounterFormat, remaining));
}

bool ShareWeiboEditor::editorAcceptsChange(const std::string& text, NSRange range, const std::string& replacement) {
  // A non-empty range covers deletion too, so a text already over the limit can still be
  // shortened. For an insertion into 138 units, 2 more are accepted (140) and 3 are refused.
  if (range.length > 0) return true;
  return Strings::utf16Length(text) + Strings::utf16Length(replacement) <= kMaxPostLength;
}

bool ShareWeiboEditor::shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) {
  return editorAcceptsChange(view.text(), range, replacement);
}

void ShareWeiboEditor::textViewDidChange(UITextView&) { updateCounter(); }

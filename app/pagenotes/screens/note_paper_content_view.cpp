/*
 * Lets the user type a note's text and reports the outcome to the delegate as a new, changed or
 * deleted note. close chooses between save_changes and delete_note, and both tell the delegate
 * first and then take the view off its superview. Being added to a superview starts the keyboard
 * observers and being removed stops them; in between, the show handler stores the frame that the
 * hide handler puts back.
 */
#include "app/pagenotes/screens/note_paper_content_view.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"

std::shared_ptr<note_paper_content_view> note_paper_content_view::initWithCustomFrame() {
  return std::make_shared<note_paper_content_view>(CGRectMake(100, 200, kWidth, kHeight));
}

note_paper_content_view::note_paper_content_view(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(241, 240, 235));
  layer().setCornerRadius(3);
  layer().setShadowColor(UIColor::blackColor());
  layer().setShadowOpacity(0.3);
  layer().setShadowOffset(CGSizeMake(-1, 1));
  setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                      UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  createTextView();
}

note_paper_content_view::~note_paper_content_view() { stopWatchingKeyboard(); }

void note_paper_content_view::createTextView() {
  const auto w = static_cast<int64_t>(frame().size.width), h = static_cast<int64_t>(frame().size.height);
  const auto c = static_cast<CGFloat>(h - 30);
  textView_ = std::make_shared<UITextView>();
  // At 240 × 180 the height c is 150 and the text view gets (10, 10, 220, 150). The frame has to
  // be set before this runs.
  textView_->setFrame(CGRectMake(10, static_cast<CGFloat>(h) / 2 - c / 2 - 5, static_cast<CGFloat>(w - 20), c));
  textView_->setBackgroundColor(UIColor::clearColor());
  textView_->setFont(getDefaultFontWithSize(14));
  textView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(textView_);
}

void note_paper_content_view::set_text(const std::string& text) { textView_->setText(text); }

std::string note_paper_content_view::text() const { return textView_->text(); }

void note_paper_content_view::edit_mode_swich(bool editing) {
  editing_ = editing;
  textView_->setEditable(editing);
}

void note_paper_content_view::close() {
  if (Strings::trimWhitespaceAndNewlines(text()).empty()) delete_note();
  else save_changes();
}

void note_paper_content_view::save_changes() {
  // A fresh object carries the result, so note_ keeps its old text. Its position is carried over;
  // without a note it is (50, 60), where a new icon view also starts.
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  note->m_text = text();
  note->m_color = 0;
  note->m_pen_width = 0;
  note->m_shape_size = CGSizeMake(30, 30);
  note->m_start_point = note_ ? note_->m_start_point : CGPointMake(50, 60);
  // Holds the view until the method ends, even if the delegate or the removal drops the last other
  // reference.
  auto keep = sharedView();
  if (auto delegate = delegate_.lock()) {
    // Icon numbers start at 1, so 0 marks a note that has no icon yet.
    if (id_ != 0) delegate->modify_exists_note(id_, note, 1);
    else delegate->new_notepaper(note);
  }
  animate_disappear();
}

// Closing a new note left blank also comes here, so the delegate can receive action 2 with icon
// number 0.
void note_paper_content_view::delete_note() {
  auto keep = sharedView();
  if (auto delegate = delegate_.lock()) delegate->modify_exists_note(id_, note_, 2);
  animate_disappear();
}

void note_paper_content_view::stopWatchingKeyboard() {
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  center.removeObserver(showToken_);
  center.removeObserver(hideToken_);
  showToken_ = hideToken_ = {};
}

void note_paper_content_view::didMoveToSuperview() {
  UIView::didMoveToSuperview();
  // This method runs on adding, moving and removing alike. Dropping the old observers first
  // prevents a double registration after a move to another superview.
  stopWatchingKeyboard();
  if (!superview()) return;
  std::weak_ptr<UIView> weak = sharedView();
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  // The notification center keeps the block, so a strong reference in it would keep the view alive
  // and its destructor, which also removes the observers, from running.
  showToken_ = center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& n) {
    if (auto self = std::static_pointer_cast<note_paper_content_view>(weak.lock())) self->keyboardWillShow(n);
  });
  hideToken_ = center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification& n) {
    if (auto self = std::static_pointer_cast<note_paper_content_view>(weak.lock())) self->keyboardWillHide(n);
  });
}

void note_paper_content_view::keyboardWillShow(const NSNotification& note) {
  UIWindow* window = this->window();
  if (!window) return;
  oriFrame_ = frame();
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  const CGFloat windowHeight = window->bounds().size.height;
  CGRect moved = frame();
  if (moved.size.height > windowHeight - 20 - keyboard.size.height)
    moved.size.height = windowHeight - keyboard.size.height - 20 - kBarHeight;
  const CGRect inWindow = superview() ? superview()->convertRectToView(moved, nullptr) : moved;
  // With the keyboard's top at 352 and the editor's bottom at 380 in the window, 380 + 64 passes
  // 352, so the editor rises by 380 - 342 = 38 and ends 10 points above the keyboard.
  if (CGRectGetMaxY(inWindow) + kBarHeight > keyboard.origin.y) moved.origin.y -= CGRectGetMaxY(inWindow) - (keyboard.origin.y - 10);
  auto self = sharedView();
  UIView::animateWithDuration(UIKeyboard::kAnimationDuration, [self, moved] { self->setFrame(moved); });
}

void note_paper_content_view::keyboardWillHide(const NSNotification&) {
  auto self = sharedView();
  const CGRect back = oriFrame_;
  // A stored frame without width is not put back, as it would make the editor vanish.
  if (back.size.width <= 0) return;
  UIView::animateWithDuration(UIKeyboard::kAnimationDuration, [self, back] { self->setFrame(back); });
}

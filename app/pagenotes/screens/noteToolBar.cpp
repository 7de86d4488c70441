/*
 * Lays out the bar's buttons, keeps one tool object up to date and reports taps to two weakly held
 * delegates. The constructor makes the buttons, and create then connects them, so a bar built
 * without create doesn't react to taps. Tool choice, exit and folding go to one delegate and undo
 * to the other. Folding flips a flag and leaves the moving to the delegate.
 */
#include "app/pagenotes/screens/noteToolBar.h"

#include "app/pagenotes/screens/NoteToolButtons.h"
#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"

std::shared_ptr<noteToolBar> noteToolBar::create(CGRect frame) {
  auto bar = std::make_shared<noteToolBar>(frame);
  bar->wireButtons();
  return bar;
}

noteToolBar::noteToolBar(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  const CGFloat width = frame.size.width, height = frame.size.height;
  addSubview(NoteToolButtons::backgroundView(CGRectMake(0, kThumbStrip, width, kBandHeight)));

  // With a frame height of 66 this centres the buttons in the 44 points below the strip.
  const CGFloat y = (height - kThumbStrip - NoteToolButtons::kButtonHeight) / 2 + kThumbStrip;
  exitButton_ = NoteToolButtons::exitButton(width, y);
  addSubview(exitButton_);
  toolButtons_ = NoteToolButtons::toolButtons(width, y);
  for (const auto& button : toolButtons_) addSubview(button);
  // Must agree with the kind given to noteType_ at the end of this constructor.
  toolButtons_[2]->setSelected(true);  // the free line
  undoButton_ = NoteToolButtons::undoButton(width, y);
  addSubview(undoButton_);

  auto thumb = UIImage::imageNamed(kThumbImage);
  // Without the image the thumb falls back to the strip's height of 22.
  thumbButton_ = std::make_shared<UIButton>(CGRectMake(width - 52, -1, 42, thumb ? thumb->size().height : 22));
  thumbButton_->setImage(thumb, UIControlStateNormal);
  thumbButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addSubview(thumbButton_);

  noteType_ = NoteToolButtons::tool(note_types::kFreeLine, color_palette::kRed, 2);
}

// The buttons hold the bar weakly, so they are wired once it is shared.
void noteToolBar::wireButtons() {
  auto self = std::static_pointer_cast<noteToolBar>(sharedView());
  exitButton_->addTarget(self, &noteToolBar::done, UIControlEventTouchUpInside);
  for (const auto& button : toolButtons_) {
    button->addTarget(self, &noteToolBar::styleButtonClicked, UIControlEventTouchUpInside);
  }
  undoButton_->addTarget(self, &noteToolBar::undo_note_action, UIControlEventTouchUpInside);
  thumbButton_->addTarget(self, &noteToolBar::switchNoteToolbar, UIControlEventTouchUpInside);
}

UIButton* noteToolBar::toolButton(long tag) const {
  // A tag outside the tool row gives null.
  return tag >= 0 && tag < static_cast<long>(toolButtons_.size()) ? toolButtons_[tag].get() : nullptr;
}

void noteToolBar::setUndobuttonState(bool enabled) { undoButton_->setEnabled(enabled); }

void noteToolBar::styleButtonClicked(UIControl& sender) {
  auto* button = dynamic_cast<UIButton*>(&sender);
  if (!button) return;
  NoteToolButtons::selectTool(*this, *button);
  const int32_t kind = NoteToolButtons::kindForTag(button->tag());
  // The object is changed in place, so whoever already holds it sees the new tool too; its width
  // stays as it was.
  noteType_->setM_note_type(kind);
  // The colour is worked out again because its alpha depends on the kind: red goes from 0.8 to 0.5
  // when a highlight tool is picked.
  noteType_->setM_note_color(color_palette::colorForKind(colorIndex_, kind));
  if (auto delegate = m_delegate.lock()) delegate->note_type_changed(noteType_);
}

void noteToolBar::done() {
  UIView* parent = superview();
  // A scroll view around the bar goes away with it. Under another parent the bar stays, and
  // removing it is left to the delegate.
  if (parent && dynamic_cast<UIScrollView*>(parent)) parent->removeFromSuperview();
  if (auto delegate = m_delegate.lock()) delegate->note_exit();
}

void noteToolBar::undo_note_action() {
  if (auto delegate = m_noteUndoDelegate.lock()) delegate->note_undo_last_action();
}

void noteToolBar::switchNoteToolbar() {
  // Flipped first, so the delegate hears the new state.
  halfHide_ = !halfHide_;
  if (auto delegate = m_delegate.lock()) delegate->noteToolbarDidHide(halfHide_);
}

/*
 * Lays out the receiver row and keeps its two buttons, which share one spot, in step with the
 * bar's edit state. A badge tap comes from the bar to didDelete, which passes it to the receiver
 * list; a switch of edit mode comes to didEidt, which swaps the buttons. The list is held weakly,
 * so a row that outlives it does nothing on those calls. The row must already be owned by a
 * shared_ptr when build runs, since build hands out pointers to itself.
 */
#include "app/notices/screens/send/NoticeReceiverRow.h"

#include "app/notices/data/NoticeReceivers.h"
#include "app/widgets/Guarded.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

void NoticeReceiverRow::build(UIView& parent, double width) {
  std::weak_ptr<NoticeReceiverRow> weak = weak_from_this();
  receiverLabel_ = std::make_shared<UILabel>(CGRectMake(18, 15, 54, 20));
  receiverLabel_->setText(kReceiverLabel);
  receiverLabel_->setFont(UIFont::systemFontOfSize(16));
  receiverLabel_->setTextColor(UIColor::colorWithWhite(0.8));
  parent.addSubview(receiverLabel_);
  // The bar ends where the button begins: at a width of 320 it runs from 72 to 272, and the button
  // from 272 to 302.
  receiverBar_ = ReceiverBarView::create(CGRectMake(72, 0, width - 120, 40), ReceiverBarView::kChipStyle);
  receiverBar_->setBarDelegate(std::static_pointer_cast<ReciverBarViewDelegate>(shared_from_this()));
  receiverBar_->setTag(kReceiverBarTag);
  receiverBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  receiverBar_->setBackgroundColor(UIColor::clearColor());
  receiverBar_->setOffsetX(10);
  receiverBar_->setBtnUseTitleLength(true);
  parent.addSubview(receiverBar_);
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(width - 18 - 30, 8, 30, 30));
  addButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  addButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto row = weak.lock(); row && row->host_.addMember) row->host_.addMember();
      },
      UIControlEventTouchUpInside, this);
  parent.addSubview(addButton_);
  doneButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  doneButton_->setFrame(addButton_->frame());
  doneButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  doneButton_->setTitle(std::string(kDoneTitle), UIControlStateNormal);
  doneButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  doneButton_->setTitleColor(UIColor::colorWithWhite(0.6), UIControlStateNormal);
  doneButton_->setHidden(true);
  doneButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        // Goes through the bar, which hides the badges and calls didEidt, and that brings the add
        // button back.
        if (auto row = weak.lock()) row->receiverBar_->editView(false);
      },
      UIControlEventTouchUpInside, this);
  parent.addSubview(doneButton_);
}

void NoticeReceiverRow::showReceivers() {
  auto receivers = receivers_.lock();
  if (receiverBar_ && receivers) receiverBar_->setItems(receivers->receivers());
}

void NoticeReceiverRow::didDelete(int64_t index) {
  auto receivers = receivers_.lock();
  // The order matters: the delete runs first, so the emptiness test sees the list after the
  // removal.
  if (!receivers || !receivers->didDelete(index) || !receivers->receivers().empty() || !receiverBar_) return;
  // setEdit sends no didEidt, so the buttons are swapped by hand below.
  receiverBar_->setEdit(false);
  doneButton_->setHidden(true);
  addButton_->setHidden(false);
}

void NoticeReceiverRow::didEidt(bool edit) {
  // Null until build has run; it is made after addButton_, so one test covers both.
  if (!doneButton_) return;
  doneButton_->setHidden(!edit);
  addButton_->setHidden(edit);
}

void NoticeReceiverRow::didRowChangeR(int64_t, int64_t) {
  std::weak_ptr<NoticeReceiverRow> weak = weak_from_this();
  UIView::animateWithDuration(0.2, [weak] {
    if (auto row = weak.lock(); row && row->host_.rowsChanged) row->host_.rowsChanged();
  });
}

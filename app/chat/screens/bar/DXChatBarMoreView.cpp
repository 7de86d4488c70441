/*
 * Builds the panel's seven buttons with a caption under each, and turns every tap into one call on
 * the delegate. The constructor gives addItem a grid place, a picture, a caption and a pointer to
 * the delegate method, and addItem wires the button to that method. Only the vote and question
 * captions are kept as members, because setHideVoteAndAq has to hide them together with their
 * buttons.
 */
#include "app/chat/screens/bar/DXChatBarMoreView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

DXChatBarMoreView::DXChatBarMoreView(CGRect frame, int /*type*/) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(244, 244, 246));
  photoButton_ = addItem(1, 1, "chatBar_colorMore_photo.png", "图片", &DXChatBarMoreViewDelegate::moreViewPhotoAction);
  takePicButton_ =
      addItem(1, 2, "chatBar_colorMore_camera.png", "拍照", &DXChatBarMoreViewDelegate::moreViewTakePicAction);
  noteButton_ = addItem(1, 3, "chatBar_colorMore_note.png", "笔记", &DXChatBarMoreViewDelegate::moreViewNoteAction);
  collectionButton_ = addItem(1, 4, "chatBar_colorMore_collection.png", "我的收藏",
                              &DXChatBarMoreViewDelegate::moreViewCollectionAction);
  discussButton_ =
      addItem(2, 1, "chatBar_colorMore_discuss.png", "主题讨论", &DXChatBarMoreViewDelegate::moreViewDiscussAction);
  voteButton_ = addItem(2, 2, "chatBar_colorMore_vote.png", "投票", &DXChatBarMoreViewDelegate::moreViewVoteAction,
                        &voteTitle_);
  aqButton_ =
      addItem(2, 3, "chatBar_colorMore_aq.png", "问答", &DXChatBarMoreViewDelegate::moreViewAqAction, &aqTitle_);
}

std::shared_ptr<UIButton> DXChatBarMoreView::addItem(int row, int column, const char* image, const char* title,
                                                     Action action, std::shared_ptr<UILabel>* titleLabel) {
  // Four buttons leave five equal gaps. At a width of 320 a gap is (320 - 236) / 5 = 16.8, so
  // column 2 starts at 2 * 16.8 + 59 = 92.6. The places are worked out once and do not follow a
  // later change of width.
  const CGFloat gap = (bounds().size.width - 4 * kButtonSize) / 5;
  const CGFloat x = column * gap + (column - 1) * kButtonSize;
  // Columns count from 1, and any row other than 1 lands in the lower one.
  const CGFloat top = row == 1 ? 20 : 120;
  auto button = std::make_shared<UIButton>(CGRectMake(x, top, kButtonSize, kButtonSize));
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(UIColor::colorWithRGB255(174, 177, 180));
  button->layer().setCornerRadius(5);
  // The action holds the panel by plain pointer, so a button must not be tapped after the panel is
  // gone. The delegate is looked up at each tap and may therefore be set after construction;
  // without one the tap does nothing.
  button->addTarget(
      [this, action](UIControl&, UIEvent*) {
        if (auto told = delegate.lock()) ((*told).*action)(*this);
      },
      UIControlEventTouchUpInside);
  addSubview(button);
  auto label = std::make_shared<UILabel>(CGRectMake(x, top + 65, kButtonSize, 20));
  label->setText(title);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  label->setFont(getDefaultFontWithSize(12));
  label->setBackgroundColor(UIColor::clearColor());
  addSubview(label);
  if (titleLabel) *titleLabel = label;
  return button;
}

// The discussion item stays, alone in the second row, and nothing is moved to fill the gap.
void DXChatBarMoreView::setHideVoteAndAq(bool hide) {
  hideVoteAndAq_ = hide;
  voteButton_->setHidden(hide);
  aqButton_->setHidden(hide);
  voteTitle_->setHidden(hide);
  aqTitle_->setHidden(hide);
}

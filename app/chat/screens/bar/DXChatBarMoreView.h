#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class DXChatBarMoreView;
class UIButton;
class UILabel;

// The more panel's items, each told with the panel.
class DXChatBarMoreViewDelegate {
 public:
  virtual ~DXChatBarMoreViewDelegate() = default;
  virtual void moreViewTakePicAction(DXChatBarMoreView&) = 0;
  virtual void moreViewPhotoAction(DXChatBarMoreView&) = 0;
  virtual void moreViewNoteAction(DXChatBarMoreView&) = 0;
  virtual void moreViewCollectionAction(DXChatBarMoreView&) = 0;
  virtual void moreViewDiscussAction(DXChatBarMoreView&) = 0;
  virtual void moreViewVoteAction(DXChatBarMoreView&) = 0;
  virtual void moreViewAqAction(DXChatBarMoreView&) = 0;
};

// The panel under the input bar's row: seven items in two rows of four columns
// (photo, camera, note, collection; discussion, vote, questions). The kind it is
// made with does not change it.
class DXChatBarMoreView : public UIView {
 public:
  static constexpr CGFloat kButtonSize = 59;

  DXChatBarMoreView(CGRect frame, int type);

  void setHideVoteAndAq(bool hide);
  bool hideVoteAndAq() const { return hideVoteAndAq_; }

  UIButton& photoButton() const { return *photoButton_; }
  UIButton& takePicButton() const { return *takePicButton_; }
  UIButton& noteButton() const { return *noteButton_; }
  UIButton& collectionButton() const { return *collectionButton_; }
  UIButton& discussButton() const { return *discussButton_; }
  UIButton& voteButton() const { return *voteButton_; }
  UIButton& aqButton() const { return *aqButton_; }
  UILabel& voteTitleLabel() const { return *voteTitle_; }
  UILabel& aqTitleLabel() const { return *aqTitle_; }

  std::weak_ptr<DXChatBarMoreViewDelegate> delegate;

 private:
  using Action = void (DXChatBarMoreViewDelegate::*)(DXChatBarMoreView&);
  std::shared_ptr<UIButton> addItem(int row, int column, const char* image, const char* title, Action action,
                                    std::shared_ptr<UILabel>* titleLabel = nullptr);

  bool hideVoteAndAq_ = false;
  std::shared_ptr<UIButton> photoButton_, takePicButton_, noteButton_, collectionButton_, discussButton_,
      voteButton_, aqButton_;
  std::shared_ptr<UILabel> voteTitle_, aqTitle_;
};

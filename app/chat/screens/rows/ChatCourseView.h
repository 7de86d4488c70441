#pragma once

#include <memory>

#include "platform/core/Json.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;
class UILabel;

// Who hears a tap on a course card (the text bubble, then the cell and the screen).
class ChatCourseViewDelegate {
 public:
  virtual ~ChatCourseViewDelegate() = default;
  virtual void containControlActionWithAttachment(const Json& attachment) = 0;
};

// The card of a course item (a forwarded item with `att_chat_course`): icon,
// title, subtitle, the red point of an unseen item and, for an item with an
// action, the "查看详情" strip below the 70-point body.
class ChatCourseView : public UIView {
 public:
  static constexpr CGFloat kBodyHeight = 70;
  static constexpr CGFloat kDetailHeight = 22.5;

  ChatCourseView();

  // 92.5 for an item with an action (a `url`, or `type` 1), else 70.
  static CGFloat heightWithAttachment(const Json& attachment, CGFloat width);
  static bool canContainActionWithAttachment(const Json& attachment);
  // The item's `att_chat_course` dictionary, or null.
  static Json attChatCourseWithAttachment(const Json& attachment);

  void setAttachment(const Json& attachment, CGFloat width, bool resetFrame, bool redPoint);

  ChatCourseViewDelegate* delegate = nullptr;
  const Json& attachment() const { return attachment_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& subTitleLabel() const { return *subTitleLabel_; }
  UIView& redPoint() const { return *redPoint_; }
  UIButton& detailButton() const { return *detailButton_; }
  UIButton& wholeButton() const { return *wholeButton_; }
  UIImageView& iconView() const { return *iconView_; }

 private:
  void tapped();

  std::shared_ptr<UIImageView> iconView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> subTitleLabel_;
  std::shared_ptr<UIView> redPoint_;
  std::shared_ptr<UIButton> detailButton_;
  std::shared_ptr<UIButton> wholeButton_;
  Json attachment_;
};

#pragma once

#include "app/chat/screens/rows/EMChatTextBubbleView.h"
#include "app/chat/screens/rows/EMChatViewBaseCell.h"

class UIActivityIndicatorView;
class UIButton;

// The message row of the chat: the base row with the bubble for the body kind
// (text, image, voice; other kinds have none) and, for own messages, the status
// strip: spinner while delivering, resend button when pending or failed, the
// read mark when delivered (never in group chats).
// The chat screen: the card actions of the rows.
class EMChatViewCellDelegate : public EMChatTextBubbleViewDelegate {};

class EMChatViewCell : public EMChatViewBaseCell, public EMChatTextBubbleViewDelegate {
 public:
  static constexpr const char* kHasRead = "已读";
  static constexpr const char* kUnread = "对方未读";

  EMChatViewCell(const std::shared_ptr<MessageModel>& model, const std::string& reuseIdentifier);

  bool canBecomeFirstResponder() const override { return true; }
  void layoutSubviews() override;
  void setMessageModel(const std::shared_ptr<MessageModel>& model) override;
  // The red point reaches only a course card.
  void setMessageModel(const std::shared_ptr<MessageModel>& model, bool redPoint);
  // "kResendButtonTapEventName" with this cell.
  void retryButtonPressed();

  void setmessageReadIsNil();
  void setMessageHasRead();
  void setMessageUnRead();

  // Card actions of the text bubble, passed on to the delegate.
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) override;
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) override;
  void containControlActionWithAttachment(const Json& attachment) override;
  EMChatViewCellDelegate* delegate = nullptr;

  UIActivityIndicatorView* activtiy() const { return activtiy_.get(); }
  UIView* activityView() const { return activityView_.get(); }
  UIButton* retryButton() const { return retryButton_.get(); }
  UILabel* hasRead() const { return hasRead_.get(); }

  static std::shared_ptr<EMChatBaseBubbleView> bubbleViewForMessageModel(const MessageModel& model);
  static CGFloat bubbleViewHeightForMessageModel(const MessageModel& model);
  // max(bubble height (+17 for a received group message), 40) + 21.
  static CGFloat heightForMessageModel(const MessageModel& model);

 protected:
  void setupSubviewsForMessageModel(const MessageModel& model) override;

 private:
  void applyDeliveryState();

  std::shared_ptr<UIActivityIndicatorView> activtiy_;
  std::shared_ptr<UIView> activityView_;
  std::shared_ptr<UIButton> retryButton_;
  std::shared_ptr<UILabel> hasRead_;
};

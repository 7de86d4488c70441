#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class EMChatBaseBubbleView;
class MessageModel;
class UIImageView;
class UILabel;

// One message row: the sender's avatar, the sender's name (received group
// messages) and the bubble, which EMChatViewCell adds. The model given at
// construction decides the subviews for the cell's life; reuse only refills them.
class EMChatViewBaseCell : public UITableViewCell {
 public:
  static constexpr CGFloat kHeadSide = 40;
  static constexpr CGFloat kHeadMargin = 10;
  static constexpr CGFloat kBubbleGap = 5;
  static constexpr CGFloat kGroupNameHeight = 17;

  EMChatViewBaseCell(const std::shared_ptr<MessageModel>& model, const std::string& reuseIdentifier);

  void layoutSubviews() override;
  virtual void setMessageModel(const std::shared_ptr<MessageModel>& model);
  const std::shared_ptr<MessageModel>& messageModel() const { return messageModel_; }
  // The avatar tap: "kRouterEventChatHeadImageTapEventName".
  void headImagePressed();

  std::string sender_picUrl;
  std::string receive_picUrl;
  std::string receive_name;  // group chats only

  UIImageView& headImageView() const { return *headImageView_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  EMChatBaseBubbleView* bubbleView() const { return bubbleView_.get(); }

  // "MessageCell", "Sender" or "Receiver", the body kind's name.
  static std::string cellIdentifierForMessageModel(const MessageModel& model);
  // An avatar address asked at the displayed pixel size ("psize=100_100c").
  static std::string avatarAddressForDisplay(const std::string& address, CGFloat screenScale);

 protected:
  virtual void setupSubviewsForMessageModel(const MessageModel& model);
  std::shared_ptr<EMChatBaseBubbleView> bubbleView_;

 private:
  std::shared_ptr<MessageModel> messageModel_;
  std::shared_ptr<UIImageView> headImageView_;
  std::shared_ptr<UILabel> nameLabel_;
};

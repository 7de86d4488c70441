#pragma once

#include <memory>

#include "app/forwarding/screens/TransmitRowContentView.h"

class GroupChatHeadPicView;
class UILabel;

// A chat row's content: the avatar collage, the chat's name and "(群聊)" for a
// group chat with at least two pictures.
class JoinedChatView : public TransmitRowContentView {
 public:
  static constexpr const char* kClassName = "JoinedChatView";
  static constexpr const char* kGroupChatMark = "(群聊)";

  explicit JoinedChatView(CGRect frame);
  static double getContainViewHeight(const TransmitDestination& destination);

  void reSetContents(const TransmitDestination& destination) override;
  void cleanContents() override;
  void reSetSubviewsFrame() override;

  GroupChatHeadPicView& avatarView() const { return *avatar_; }
  UILabel& titleLabel() const { return *title_; }
  UILabel& subTitleLabel() const { return *subTitle_; }

 private:
  static double avatarSize();
  std::shared_ptr<UILabel> makeLabel();

  std::shared_ptr<GroupChatHeadPicView> avatar_;
  std::shared_ptr<UILabel> title_, subTitle_;
};

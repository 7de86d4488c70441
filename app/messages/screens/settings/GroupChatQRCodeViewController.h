#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"

class EMGroup;
class GroupChatHeadPicView;
class UIActivityIndicatorView;
class UIImageView;
class UILabel;

// A group chat's card with its join link "dazidovuro://imGroup/<id>" drawn as a QR
// picture on the device (level L, 8-bit, a quiet zone of three modules, clear light
// modules), the avatar collage and the name of its first members.
class GroupChatQRCodeViewController : public QMViewController {
 public:
  static constexpr const char* kScreen = "GroupChatQRCodeViewController";
  static constexpr const char* kTitle = "群信息";
  static constexpr const char* kLinkPrefix = "dazidovuro://imGroup/";
  static constexpr CGFloat kPictureSide = 156;

  GroupChatQRCodeViewController() = default;

  void setGroup(std::shared_ptr<EMGroup> group) { group_ = std::move(group); }
  void setRefreshGroupDetailBlock(std::function<void()> block) { refresh_ = std::move(block); }

  // The text the picture holds: the prefix and the group id ("" without a group).
  std::string QRText() const;

  void viewDidLoad() override;
  void goBack();

  UIImageView& QRImageView() const { return *picture_; }
  UILabel& nameLabel() const { return *name_; }
  bool isDrawing() const { return spinner_drawing_; }

 private:
  std::shared_ptr<EMGroup> group_;
  std::function<void()> refresh_;
  std::shared_ptr<GroupChatHeadPicView> heads_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UIImageView> picture_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  bool spinner_drawing_ = false;
};

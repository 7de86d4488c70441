#pragma once

#include <memory>
#include <string>

#include "app/group/screens/members/GroupQRCodeScreens.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"

class GroupHeadPicView;
class MessageCenterView;
class UIActivityIndicatorView;
class UIButton;
class UIImage;
class UILongPressGestureRecognizer;

// The QR code another user scans to join a group (type 0: the group's code with a
// fresh server time) or to open a person's page (type 1). A long press saves the
// code to the album.
class GroupQRCodeViewController : public QMViewController, public UIActionSheetDelegate {
 public:
  static constexpr const char* kGroupTitle = "小组信息";
  static constexpr const char* kPersonTitle = "个人信息";
  static constexpr const char* kFailedLine = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kSavedLine = "保存图片成功!";
  static constexpr const char* kSaveFailedLine = "保存图片失败!";
  static constexpr const char* kBackNotification = "qrcodeViewBackToGroupInfoVC";
  static constexpr const char* kJoinPagePath = "/other/app/10050.html";
  static constexpr CGFloat kCodeSide = 156;

  static std::shared_ptr<GroupQRCodeViewController> create(const GroupQRCodeRequest& request);

  // "GROUP:" + the mobile site's host + the join page + "?d=" + sn.
  static std::string groupCodeText(const std::string& sn);
  static std::string personCodeText(const std::string& uid);

  void viewDidLoad() override;
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;

  void goBack();
  void longPressBegan();

  UIButton* codeButton() const { return codeButton_.get(); }
  const std::string& codeText() const { return codeText_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  UIActionSheet* saveSheet() const { return sheet_.get(); }

 private:
  std::weak_ptr<GroupQRCodeViewController> weakSelf();
  void buildCard();
  void loadGroupCode();
  void showCode(const std::string& text);

  GroupQRCodeRequest request_;
  std::string codeText_;
  std::shared_ptr<UIButton> codeButton_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;
  std::shared_ptr<UIActionSheet> sheet_;
};

// One picture that shows how to scan a QR code.
class QRCodeInstructionViewController : public QMViewController {
 public:
  static constexpr const char* kScreen = "QRCodeInstructionViewController";
  // The picture of the device's size.
  static std::string pictureName();
  void viewDidLoad() override;
};

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/messages/screens/settings/QRCodeViewCell.h"
#include "app/widgets/QMDatePickerView.h"

class EMGroup;
class MemberInfo;
class QRMessageInfo;
class UISwitch;
class UIViewController;

// A group chat's codes in its settings: the QR switch (the card fetched from the
// service with the first four members' pictures, the flag kept in the group's
// description), the invite code with its expiry (a day 90 to 365 days ahead, picked
// by the owner) and the QR picture that opens the group's card. The screen says what
// the group is and redraws through `Host`; nothing is answered once it is gone.
class GroupChatCodes : public QRCodeViewCellDelegate,
                       public QMDatePickerViewDelegate,
                       public std::enable_shared_from_this<GroupChatCodes> {
 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  static constexpr const char* kExpirySetText = "设置成功";
  static constexpr const char* kNetworkBusyText = "啊哦，网络罢工啦！请稍后再试";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";

  struct Host {
    std::function<std::shared_ptr<EMGroup>()> group;
    std::function<Members()> members;
    std::function<bool()> isManager;
    std::function<UISwitch*()> qrSwitch;
    std::function<void()> reload;
    std::function<void(const std::string& text)> say;
  };
  static std::shared_ptr<GroupChatCodes> create(UIViewController& screen, std::string groupId, Host host);

  // The card of the group; `completion` says whether it came.
  void obtainQR(std::function<void(bool)> completion);
  // The flag in the group's description; `completion` says whether the service took it.
  void showQRCode(bool on, std::function<void(bool)> completion = {});
  // The group's description says the codes show: they show once the card came.
  void showStoredCodes();
  // The QR switch's change.
  void cellSwitchAction();
  void toggleDatePickerView();
  void submitInviteCodeExpireDate(const std::string& dayText);
  void pickerDate(QMDatePickerView&, double date, const std::string& dateString) override;
  void ClickCellButSelected(long tag) override;
  // The QR picture row's tap: the group's card with its join link drawn here.
  void openGroupQRScreen();

  bool isDisplayTwoDimensionalCode() const { return showsCodes_; }
  const std::shared_ptr<QRMessageInfo>& QRInfo() const { return qrInfo_; }

  struct Passkey {};
  GroupChatCodes(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId, Host host);

 private:
  std::weak_ptr<UIViewController> screen_;
  std::string groupId_;
  Host host_;
  bool showsCodes_ = false;
  std::shared_ptr<QRMessageInfo> qrInfo_;
  std::shared_ptr<QMDatePickerView> datePicker_;
};

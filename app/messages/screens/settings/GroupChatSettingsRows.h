#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class EMGroup;
class GroupChatCodes;
class UISwitch;
class UITableView;
class UITableViewCell;

// The first section of a group chat's settings: the name row, the QR switch (with
// the invite code, expiry and QR picture rows while the codes show), "添加成员" and
// "消息免打扰", each row's height and cell, and what a tap on a row does. The screen
// says its group and answers the taps through `Host`.
class GroupChatSettingsRows {
 public:
  static constexpr const char* kUnnamed = "未命名";
  static constexpr long kQRSwitchTag = 100001;

  // The rows by what they are.
  enum class SettingsRow { Name, QRSwitch, InviteCode, Expiry, QRImage, AddMembers, Silent };

  struct Host {
    std::function<std::shared_ptr<EMGroup>()> group;
    std::function<bool()> isManager;
    std::function<void()> rename;
    std::function<void()> addMembers;
    std::function<void(bool on)> silentSwitched;
  };
  GroupChatSettingsRows(std::string chatter, std::shared_ptr<GroupChatCodes> codes, Host host);

  std::vector<SettingsRow> settingsRows() const;
  CGFloat rowHeight(int64_t row) const;
  std::shared_ptr<UITableViewCell> cell(UITableView& table, int64_t row);
  void didSelectRow(int64_t row);

  // Made with their rows' cells.
  UISwitch* qrSwitch() const { return qrSwitch_.get(); }
  UISwitch* silentSwitch() const { return silentSwitch_.get(); }

 private:
  SettingsRow rowAt(int64_t row) const;

  std::string chatter_;
  std::shared_ptr<GroupChatCodes> codes_;
  Host host_;
  std::shared_ptr<UISwitch> qrSwitch_;
  std::shared_ptr<UISwitch> silentSwitch_;
};

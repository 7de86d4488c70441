/*
 * Turns a table index into a kind of row, and from that kind derives the height, the cell and the
 * effect of a tap. The list of kinds is worked out afresh on each call from whether the codes are
 * displayed, so an index has no fixed meaning and the table must be reloaded when that state
 * changes. Taps on the name, add and picture rows arrive through didSelectRow, while the switches
 * and the links in code rows report through their own handlers.
 */
#include "app/messages/screens/settings/GroupChatSettingsRows.h"

#include "app/chat/data/ChatTool.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/messages/data/members/QRMessageInfo.h"
#include "app/messages/screens/settings/GroupChatCodes.h"
#include "app/messages/screens/settings/QRCodeViewCell.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

GroupChatSettingsRows::GroupChatSettingsRows(std::string chatter, std::shared_ptr<GroupChatCodes> codes, Host host)
    : chatter_(std::move(chatter)), codes_(std::move(codes)), host_(std::move(host)) {}

// Index 2 shows why rows are compared by kind: it is InviteCode while the codes are displayed and
// AddMembers otherwise. Silent stays last in both lists, which the separator logic in cell()
// relies on.
std::vector<GroupChatSettingsRows::SettingsRow> GroupChatSettingsRows::settingsRows() const {
  if (codes_ && codes_->isDisplayTwoDimensionalCode())
    return {SettingsRow::Name,   SettingsRow::QRSwitch,   SettingsRow::InviteCode, SettingsRow::Expiry,
            SettingsRow::QRImage, SettingsRow::AddMembers, SettingsRow::Silent};
  return {SettingsRow::Name, SettingsRow::QRSwitch, SettingsRow::AddMembers, SettingsRow::Silent};
}

// An index outside the list falls back to Name, so height and cell requests still get an ordinary
// row.
GroupChatSettingsRows::SettingsRow GroupChatSettingsRows::rowAt(int64_t row) const {
  const auto rows = settingsRows();
  return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : SettingsRow::Name;
}

// Sizes are given for a screen 320 points wide and grow with it: at 375 the factor is about 1.17,
// making a plain row about 54 high and the picture row about 270. QRCodeViewCell places its hint
// from the same 230.
CGFloat GroupChatSettingsRows::rowHeight(int64_t row) const {
  const CGFloat scale = UIScreen::mainScreen().bounds().size.width / 320;
  return rowAt(row) == SettingsRow::QRImage ? 230 * scale : 46 * scale;
}

std::shared_ptr<UITableViewCell> GroupChatSettingsRows::cell(UITableView& table, int64_t index) {
  const CGFloat W = table.bounds().size.width;
  const SettingsRow row = rowAt(index);
  // These three kinds are listed only when codes_ is set, so codes_ can be used here without a
  // check.
  if (row == SettingsRow::InviteCode || row == SettingsRow::Expiry || row == SettingsRow::QRImage) {
    auto cell = std::make_shared<QRCodeViewCell>(row == SettingsRow::QRImage ? 0 : 1);
    // The cell's delegate is a weak pointer, so the cell does not keep the codes alive; link and
    // hint taps go straight to them.
    cell->delegate = codes_;
    const auto& qrInfo = codes_->QRInfo();
    if (row == SettingsRow::QRImage) {
      // The converted address is written back to the record, so the record and the cell hold the
      // same one.
      if (qrInfo) qrInfo->code2Url = QRMessageInfo::sizedCode2Url(qrInfo->code2Url);
      cell->showPicture(qrInfo ? qrInfo->code2Url : "");
    } else if (row == SettingsRow::InviteCode) {
      cell->showInviteCode(qrInfo ? qrInfo->inviteCode : "", qrInfo != nullptr);
    } else {
      cell->showExpiry(qrInfo ? qrInfo->expireTime : "", qrInfo != nullptr, host_.isManager && host_.isManager());
    }
    return cell;
  }
  // A new cell is built on each call instead of being dequeued, so qrSwitch_ and silentSwitch_
  // refer to the switches built last.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleValue1, "settingsCell");
  cell->setBackgroundColor(UIColor::whiteColor());
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->textLabel()->setFont(getDefaultFontWithSize(16));
  cell->textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  const CGFloat height = rowHeight(index);
  // `holder` is the member to fill. The handler keeps a raw pointer to the switch, since a shared
  // one stored inside the switch would make it own itself. The state is set before the handler is
  // attached, so the initial value cannot reach `action`.
  const auto addSwitch = [&](std::shared_ptr<UISwitch>& holder, bool on, std::function<void(bool)> action) {
    holder = std::make_shared<UISwitch>(CGRectMake(W - 70, (height - UISwitch::kHeight) / 2, 40, 20));
    holder->setOn(on);
    holder->addTarget([action, sw = holder.get()](UIControl&, UIEvent*) { action(sw->isOn()); },
                      UIControlEventValueChanged, this);
    cell->contentView().addSubview(holder);
  };
  const auto group = host_.group ? host_.group() : nullptr;
  switch (row) {
    case SettingsRow::Name:
      cell->textLabel()->setText("群聊名称");
      cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
      cell->detailTextLabel()->setText(group ? ChatTool::groupSubject(group->groupSubject(), chatter_, group->occupants(), 2)
                                             : std::string(kUnnamed));
      break;
    case SettingsRow::QRSwitch:
      cell->textLabel()->setText("群聊二维码");
      // The new switch value is ignored: the codes decide for themselves what a flip does. They
      // are held weakly, so a remaining switch does not prolong their life.
      addSwitch(qrSwitch_, codes_->isDisplayTwoDimensionalCode(), [codes = std::weak_ptr(codes_)](bool) {
        if (auto held = codes.lock()) held->cellSwitchAction();
      });
      qrSwitch_->setTag(kQRSwitchTag);
      break;
    case SettingsRow::AddMembers: {
      cell->textLabel()->setText("添加成员");
      auto icon = std::make_shared<UIImageView>(CGRectMake(W - 45, (height - 30) / 2, 30, 30));
      icon->setImage(UIImage::imageNamed("globalMember_add_horizontal.png"));
      cell->contentView().addSubview(icon);
      break;
    }
    case SettingsRow::Silent:
      cell->textLabel()->setText("消息免打扰");
      // The switch shows the opposite of the group's setting: it is on when push notifications are
      // disabled. Without a group it is off.
      addSwitch(silentSwitch_, group && !group->isPushNotificationEnabled(), [switched = host_.silentSwitched](bool on) {
        if (switched) switched(on);
      });
      break;
    default: break;
  }
  // The last row gets no separator. Elsewhere the line is one device pixel thick, for example 0.5
  // point at scale 2.
  if (row != SettingsRow::Silent) {
    auto line = std::make_shared<UIView>(CGRectMake(10, height - 1 / UIScreen::mainScreen().scale(), W - 20,
                                                    1 / UIScreen::mainScreen().scale()));
    line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    cell->contentView().addSubview(line);
  }
  return cell;
}

void GroupChatSettingsRows::didSelectRow(int64_t index) {
  const auto rows = settingsRows();
  // The range is checked here instead of going through rowAt, whose fallback to Name would turn a
  // stray index into a rename.
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  switch (rows[static_cast<size_t>(index)]) {
    case SettingsRow::Name:
      if (host_.rename) host_.rename();
      break;
    case SettingsRow::AddMembers:
      if (host_.addMembers) host_.addMembers();
      break;
    case SettingsRow::QRImage: codes_->openGroupQRScreen(); break;
    // Switch, invite and expiry rows do nothing when the row itself is tapped, as their own
    // controls handle input.
    default: break;
  }
}

/*
 * Turns a group record and the user's choices into the three sections of rows that an information
 * table shows. sections() builds fresh CellRowInfo objects in display order on each call and keeps
 * no state, so a changed group needs a new call. Rows are told apart by tag rather than position,
 * because the editor and QR code choices shift the positions; rowWithTag() finds one again in the
 * result.
 */
#include "app/group/screens/home/GroupInfoRows.h"

#include <algorithm>

#include "app/foundation/BaseApi.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/core/Format.h"

// Searches section by section and returns the first match, or null when the tag has no row, as
// with kVerifyTag for a user who is not an editor. Several avatar rows can share kAvatarsTag, so
// only the first of them is found this way.
std::shared_ptr<CellRowInfo> GroupInfoRows::rowWithTag(const Sections& sections, int64_t tag) {
  for (const auto& section : sections)
    for (const auto& row : section)
      if (row->tag == tag) return row;
  return nullptr;
}

GroupInfoRows::Sections GroupInfoRows::sections(const GroupInfo& group, const Choices& choices) {
  Sections sections;
  const bool editor = choices.editor;
  auto row = [](int64_t tag, const std::string& title, const std::string& subTitle, int64_t kind) {
    auto info = std::make_shared<CellRowInfo>();
    info->setCellInfo(tag, title, subTitle, kind);
    return info;
  };

  std::vector<std::shared_ptr<CellRowInfo>> first;
  auto name = row(kNameTag, kNameTitle, group.groupName, CellRowInfo::kTitleAndValue);
  name->arrowHidden = !editor;
  name->canClick = editor;
  first.push_back(name);
  // The logo action's row: only those who may change the logo get it.
  if (editor) {
    auto logo = row(kLogoTag, kLogoTitle, group.groupPicUrl, CellRowInfo::kGroupLogo);
    // The cell shows the picture address when it is not empty and falls back to these member
    // pictures otherwise, so the row carries both.
    logo->photoList = group.groupMemberPicArray;
    logo->arrowHidden = false;
    logo->canClick = true;
    first.push_back(logo);
  }
  if (choices.showQRCode) {
    auto code = row(kQRCodeTag, kQRCodeTitle, "", CellRowInfo::kQRCodeIcon);
    code->arrowHidden = false;
    code->canClick = true;
    first.push_back(code);
  }
  const std::string created =
      group.groupCreateTime == 0
          ? std::string()
          : BaseApi::getDateTimeWithTimeStr(Json(stringWithFormat("%lld", static_cast<long long>(group.groupCreateTime))),
                                            "yyyy-MM-dd");
  first.push_back(row(kCreatedTag, kCreatedTitle, created, CellRowInfo::kTitleAndValue));
  auto topics = row(kTopicsTag, kTopicsTitle, stringWithFormat(kTopicsFormat, static_cast<int>(group.groupTopicCount)),
                    CellRowInfo::kTitleAndValue);
  topics->bottomLineMarginX = 0;
  first.push_back(topics);
  sections.push_back(std::move(first));

  std::vector<std::shared_ptr<CellRowInfo>> second;
  auto reminder = row(kReminderTag, kReminderTitle, "", CellRowInfo::kSwitch);
  reminder->topLineHidden = false;
  reminder->switchOn = choices.reminderOn;
  second.push_back(reminder);
  if (editor) {
    auto verify = row(kVerifyTag, kVerifyTitle, group.groupType == "1" ? kVerifyOn : kVerifyOff,
                      CellRowInfo::kTitleAndValue);
    verify->arrowHidden = false;
    verify->canClick = true;
    verify->bottomLineMarginX = 0;
    second.push_back(verify);
  } else {
    // Without the verification row the reminder ends the section, so it takes the closing line
    // that runs the full width.
    reminder->bottomLineMarginX = 0;
  }
  sections.push_back(std::move(second));

  std::vector<std::shared_ptr<CellRowInfo>> third;
  auto managersTitle = row(kManagersTag, kManagersTitle, "", CellRowInfo::kTitleAndValue);
  managersTitle->topLineHidden = false;
  managersTitle->bottomLineHidden = true;
  third.push_back(managersTitle);
  const auto& managers = group.groupMemberArray;
  // Rounds up to whole rows and keeps at least one: 4 managers give 7 / 4 = 1, 5 give 8 / 4 = 2,
  // and none give 3 / 4 = 0, raised to 1 so that a cell is there to show its text for no managers.
  const size_t avatarRows = std::max<size_t>(1, (managers.size() + kManagersPerRow - 1) / kManagersPerRow);
  for (size_t r = 0; r < avatarRows; ++r) {
    auto avatars = row(kAvatarsTag, "", "", CellRowInfo::kMemberStrip);
    const size_t from = r * kManagersPerRow;
    for (size_t i = from; i < managers.size() && i < from + kManagersPerRow; ++i) avatars->members.push_back(managers[i]);
    avatars->canAddManager = false;
    // Only the last strip draws a line, so several strips read as one block.
    avatars->bottomLineHidden = r + 1 < avatarRows;
    third.push_back(avatars);
  }
  auto all = row(kAllMembersTag, kAllMembersTitle, stringWithFormat("%d", static_cast<int>(group.groupMemberCount)),
                 CellRowInfo::kTitleAndValue);
  all->arrowHidden = false;
  all->canClick = true;
  all->bottomLineMarginX = 0;
  third.push_back(all);
  sections.push_back(std::move(third));
  return sections;
}

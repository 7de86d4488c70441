#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CellRowInfo;
class GroupInfo;

// The rows of "小组信息" for one group and what the user may do in it: the name
// (editable for those who may rename the group), the logo (for them only), the QR
// code (for those who may show it), the creation date and the topic count; the
// message reminder and, for the editors, the join verification; the managers'
// title, their avatars four to a row, and the way into all members.
class GroupInfoRows {
 public:
  static constexpr const char* kNameTitle = "小组名称";
  static constexpr const char* kLogoTitle = "小组头像";
  static constexpr const char* kQRCodeTitle = "小组二维码";
  static constexpr const char* kCreatedTitle = "创建时间";
  static constexpr const char* kTopicsTitle = "话题数量";
  static constexpr const char* kTopicsFormat = "%d个";
  static constexpr const char* kReminderTitle = "消息提醒";
  static constexpr const char* kVerifyTitle = "身份验证";
  static constexpr const char* kVerifyOn = "需要验证身份";
  static constexpr const char* kVerifyOff = "允许任何人加入";
  static constexpr const char* kManagersTitle = "管理员";
  static constexpr const char* kAllMembersTitle = "全部成员";
  static constexpr int kManagersPerRow = 4;
  enum Tag : int64_t {
    kNameTag = 1,
    kLogoTag = 2,
    kQRCodeTag = 3,
    kCreatedTag = 4,
    kTopicsTag = 5,
    kReminderTag = 6,
    kVerifyTag = 7,
    kManagersTag = 8,
    kAllMembersTag = 9,
    kAvatarsTag = 10,
  };

  using Sections = std::vector<std::vector<std::shared_ptr<CellRowInfo>>>;
  struct Choices {
    // May rename the group (and change its logo and verification) and has joined it.
    bool editor = false;
    bool showQRCode = false;
    // The message reminder is on (the group's red dot is not ignored).
    bool reminderOn = true;
  };

  static Sections sections(const GroupInfo& group, const Choices& choices);
  static std::shared_ptr<CellRowInfo> rowWithTag(const Sections& sections, int64_t tag);
};

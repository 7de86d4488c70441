#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/Json.h"

class MemberInfo;

// One group, also a subscribable resource (category "100000013"). Filled from the
// group object of the group service by configGroupInfo; the fields marked local
// are kept by the screens.
class GroupInfo {
 public:
  static constexpr const char* kCategoryCode = "100000013";
  static constexpr int64_t kNoJoinRequest = -2;

  std::string groupId;
  std::string groupBBSIdStr;  // the board id: the group's key as a resource
  std::string infoId;         // groupId, or the board id when that is empty
  std::string groupName;
  std::string groupFolderID;
  std::string groupPicUrl;
  std::string originLogoUrl;
  std::vector<std::string> groupMemberPicArray;
  int64_t groupCreateTime = 0;      // ms since 1970
  int64_t groupLastUpdateTime = 0;  // ms since 1970
  bool isTop = false;
  std::string groupLastUpdateUid;
  std::shared_ptr<TopicInfo> groupLastTopicInfo = std::make_shared<TopicInfo>();
  int64_t groupMemberCount = 0;
  int64_t groupTopicCount = 0;
  std::string createrName;
  std::string createrId;
  std::string createrPicUrl;
  std::string createrFacility;
  bool hasJoin = false;
  int64_t statusJoin = 0;
  std::string statusMessage;
  bool needCheckJoin = false;
  std::string groupType;
  int64_t checkState = kNoJoinRequest;
  int64_t stype = 0;
  std::string sinfo;
  std::string inviteCode;
  std::string inviteCodeExpireTime;
  std::string QRCodeUrl;
  bool QRCodeSwitchIsOn = false;
  bool QRCodeMemberVisible = false;
  bool memberQRCodeHidden = true;
  bool groupMarketVisible = false;
  std::string groupChatId;
  std::optional<std::string> serverTimeStamp;
  std::shared_ptr<UserAuthority> userAuth = std::make_shared<UserAuthority>();
  std::string cateIdStr;
  std::string infoJsonStr;  // the group as a resource, without the user's own keys

  // Local.
  int64_t resState = 0;
  int64_t parentFid = -1;
  int64_t groupUnReadMsgCount = 0;
  bool isIgnoreUnReadMsgCount = false;
  int64_t groupManagerCount = 0;
  std::vector<std::shared_ptr<MemberInfo>> groupMemberArray;
  bool hasSelected = false;
  int64_t index = 0;

  // A new group from the JSON text of a group object; never nothing. A text that
  // holds no object reads as an empty object. Keys that are missing give the
  // value their reading gives (no text, 0, false), not the defaults above.
  static std::shared_ptr<GroupInfo> configGroupInfo(const std::string& jsonText);

  // The group's forward item (kind 7) in its item list.
  Json getTransmitAttachment() const;
  static Json getTransmitAttachmentWithGroupInfo(const GroupInfo& group, int64_t kind);
  // The item alone: {"attachmentType": kind, "att_group": payload}; the payload
  // is empty for a kind other than 7.
  static Json transmitSubAttachmentWithGroupInfo(const GroupInfo& group, int64_t kind);

  // The creator's id as the forward items carry it: its integer, 0 when empty.
  int64_t creatorIdNumber() const;

  // What the group takes from the service's acceptance of the invitation switch
  // turned on ("1") or off ("0"): the switch flips; turned on, the new code, its
  // expiry, the QR picture, the members' view, the switch as the service shows it
  // and the user's rights when the answer's data holds them; turned off, the user
  // may no longer change the view or the exposure.
  void takeInviteSwitchAnswer(const std::string& value, const Json& reply);
};

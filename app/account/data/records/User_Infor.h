#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

// The user of the client: who is logged in, with which accounts, and the profile
// values the screens show. The application delegate holds the current one; a
// fresh record stands for "nobody logged in" (the user name "Guest").
//
// Texts the service did not send are empty; dictionaries it did not send are
// JSON null.
class User_Infor {
 public:
  bool bLogin = false;
  int64_t loginId = 0;   // bit mask: 1 library account, 2 course-platform account
  int64_t boundId = 0;   // bound accounts, same bits
  int64_t rightId = 0;
  int32_t loginStatus = 0;   // 1 while a login runs
  int32_t userTypeCode = 0;  // 0 guest, 1 registered user
  std::string uuid;
  std::string passportId;
  std::string im_password;
  std::string im_username;
  std::string name = kGuestName;
  std::string pswd;
  std::string inviteCode;
  bool showQrcode = false;
  std::string expireTime;
  int64_t sexCode = 0;
  std::string realName;
  std::string nickName;
  std::string phoneNumber;
  std::string mailAddress;
  std::string facultyName;
  std::string facilityName;
  std::string rzFidStr;  // unit id in the search service
  std::string ppFidStr;  // unit id on the platform
  std::string homepageTitle;
  int64_t acType = 2;
  bool readNameEditable = true;
  bool facultyEditable = false;
  bool phoneNumEditable = true;
  bool mailaddresEditable = false;
  bool nickEditable = true;
  bool genderEditable = true;
  bool institutionEditabel = false;
  bool yearEditable = false;
  std::string headPicUrl;
  Json dictAccountInfo;  // account dictionaries by "qm_opac", "qm_veldo", "main_account"
  Json dictCodeInfo;     // e.g. "homeConfig"
  Json dictUnitConfig;   // e.g. "mirror"
  int64_t errorCode = 0;
  Json dictErrorConfig;  // the refusal's "msg" when errorCode is -5
  int64_t topicCount = 0;
  int64_t replyCount = 0;
  int64_t noteCount = 0;
  int64_t zhuanTiCount = 0;
  int64_t createZhuanTiCount = 0;
  int64_t subScribeCount = 0;
  bool emailHidden = false;
  bool departmentHidden = false;
  bool realNameHidden = false;
  bool phoneNumHidden = false;
  bool schoolNameHidden = false;
  bool isHideLatestNote = false;
  int64_t mainAccountType = 0;  // 2 an e-mail account, otherwise a phone account
  Json rights;                  // the profile's "rights" number as it came

  static constexpr const char* kGuestName = "Guest";
  static constexpr const char* kUncertifiedUnitName = "未认证";

  // A person's profile (the user service's person reply) as a new record; anything
  // but a dictionary gives a record with every default.
  static std::shared_ptr<User_Infor> parserUserInfo(const Json& profile);
};

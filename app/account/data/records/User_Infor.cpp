#include "app/account/data/records/User_Infor.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"

std::shared_ptr<User_Infor> User_Infor::parserUserInfo(const Json& profile) {
  auto user = std::make_shared<User_Infor>();
  if (!profile.is_object()) return user;
  using V = DictionaryValues;

  user->headPicUrl = V::text(profile, "pic");
  user->nickName = V::text(profile, "nick");
  user->realName = V::text(profile, "name");
  user->mailAddress = V::text(profile, "email");
  user->phoneNumber = V::text(profile, "phone");
  user->sexCode = V::integer(profile, "sex");
  user->facultyName = V::text(profile, "dept");
  user->ppFidStr = V::text(profile, "fid");
  user->facilityName = V::integer(profile, "fid") != 0 ? V::text(profile, "schoolname") : kUncertifiedUnitName;
  user->topicCount = V::integer(profile, "topicCount");
  user->replyCount = V::integer(profile, "replyCount");
  user->noteCount = V::integer(profile, "openedNoteCount");
  user->subScribeCount = V::integer(profile, "subScribeCount");
  user->createZhuanTiCount = V::integer(profile, "mySpecialCount");
  user->departmentHidden = V::flag(profile, "hiddenDept");
  user->emailHidden = V::flag(profile, "hiddenEmail");
  user->realNameHidden = V::flag(profile, "hiddenName");
  user->phoneNumHidden = V::flag(profile, "hiddenPhone");
  user->schoolNameHidden = V::flag(profile, "hiddenSchoolName");
  user->isHideLatestNote = V::flag(profile, "isShield");
  user->uuid = V::text(profile, "uid");
  user->rights = DictionaryValues::number(profile, "rights").value_or(Json());
  user->passportId = V::text(profile, "puid");
  user->showQrcode = V::flag(profile, "showQrcode");
  user->inviteCode = V::text(profile, "inviteCode");
  user->expireTime = V::text(profile, "expireTime");
  return user;
}

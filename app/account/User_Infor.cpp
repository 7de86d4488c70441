#include "app/account/User_Infor.h"

#include "app/account/ReplyFields.h"
#include "app/foundation/DictionaryCategories.h"

std::shared_ptr<User_Infor> User_Infor::parserUserInfo(const Json& profile) {
  auto user = std::make_shared<User_Infor>();
  if (!profile.is_object()) return user;
  using namespace ReplyFields;

  user->headPicUrl = text(profile, "pic");
  user->nickName = text(profile, "nick");
  user->realName = text(profile, "name");
  user->mailAddress = text(profile, "email");
  user->phoneNumber = text(profile, "phone");
  user->sexCode = integer(profile, "sex");
  user->facultyName = text(profile, "dept");
  user->ppFidStr = text(profile, "fid");
  user->facilityName = integer(profile, "fid") != 0 ? text(profile, "schoolname") : kUncertifiedUnitName;
  user->topicCount = integer(profile, "topicCount");
  user->replyCount = integer(profile, "replyCount");
  user->noteCount = integer(profile, "openedNoteCount");
  user->subScribeCount = integer(profile, "subScribeCount");
  user->createZhuanTiCount = integer(profile, "mySpecialCount");
  user->departmentHidden = flag(profile, "hiddenDept");
  user->emailHidden = flag(profile, "hiddenEmail");
  user->realNameHidden = flag(profile, "hiddenName");
  user->phoneNumHidden = flag(profile, "hiddenPhone");
  user->schoolNameHidden = flag(profile, "hiddenSchoolName");
  user->isHideLatestNote = flag(profile, "isShield");
  user->uuid = text(profile, "uid");
  user->rights = NSNumberValueForKey(profile, "rights").value_or(Json());
  user->passportId = text(profile, "puid");
  user->showQrcode = flag(profile, "showQrcode");
  user->inviteCode = text(profile, "inviteCode");
  user->expireTime = text(profile, "expireTime");
  return user;
}

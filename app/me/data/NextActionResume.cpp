#include "app/me/data/NextActionResume.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/NSNotificationCenter.h"

namespace next_action_resume_detail {

// A broadcast whose object is a number carries it under this key.
constexpr const char* kValueKey = "object";

}  // namespace next_action_resume_detail

NextActionResume::LoginNeed NextActionResume::loginNeed() {
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return LoginNeed::LoggedIn;
  if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) return LoginNeed::LoginRunning;
  return BaseUserConfigInfo::canReLoginSilently() ? LoginNeed::Relogin : LoginNeed::PresentLogin;
}

NextActionResume::TapDecision NextActionResume::decideTap(int64_t loginId) {
  switch (loginNeed()) {
    case LoginNeed::LoginRunning: return TapDecision::ShowLoggingIn;
    case LoginNeed::Relogin: return TapDecision::LoginInBackground;
    case LoginNeed::PresentLogin: return TapDecision::RecordAndPresentLogin;
    case LoginNeed::LoggedIn: break;
  }
  if (loginId != 0 && BaseUserConfigInfo::getUserInviteCode().empty()) return TapDecision::RecordAndPresentInvitation;
  if (!BaseUserConfigInfo::isBoundedWithRequireAppLoignID(loginId)) return TapDecision::RecordAndPresentLogin;
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(loginId)) return TapDecision::AuthoriseThenOpen;
  return TapDecision::OpenNow;
}

bool NextActionResume::userQualifiesForLoginId(int64_t loginId) {
  return BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0) &&
         BaseUserConfigInfo::isBoundedWithRequireAppLoignID(loginId) &&
         BaseUserConfigInfo::isAuthorizedWithRequireLoignID(loginId);
}

void NextActionResume::presentLogin(int64_t loginId) {
  NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserLoginComponent, nullptr,
                                                             Json{{next_action_resume_detail::kValueKey, loginId}});
}

void NextActionResume::presentInvitation(int64_t loginId) {
  NSNotificationCenter::defaultCenter().postNotificationName(kUserInviteCodeNotification, nullptr,
                                                             Json{{next_action_resume_detail::kValueKey, loginId}});
}

std::shared_ptr<NextActionResume> NextActionResume::create(Owner owner) {
  std::shared_ptr<NextActionResume> resume(new NextActionResume(std::move(owner)));
  resume->observe();
  return resume;
}

NextActionResume::~NextActionResume() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void NextActionResume::observe() {
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  const auto self = shared_from_this();
  center.addObserver(self, kUserDidChanged, nullptr,
                     [](NextActionResume& resume, const NSNotification&) { resume.dealWithNextAction(); });
  center.addObserver(self, kUserLoginCancelNotification, nullptr,
                     [](NextActionResume& resume, const NSNotification&) { resume.clearNextAction(); });
}

void NextActionResume::dealWithNextAction() {
  if (info_.isEmpty()) return;
  // The record is emptied before the action runs, so an action that records
  // again (another login needed) keeps its new record.
  const NextActionInfo pending = info_;
  info_.clear();
  if (owner_.qualifies && owner_.qualifies(pending) && owner_.open) owner_.open(pending);
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/account/data/AccountNotifications.h"
#include "app/me/data/records/NextActionInfo.h"

// The rules every owner of a NextActionInfo follows: how a tap that needs a login
// is decided, and the record's life through the login screen's broadcasts. An
// owner holds one for its whole life; it resumes the action on "UserDidChanged"
// when the new user qualifies and clears it otherwise, and clears it on
// "UserLoginCancelNotification". Main thread only.
class NextActionResume : public std::enable_shared_from_this<NextActionResume> {
 public:
  static constexpr const char* kUserDidChanged = AccountNotifications::kUserDidChanged;
  static constexpr const char* kUserLoginCancelNotification = "UserLoginCancelNotification";
  static constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";
  static constexpr const char* kUserInviteCodeNotification = "UserInviteCodeNotification";

  // Where a screen that needs a logged-in user stands (the login on demand).
  enum class LoginNeed {
    LoggedIn,      // a user is logged in
    LoginRunning,  // a login runs: "正在登录，请稍候..." and nothing more
    Relogin,       // log the stored account in again in the background
    PresentLogin,  // no account to try ("Guest", none, or error 601): the login screen
  };
  static LoginNeed loginNeed();

  // What a tap on an item that needs a login (login id `loginId`) leads to.
  enum class TapDecision {
    OpenNow,                     // logged in, bound and authorised
    AuthoriseThenOpen,           // bound but not authorised: authorise in the background
    RecordAndPresentLogin,       // record, then ask for the login screen for the id
    RecordAndPresentInvitation,  // record, then ask for the invitation screen for the id
    ShowLoggingIn,               // a login runs: nothing is recorded
    LoginInBackground,           // log in again, then handle the tap from the start
  };
  static TapDecision decideTap(int64_t loginId);

  // The current user is logged in, bound to the login id and authorised for it.
  static bool userQualifiesForLoginId(int64_t loginId);
  // Ask the root for the login or the invitation screen for the login id.
  static void presentLogin(int64_t loginId);
  static void presentInvitation(int64_t loginId);

  struct Owner {
    // Whether the user now current may have the recorded action.
    std::function<bool(const NextActionInfo&)> qualifies;
    // The owner's open operation.
    std::function<void(const NextActionInfo&)> open;
  };
  // Made and observing (createNextActionInfo of the owner).
  static std::shared_ptr<NextActionResume> create(Owner owner);
  ~NextActionResume();

  NextActionInfo& info() { return info_; }
  const NextActionInfo& info() const { return info_; }
  // A second record replaces a pending one.
  template <class T>
  void record(int32_t type, std::shared_ptr<T> data) {
    info_.setNextActionType(type);
    info_.setNextActionData(std::move(data));
  }
  void recordType(int32_t type) {
    info_.clear();
    info_.setNextActionType(type);
  }
  // On a user change: nothing while the record is empty; otherwise opens the action
  // when the user qualifies; the record is empty afterwards either way.
  void dealWithNextAction();
  void clearNextAction() { info_.clear(); }

 private:
  explicit NextActionResume(Owner owner) : owner_(std::move(owner)) {}
  void observe();

  Owner owner_;
  NextActionInfo info_;
};

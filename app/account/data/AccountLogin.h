#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/account/data/records/loginResult.h"
#include "platform/core/Json.h"

// One login of the login screen, with no window: the verification of the older
// library account (verify mode, 0), the login with the account and password or code
// (500), or the binding of a second account (600); the reply parsed into new
// records; the migration of the older account's data when it is due; and, for an
// accepted login, the user named, published with its unit, the chat login, the
// stored user and unit, the analytics events and the push binding. What the screen
// shows follows from the `Outcome`.
class AccountLogin {
 public:
  static constexpr int64_t kVerifyMode = 0;
  static constexpr int64_t kBindMode = 600;
  static constexpr const char* kNeedPostUpdateUserKey = "currentUserNeedPostUpdateUserNotification";
  static constexpr const char* kNeedTiedBackKey = "currentUserNeedTiedBack";
  static constexpr const char* kNeedVerifyKey = "currentUserNeedVerify";

  // What one attempt works with, read from the screen when it starts.
  struct Attempt {
    std::string account;
    std::string password;
    int64_t loginType = 0;
    int64_t requestLoginID = 0;
    facility_Infor unit;
  };

  enum class Result {
    NotAnAccount,   // verify mode: neither an e-mail address nor a phone number
    TieBackFailed,  // verify mode: the older account was not tied back
    TimedOut,
    Failed,         // no reply, or a reply without a body
    Refused,        // the service said no: `message`, and `user` with its error code and page
    LoggedIn,       // `user` and `unit` are the current ones now
  };
  struct Outcome {
    Result result = Result::Failed;
    std::string message;
    std::shared_ptr<User_Infor> user;
    std::shared_ptr<facility_Infor> unit;
  };

  // What the requests answered: a result that ends the attempt early, else the
  // login's (or the binding's) reply.
  struct Reply {
    std::optional<Result> early;
    loginResult result;
  };

  // 2 an e-mail address, 1 a phone number, 0 neither.
  static int accountKind(const std::string& account);

  // The verification code of a code login, sent to the account's mail box or phone:
  // whether the service sent it, and the line the screen shows (the service's
  // "msg", its "errorMsg", or the client's own when it says neither or nothing came).
  static constexpr const char* kSendCodePath = "/apis/user/sendRandomPwd";
  struct CodeReply {
    bool sent = false;
    std::string text;
  };
  // Blocks, on any thread but the main one.
  static CodeReply requestCode(const std::string& account);
  static CodeReply codeReplyOf(const std::optional<Json>& reply, bool reachable);

  // The requests on a global queue, then `finish` and `done(outcome)` on the main thread.
  static void start(Attempt attempt, std::function<void(const Outcome&)> done);

  // The requests; they block, on any thread but the main one.
  static Reply send(const Attempt& attempt);
  // Reads the reply and, for an accepted login, publishes and stores it. Main thread.
  static Outcome finish(const Attempt& attempt, const Reply& reply);

 private:
  static void migrateOlderAccount(User_Infor& user, facility_Infor& unit);
  static void publish(const Attempt& attempt, const std::shared_ptr<User_Infor>& user,
                      const std::shared_ptr<facility_Infor>& unit);
};

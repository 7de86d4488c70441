#pragma once

#include <string>

// The chat login that follows every account login: the chat account of the login
// reply logs in to the chat kit; on success the kit's automatic login is switched
// on, its store loaded and the group list fetched. A refusal of the account (the
// kit's error 1005) asks the contacts service for a new chat account for the
// user, which goes into the user record and logs in once more. Other failures
// are dropped; a user without a chat account is not logged in. Main thread; the
// kit answers there.
class AccountChatLogin {
 public:
  static constexpr int kAccountRefused = 1005;
  static void start();

 private:
  static void attempt(const std::string& username, const std::string& password, bool mayRenew);
};

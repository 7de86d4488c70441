#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the libraries below the account's state (the shelf's download queue, the
// group store) ask of the signed-in account. `AppState`'s library answers as soon
// as it is part of the program; a program without it has nobody signed in: no key
// and no sign-in.
class SignedInAccount {
 public:
  struct Answers {
    std::function<std::string()> uid;
    std::function<bool(int64_t loginId)> authorize;
  };

  // The key of the signed-in user's rows (`BaseUserConfigInfo::getUserUID`).
  static std::string uid();
  // Signs the user in again for that login (`BaseUserConfigInfo::authorizeUserWithRequireLoignID`);
  // true when the fresh records replaced the current ones.
  static bool authorize(int64_t loginId);

  static void answerWith(Answers answers);
};

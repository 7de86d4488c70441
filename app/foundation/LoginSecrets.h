#pragma once

#include <optional>
#include <string>

// The keys of the login requests, read from the product settings ("loginSecurity"
// of CustomizedConfig.plist) on every call; never logged. A missing setting reads
// as "", which makes the request it belongs to fail rather than use a built-in key.
class LoginSecrets {
 public:
  static constexpr const char* kSettingsParentKey = "loginSecurity";

  // The 8-character DES key of passwords, bind addresses and the older-account
  // verification.
  static std::string loginKey();
  // The second request token of the older-account verification.
  static std::string thirdAccountToken();
  // The keys of the "enc" signatures of the QQ and WeChat login addresses.
  static std::string qqAuthKey();
  static std::string wechatAuthKey();
  // The salt of the verification-code request's "enc".
  static std::string codeSalt();
  // The 9-character key of the password server's renew-password request (DES
  // uses its first 8 bytes).
  static std::string renewPasswordKey();
  // The 11-character salt of the account-name check before the password screen.
  static std::string passwordCheckSalt();

  // The digests made with the salts, here beside them: the verification-code request's
  // "enc" of an account, and the account-name check's "enc" of a name (nothing while the
  // check's salt is not set).
  static std::string codeDigest(const std::string& account);
  static std::optional<std::string> passwordCheckDigest(const std::string& name);
};

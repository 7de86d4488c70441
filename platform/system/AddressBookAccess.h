#pragma once

// Whether the client may read the address book: a setting in the user defaults
// (kDefaultsKey: "granted" or "denied"; absent means not yet asked).
enum class ABAuthorizationStatus { NotDetermined, Denied, Authorized };

class AddressBookAccess {
 public:
  static ABAuthorizationStatus status();
  // NotDetermined removes the setting.
  static void setStatus(ABAuthorizationStatus status);
  // The answer to an access request. Not yet asked, the desktop grants it (the
  // user put the exported book into the app home) and remembers the answer.
  static bool answerRequest();

  static constexpr const char* kDefaultsKey = "ABAddressBookAccess";
  static constexpr const char* kGranted = "granted";
  static constexpr const char* kDenied = "denied";
};

ABAuthorizationStatus ABAddressBookGetAuthorizationStatus();

#pragma once

#include <string>

class KeychainStore;

// The device's persistent identifier: a version-4 UUID text made once from the
// secure random source and kept in the keychain, so every start of the client on
// this app home answers the same one.
class DeviceIdentifier {
 public:
  // From the shared keychain.
  static std::string persistentIdentifier();
  // The identifier's stable hash (FNV-1a 64) as unsigned decimal text ("%lu"): the
  // device's id for sign-in by code and for message requests.
  static std::string signInHash();

  // The same against a given keychain.
  static std::string persistentIdentifier(KeychainStore& keychain);
  static std::string signInHash(KeychainStore& keychain);

  static constexpr const char* kService = "learning-client.device";
  static constexpr const char* kAccount = "persistentIdentifier";
};

#pragma once

#include <mutex>
#include <string>

#include "platform/system/KeychainKeySource.h"

// The key of the client's keychain on a desktop: kept in the desktop's secret
// service when one answers on the session bus, else in a 0600 key file in the
// user's configuration folder. A key file, once made, keeps serving (the store
// it opened stays readable when a service appears later). Asked once per object;
// every answer after the first comes from memory.
class DesktopKeychainKey : public KeychainKeySource {
 public:
  explicit DesktopKeychainKey(std::string configFolder = defaultConfigFolder());

  std::optional<Bytes> storeKey() override;

  // $XDG_CONFIG_HOME/learning-client, else ~/.config/learning-client.
  static std::string defaultConfigFolder();
  std::string keyFilePath() const;

  static constexpr const char* kKeyFileName = "keychain.key";

 private:
  std::optional<Bytes> findOrMake() const;

  const std::string configFolder_;
  std::mutex mutex_;
  std::optional<Bytes> key_;
};

/*
 * Finds the keychain's key in the key file or the secret service, or makes one and saves it.
 * storeKey runs that search under the object's mutex and keeps the result.
 */
#include "platform/system/DesktopKeychainKey.h"

#include <cstdlib>

#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/system/detail/KeyFile.h"
#include "platform/system/detail/SealedBox.h"
#include "platform/system/detail/SecretServiceKey.h"

using system_internal::KeyFile;
using system_internal::SealedBox;
using system_internal::SecretServiceKey;

DesktopKeychainKey::DesktopKeychainKey(std::string configFolder) : configFolder_(std::move(configFolder)) {}

std::string DesktopKeychainKey::defaultConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path counts: "/data/cfg" is used, while "cfg" is passed over for HOME.
  // Without a HOME the folder lies below the current directory.
  if (config && *config == '/') return std::string(config) + "/" + AppHome::kFolderName;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/" + AppHome::kFolderName;
}

std::string DesktopKeychainKey::keyFilePath() const { return configFolder_ + "/" + kKeyFileName; }

std::optional<Bytes> DesktopKeychainKey::storeKey() {
  std::lock_guard lock(mutex_);
  // A failed search leaves key_ empty, so the next call searches again.
  if (!key_) key_ = findOrMake();
  return key_;
}

std::optional<Bytes> DesktopKeychainKey::findOrMake() const {
  const KeyFile file(keyFilePath());
  // The key file comes before the secret service, because a store already sealed under its key
  // would not open with another one.
  if (std::optional<Bytes> key = file.load(SealedBox::kKeySize)) return key;

  SecretServiceKey::Lookup found = SecretServiceKey::lookup();
  if (found.status == SecretServiceKey::Status::Found && found.key.size() == SealedBox::kKeySize) {
    return std::move(found.key);
  }
  if (found.status != SecretServiceKey::Status::NoService) {
    Bytes key = SecureRandom::bytes(SealedBox::kKeySize);
    // The new key is returned only once the service has stored it; otherwise data sealed under it
    // could not be opened after a restart. A refusal falls through to the key file, as does a
    // missing service.
    if (SecretServiceKey::store(key)) return key;
  }
  return file.loadOrCreate(SealedBox::kKeySize);
}

/*
 * Gives the device one lasting identifier, kept in a keychain, and derives the sign-in hash from
 * it. A stored identifier wins, then one kept in memory for this keychain file, and only then is a
 * new one made and stored.
 */
#include "platform/system/DeviceIdentifier.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/system/KeychainStore.h"

std::string DeviceIdentifier::persistentIdentifier() { return persistentIdentifier(KeychainStore::shared()); }

std::string DeviceIdentifier::signInHash() { return signInHash(KeychainStore::shared()); }

std::string DeviceIdentifier::persistentIdentifier(KeychainStore& keychain) {
  // One maker at a time, so two first callers cannot store two identifiers.
  static std::mutex making;
  // Identifiers the keychain refused, by keychain file: they hold for this run.
  static std::map<std::string, std::string> unsaved;
  std::lock_guard lock(making);
  // An empty stored text counts as none and is replaced by a new identifier.
  if (std::optional<std::string> stored = keychain.passwordFor(kService, kAccount); stored && !stored->empty()) {
    return *stored;
  }
  const std::string file = keychain.filePath();
  if (const auto kept = unsaved.find(file); kept != unsaved.end()) return kept->second;
  std::string made = SecureRandom::uuidString();
  if (!keychain.setPassword(made, kService, kAccount)) {
    Log::warning("device identifier: the keychain refused it; it holds for this run only");
    // Without this entry, each further call would make a different identifier, and signInHash
    // would change with it.
    unsaved[file] = made;
  }
  return made;
}

std::string DeviceIdentifier::signInHash(KeychainStore& keychain) {
  return std::to_string(Strings::stableHash(persistentIdentifier(keychain)));
}

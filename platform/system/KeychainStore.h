#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"
#include "platform/system/KeychainKeySource.h"

// Secrets by service and account: one text per pair, stored unchanged (empty
// texts included). All items live in one file (mode 0600), sealed with
// AES-256-GCM under a key that a KeychainKeySource keeps outside it, so the file
// shows neither values nor names. Every call reads the file afresh, so stores on
// the same file see each other's changes; changes are written atomically.
//
// A file that does not open (damaged, or sealed under another key) reads as empty
// and is logged once; the next change sets it aside as "<file>.unreadable"
// before writing. Without a key the store reads as empty and refuses changes.
// Values and names are never logged. Safe to use from several threads.
class KeychainStore {
 public:
  KeychainStore(std::string filePath, std::shared_ptr<KeychainKeySource> key);
  KeychainStore(const KeychainStore&) = delete;
  KeychainStore& operator=(const KeychainStore&) = delete;

  // The process's keychain: in the app home's Library, with the desktop's key.
  static KeychainStore& shared();
  // Reopens the shared keychain on the current app home with `key` (tests pass an
  // InMemoryKeychainKey; nothing means the desktop's key), as a new start would.
  static void resetShared(std::shared_ptr<KeychainKeySource> key = nullptr);
  static std::string defaultFilePath();

  // Creates or replaces the item. False when nothing could be written.
  bool setPassword(std::string_view password, std::string_view service, std::string_view account);
  // The item's text, or nothing when there is none.
  std::optional<std::string> passwordFor(std::string_view service, std::string_view account) const;
  // False when there was no such item (or the change could not be written).
  bool removePassword(std::string_view service, std::string_view account);

  std::string filePath() const;

  static constexpr const char* kFileName = "Keychain.sealed";
  static constexpr const char* kUnreadableSuffix = ".unreadable";
  static constexpr size_t kMaxFileBytes = 4u << 20;

 private:
  void reopen(std::string filePath, std::shared_ptr<KeychainKeySource> key);
  std::optional<Bytes> keyLocked() const;

  // Guarded by one lock for the whole process, which also orders the changes of
  // stores that share a file.
  std::string filePath_;
  std::shared_ptr<KeychainKeySource> keySource_;
  mutable std::optional<Bytes> key_;
  mutable bool reportedUnreadable_ = false;
};

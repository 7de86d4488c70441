/*
 * Keeps secrets in one sealed file, which is read, opened and decoded as a whole for each lookup.
 * A change edits the decoded items and then seals and writes the whole set again. The public calls
 * hold one process-wide lock from fetching the key to the end of the file work, so no change by
 * another store in this process can slip between a read and its write. The helpers read, write and
 * keyLocked take no lock themselves and rely on the caller's.
 */
#include "platform/system/KeychainStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateFile.h"
#include "platform/system/DesktopKeychainKey.h"
#include "platform/system/detail/KeychainItems.h"
#include "platform/system/detail/SealedBox.h"

using system_internal::KeychainItems;
using system_internal::KeychainItemsCoding;
using system_internal::SealedBox;

namespace keychain_store {

// Not recursive: code that already holds it must use filePath_ directly, since filePath() locks it
// again and would deadlock.
std::mutex& processMutex() {
  static std::mutex mutex;
  return mutex;
}

struct Contents {
  KeychainItems items;
  bool unreadable = false;  // a file exists but does not open
};

Contents read(const std::string& path, const Bytes& key) {
  // Only a file that is surely absent counts as an empty store. Another error, such as a folder
  // that may not be searched, goes on to the read, so a failure there is marked unreadable and not
  // taken for a fresh start.
  if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return {};
  const std::optional<std::string> sealed = PrivateFile::read(path, KeychainStore::kMaxFileBytes);
  if (!sealed) return {{}, true};
  const std::optional<Bytes> plain = SealedBox::open(asBytes(*sealed), key);
  std::optional<KeychainItems> items =
      plain ? KeychainItemsCoding::decode(bytesToString(*plain)) : std::nullopt;
  // A file that cannot be read, does not open under the key or does not decode ends up the same:
  // no items, and the flag that makes write set it aside.
  if (!items) return {{}, true};
  return {std::move(*items), false};
}

bool write(const std::string& path, const Bytes& key, const Contents& contents) {
  if (contents.unreadable) {
    const std::string aside = path + KeychainStore::kUnreadableSuffix;
    // The rename must succeed before anything is written, or the new file would replace one that
    // another key might still open.
    if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
    Log::warning("keychain: the unreadable store file was set aside");
  }
  const std::optional<Bytes> sealed = SealedBox::seal(asBytes(KeychainItemsCoding::encode(contents.items)), key);
  if (!sealed || !PrivateFile::writeAtomically(path, bytesToString(*sealed))) {
    Log::warning("keychain: the store file could not be written");
    return false;
  }
  return true;
}

KeychainStore*& sharedStore() {
  static KeychainStore* store = nullptr;
  return store;
}

}  // namespace keychain_store

KeychainStore::KeychainStore(std::string filePath, std::shared_ptr<KeychainKeySource> key)
    : filePath_(std::move(filePath)), keySource_(std::move(key)) {}

std::string KeychainStore::defaultFilePath() { return AppHome::libraryPath() + "/" + kFileName; }

KeychainStore& KeychainStore::shared() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Lives for the whole process, so references handed out stay valid.
    keychain_store::sharedStore() = new KeychainStore(defaultFilePath(), std::make_shared<DesktopKeychainKey>());
  });
  return *keychain_store::sharedStore();
}

// The store object stays the same and only its contents are swapped, so references from shared()
// remain valid. The default path is worked out anew here, which picks up a changed app home.
void KeychainStore::resetShared(std::shared_ptr<KeychainKeySource> key) {
  if (!key) key = std::make_shared<DesktopKeychainKey>();
  shared().reopen(defaultFilePath(), std::move(key));
}

void KeychainStore::reopen(std::string filePath, std::shared_ptr<KeychainKeySource> key) {
  std::lock_guard lock(keychain_store::processMutex());
  filePath_ = std::move(filePath);
  keySource_ = std::move(key);
  // A cached key belongs to the old source; keeping it would seal the new file under the wrong
  // key. The flag below is cleared so the new file gets its own warning.
  key_.reset();
  reportedUnreadable_ = false;
}

std::string KeychainStore::filePath() const {
  std::lock_guard lock(keychain_store::processMutex());
  return filePath_;
}

// Caches the key at its first successful fetch. A key of the wrong size is dropped and counts as
// none, and a failure is not remembered, so the next call asks the source again.
std::optional<Bytes> KeychainStore::keyLocked() const {
  if (!key_ && keySource_) key_ = keySource_->storeKey();
  if (key_ && key_->size() != SealedBox::kKeySize) key_.reset();
  if (!key_) Log::warning("keychain: no key for the store");
  return key_;
}

std::optional<std::string> KeychainStore::passwordFor(std::string_view service, std::string_view account) const {
  std::lock_guard lock(keychain_store::processMutex());
  const std::optional<Bytes> key = keyLocked();
  if (!key) return std::nullopt;
  keychain_store::Contents contents = keychain_store::read(filePath_, *key);
  if (contents.unreadable && !reportedUnreadable_) {
    reportedUnreadable_ = true;
    Log::warning("keychain: the store file does not open (damaged or under another key); it reads as empty");
  }
  const auto found = contents.items.find({std::string(service), std::string(account)});
  if (found == contents.items.end()) return std::nullopt;
  return found->second;
}

bool KeychainStore::setPassword(std::string_view password, std::string_view service, std::string_view account) {
  std::lock_guard lock(keychain_store::processMutex());
  const std::optional<Bytes> key = keyLocked();
  if (!key) return false;
  keychain_store::Contents contents = keychain_store::read(filePath_, *key);
  // If the file was unreadable, this starts from an empty map, so the new file will hold just this
  // one item.
  contents.items[{std::string(service), std::string(account)}] = std::string(password);
  return keychain_store::write(filePath_, *key, contents);
}

bool KeychainStore::removePassword(std::string_view service, std::string_view account) {
  std::lock_guard lock(keychain_store::processMutex());
  const std::optional<Bytes> key = keyLocked();
  if (!key) return false;
  keychain_store::Contents contents = keychain_store::read(filePath_, *key);
  // Nothing erased means nothing written. An unreadable file reads as empty, so a removal ends
  // here and leaves it in place.
  if (contents.items.erase({std::string(service), std::string(account)}) == 0) return false;
  return keychain_store::write(filePath_, *key, contents);
}

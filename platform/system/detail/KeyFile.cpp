/*
 * Keeps a random key in a private file and gives the same key back on later calls. loadOrCreate
 * tries load first; failing that, it writes a new key under a name holding the process id and then
 * moves it into place in one step, so no reader meets a half-written key at path_.
 */
#include "platform/system/detail/KeyFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/PrivateFile.h"
#include "platform/crypto/SecureRandom.h"

namespace system_internal {

namespace key_file {

// Makes the parent folders, the last one with mode 0700.
bool makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder.parent_path(), error);
  // EEXIST is also what a plain file of that name gives, hence the check below that it really is a
  // folder.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace key_file

std::optional<Bytes> KeyFile::load(size_t keySize) const {
  // The extra byte of room lets a file longer than the key fail the size check rather than pass as
  // its first keySize bytes.
  const std::optional<std::string> bytes = PrivateFile::read(path_, keySize + 1);
  if (!bytes || bytes->size() != keySize) return std::nullopt;
  return Bytes(bytes->begin(), bytes->end());
}

std::optional<Bytes> KeyFile::loadOrCreate(size_t keySize) const {
  if (std::optional<Bytes> key = load(keySize)) return key;
  if (!key_file::makeFolder(std::filesystem::path(path_).parent_path())) {
    Log::warning("keychain: cannot make the folder of the key file");
    return std::nullopt;
  }
  // load has already failed, so a file that exists here blocks link(); only then is rename() used,
  // which replaces it.
  const bool replaceBroken = ::access(path_.c_str(), F_OK) == 0;
  if (replaceBroken) Log::warning("keychain: the key file holds no key; a new key replaces it");
  const Bytes key = SecureRandom::bytes(keySize);
  const std::string fresh = path_ + ".new." + std::to_string(::getpid());
  if (!PrivateFile::writeAtomically(fresh, bytesToString(key))) {
    Log::warning("keychain: cannot write the key file");
    return std::nullopt;
  }
  // link() never replaces: of two processes that get here together, one key wins.
  const bool placed = replaceBroken ? ::rename(fresh.c_str(), path_.c_str()) == 0
                                    : ::link(fresh.c_str(), path_.c_str()) == 0;
  ::unlink(fresh.c_str());
  // Otherwise another process may have placed its key first, so that one is read and the fresh key
  // is dropped.
  if (placed) return key;
  return load(keySize);
}

}  // namespace system_internal

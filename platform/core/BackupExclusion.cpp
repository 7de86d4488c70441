/*
 * Keeps the mark as an extended attribute holding the single byte "1", and treats a file system
 * that refuses such attributes as success.
 */
#include "platform/core/BackupExclusion.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

namespace {

bool unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == EPERM; }

}  // namespace

bool BackupExclusion::setExcluded(const std::string& path, bool excluded) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (excluded) {
    // Flags 0 create or replace the attribute, so marking twice succeeds.
    if (::setxattr(path.c_str(), kAttributeName, "1", 1, 0) == 0) return true;
    return unsupported(errno);
  }
  if (::removexattr(path.c_str(), kAttributeName) == 0) return true;
  // ENODATA means there was no mark to clear.
  return errno == ENODATA || unsupported(errno);
}

bool BackupExclusion::isExcluded(const std::string& path) {
  char value[4];
  // A longer value fails or gives another length, so it does not count.
  const ssize_t n = ::getxattr(path.c_str(), kAttributeName, value, sizeof value);
  return n == 1 && value[0] == '1';
}

#include "app/mail/data/MailFolders.h"

#include <algorithm>

MailFolders::MailFolders(std::vector<IMAPFolder> folders, IMAPNamespace personal)
    : folders_(std::move(folders)), personal_(std::move(personal)) {}

bool MailFolders::has(const std::string& path) const {
  return std::any_of(folders_.begin(), folders_.end(), [&](const IMAPFolder& folder) {
    return folder.path == path && !(folder.flags & IMAPFolderFlagNoSelect);
  });
}

std::string MailFolders::pathOf(const std::string& name, int use) const {
  if (folders_.empty() || has(name)) return name;
  if (!personal_.prefix.empty() && has(personal_.prefix + name)) return personal_.prefix + name;
  if (use != IMAPFolderFlagNone) {
    const auto marked = std::find_if(folders_.begin(), folders_.end(), [use](const IMAPFolder& folder) {
      return (folder.flags & use) && !(folder.flags & IMAPFolderFlagNoSelect);
    });
    if (marked != folders_.end()) return marked->path;
  }
  return name;
}

#pragma once

#include <string>
#include <vector>

#include "platform/kits/mail/IMAPMessage.h"

// Where the server keeps the mailbox's folders. A screen names a folder as the
// mailbox's own servers do ("Sent Messages", "Drafts", "Deleted Messages"); other
// servers keep them under their personal namespace ("INBOX.Drafts") or under
// names of their own, marked by their use ("INBOX.Sent" with \Sent). Without a
// folder list every name stands for itself.
class MailFolders {
 public:
  MailFolders() = default;
  MailFolders(std::vector<IMAPFolder> folders, IMAPNamespace personal);

  // The server's path of the folder `name` for the use `use` (an
  // IMAPFolderFlag): the name itself when the server has it, else the name
  // under the personal namespace, else the first folder marked for the use, else
  // the name.
  std::string pathOf(const std::string& name, int use = IMAPFolderFlagNone) const;

 private:
  bool has(const std::string& path) const;

  std::vector<IMAPFolder> folders_;
  IMAPNamespace personal_;
};

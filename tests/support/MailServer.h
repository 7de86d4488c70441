#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A Dovecot IMAP server for tests, on 127.0.0.1 only, run as an unprivileged
// user ("nobody" when the tests run as root, else the tests' own user): a
// temporary folder with its configuration, a test-made certificate authority (the
// anchor the mail kit is told to trust; its server certificate names "localhost"
// and 127.0.0.1), a free port for IMAP over implicit TLS, and a Maildir per user
// with "INBOX", "Sent Messages", "Drafts" and "Deleted Messages". Messages are
// put straight into the Maildirs. Beside it an SMTP peer (aiosmtpd) on a port of
// its own, implicit TLS with the same certificate, AUTH PLAIN with the users'
// passwords, hands each mail to dovecot-lda for every recipient. Everything goes
// when the object goes.
class MailServer {
 public:
  // IMAP flags of a message put into a folder.
  enum Flag { Seen = 1, Answered = 2, Flagged = 4, Deleted = 8, Draft = 16 };

  MailServer();
  ~MailServer();
  MailServer(const MailServer&) = delete;
  MailServer& operator=(const MailServer&) = delete;

  // Whether the folder, certificates and configuration were made and the server
  // answers on its port.
  bool ok() const { return ok_; }
  bool start();
  void stop();

  bool addUser(const std::string& address, const std::string& password);
  // A message with the given flags; `internalDate` (seconds since 1970, 0 for
  // now) becomes the server's received date.
  bool addMessage(const std::string& address, const std::string& folder, const std::string& rfc822,
                  int flags = 0, double internalDate = 0);
  // The number of message files of a folder in the Maildir, expunged ones gone.
  size_t messageFileCount(const std::string& address, const std::string& folder) const;

  static std::string host() { return "127.0.0.1"; }
  int imapPort() const { return imapPort_; }
  int smtpPort() const { return smtpPort_; }
  // RCPT of this address is refused from now on (550).
  void refuseRecipient(const std::string& address);
  // The recipients of each mail the SMTP peer delivered, one line per mail.
  std::vector<std::string> smtpDeliveries() const;
  const std::string& trustAnchorFile() const { return anchorFile_; }
  const std::string& certificateFile() const { return certFile_; }
  const std::string& folder() const { return folder_; }
  std::string logTail(size_t bytes = 4000) const;

  static const std::vector<std::string>& folders();

 private:
  bool writeConfiguration();
  std::string maildirOf(const std::string& address, const std::string& folder) const;
  void handOver(const std::string& path) const;

  std::string folder_;
  std::string config_;
  std::string anchorFile_;
  std::string certFile_;
  std::string keyFile_;
  int imapPort_ = 0;
  int smtpPort_ = 0;
  pid_t smtpPid_ = -1;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::string userName_;
  std::string groupName_;
  pid_t pid_ = -1;
  unsigned serial_ = 0;
  bool ok_ = false;
};

#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

// A Dovecot IMAP server for tests, on 127.0.0.1 only, run as an unprivileged
// user ("nobody" when the tests run as root, else the tests' own user): a
// temporary folder with its configuration, a test-made certificate authority (the
// anchor the mail kit is told to trust; its server certificate names "localhost"
// and 127.0.0.1), a free port for IMAP over implicit TLS, and a Maildir per user
// with the set-up's four folders. Messages are put straight into the Maildirs.
// Beside it an SMTP peer (aiosmtpd) on a port of its own, implicit TLS with the
// same certificate, AUTH PLAIN with the users' passwords, hands each mail to
// dovecot-lda for every recipient and keeps its bytes as received; a set-up with
// STARTTLS has it also on a second port, where STARTTLS comes first. Everything goes
// when the object goes.
class MailServer {
 public:
  // IMAP flags of a message put into a folder.
  enum Flag { Seen = 1, Answered = 2, Flagged = 4, Deleted = 8, Draft = 16 };

  // How the server keeps and offers the mailbox.
  struct Setup {
    std::string name;  // for test names
    char separator = '/';
    std::string prefix;       // of the personal namespace ("INBOX.")
    bool specialUse = false;  // \Sent, \Drafts and \Trash on those folders
    bool startTLS = false;    // also IMAP and SMTP with STARTTLS on ports of their own
    bool smtpUTF8 = false;    // the SMTP peer offers SMTPUTF8
    // The server's paths of the folders beside INBOX.
    std::string sent;
    std::string drafts;
    std::string trash;
  };
  // Ours: "/" folders without a prefix, implicit TLS only, no SMTPUTF8.
  static const Setup& ours();
  // Unlike ours: "." folders under "INBOX.", marked by their special use, with
  // names of their own ("INBOX.Sent", "INBOX.Drafts", "INBOX.Trash"), STARTTLS
  // beside implicit TLS, SMTPUTF8 offered.
  static const Setup& inboxNamespace();
  static const std::vector<Setup>& setups();

  explicit MailServer(Setup setup = ours());

  // One server per set-up for a test suite: started on first use, kept until
  // stopRunning (the suite's TearDownTestSuite).
  static MailServer& running(const Setup& setup);
  static void stopRunning();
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
  const Setup& setup() const { return setup_; }
  int imapPort() const { return imapPort_; }
  // IMAP with STARTTLS (0 when the set-up has none).
  int startTlsPort() const { return startTlsPort_; }
  int smtpPort() const { return smtpPort_; }
  // SMTP with STARTTLS (0 when the set-up has none).
  int smtpStartTlsPort() const { return smtpStartTlsPort_; }
  // RCPT of this address is refused from now on (550).
  void refuseRecipient(const std::string& address);
  // The recipients of each mail the SMTP peer delivered, one line per mail.
  std::vector<std::string> smtpDeliveries() const;
  // The files of the mails the SMTP peer delivered, byte for byte as received,
  // in order.
  std::vector<std::string> smtpMailFiles() const;
  // Ends every IMAP connection of the address, as a server does with one idle
  // too long; true when the server was told to.
  bool dropConnections(const std::string& address) const;
  const std::string& trustAnchorFile() const { return anchorFile_; }
  const std::string& certificateFile() const { return certFile_; }
  const std::string& folder() const { return folder_; }
  std::string logTail(size_t bytes = 4000) const;

  // INBOX and the set-up's three other folders.
  std::vector<std::string> folders() const;
  // The Maildir folder that holds an IMAP folder of the address.
  std::string maildirOf(const std::string& address, const std::string& folder) const;

 private:
  bool writeConfiguration();
  void handOver(const std::string& path) const;

  Setup setup_;
  std::string folder_;
  std::string config_;
  std::string anchorFile_;
  std::string certFile_;
  std::string keyFile_;
  int imapPort_ = 0;
  int startTlsPort_ = 0;
  int smtpPort_ = 0;
  int smtpStartTlsPort_ = 0;
  pid_t smtpPid_ = -1;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::string userName_;
  std::string groupName_;
  pid_t pid_ = -1;
  unsigned serial_ = 0;
  bool ok_ = false;
};

// Test names and failure messages name a set-up by its name.
inline void PrintTo(const MailServer::Setup& setup, std::ostream* out) { *out << setup.name; }

#pragma once

// Private to the mail kit: the pieces of VMime that the IMAP session builds on:
// the certificate check, the time-out and cancel hook, the line capture for the
// attributes VMime does not read, and the conversion of its messages.

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vmime/vmime.hpp>
#include <vmime/net/imap/IMAPCommand.hpp>
#include <vmime/net/imap/IMAPConnection.hpp>
#include <vmime/net/imap/IMAPFolderStatus.hpp>
#include <vmime/net/imap/IMAPParser.hpp>
#include <vmime/net/imap/IMAPStore.hpp>
#include <vmime/net/imap/IMAPTag.hpp>
#include <vmime/net/imap/IMAPUtils.hpp>
#include <vmime/security/sasl/defaultSASLAuthenticator.hpp>

#include "platform/kits/mail/IMAPMessage.h"

namespace mail_kit {

// Checks the server's chain with MailCertificateCheck; throws VMime's
// certificate exceptions, which end the connection.
class CertificateVerifier : public vmime::security::cert::certificateVerifier {
 public:
  explicit CertificateVerifier(std::string anchorFile) : anchorFile_(std::move(anchorFile)) {}
  void verify(vmime::shared_ptr<vmime::security::cert::certificateChain> chain,
              const vmime::string& hostname) override;

 private:
  std::string anchorFile_;
};

// Fails a read or write that makes no progress for `seconds`, or at once after a
// cancel (the shared flag is raised).
class TimeoutHandlerFactory : public vmime::net::timeoutHandlerFactory {
 public:
  TimeoutHandlerFactory(double seconds, std::shared_ptr<std::atomic<bool>> cancelled)
      : seconds_(std::make_shared<std::atomic<double>>(seconds)), cancelled_(std::move(cancelled)) {}
  vmime::shared_ptr<vmime::net::timeoutHandler> create() override;

  // While it lives, every connection of the factory waits at most `seconds` for an answer.
  class ShortWait {
   public:
    ShortWait(TimeoutHandlerFactory& factory, double seconds);
    ~ShortWait();
    ShortWait(const ShortWait&) = delete;
    ShortWait& operator=(const ShortWait&) = delete;

   private:
    TimeoutHandlerFactory& factory_;
    double before_;
  };

 private:
  std::shared_ptr<std::atomic<double>> seconds_;  // shared with the handlers it made
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

// Seconds since 1970 of a VMime date (its zone applied).
double secondsOf(const vmime::datetime& date);
int flagsOf(int vmimeFlags);
int vmimeFlagsOf(int flags);
std::string utf8(const vmime::text& text);
MailAddress addressOf(const vmime::mailbox& mailbox);
// Envelope fields of a fetched header (nothing for fields it lacks).
MailHeader headerOf(const vmime::header& header);
// The leaves of the structure, with their section numbers: the attachments and
// the text parts; nothing for a structure nested deeper than kMaxPartDepth.
struct StructureLeaves {
  std::vector<MailAttachmentPart> attachments;
  std::vector<MailAttachmentPart> textParts;
};
std::optional<StructureLeaves> leavesOf(const vmime::net::messageStructure& structure);
constexpr int kMaxPartDepth = 64;

// A command whose answer VMime cannot read (NAMESPACE; INTERNALDATE, whose date
// its parser fails on), sent on the store's connection: the untagged lines of the
// answer without their line ends, each literal inline as "{n}\r\n" and its bytes.
// A NO or BAD answer throws VMime's command_error, a broken connection its socket
// exceptions.
std::vector<std::string> rawCommand(vmime::net::store& store, const std::string& command);

// The pieces of an answer line: atoms (NIL, numbers and words among them),
// strings (quoted or literal, as their text) and the parentheses.
struct ImapToken {
  enum Kind { Atom, String, Open, Close } kind;
  std::string text;
};
std::vector<ImapToken> tokensOf(std::string_view line);
// The first personal namespace of a "* NAMESPACE" line.
std::optional<IMAPNamespace> personalNamespaceOf(std::string_view line);
// The uid and the INTERNALDATE (seconds since 1970) of a "* n FETCH" line.
std::optional<std::pair<uint32_t, double>> internalDateOf(std::string_view line);
// "15-Dec-2026 09:00:01 +0800" (the day may be padded with a space).
std::optional<double> secondsOfDateTime(std::string_view text);

}  // namespace mail_kit

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/kits/mail/IMAPMessage.h"
#include "platform/kits/mail/MailError.h"
#include "platform/kits/mail/MailMessageFlag.h"

enum class MailConnectionType { Clear, StartTLS, TLS };

// What a fetch by sequence number asks for, as bits.
enum IMAPMessagesRequestKind : int {
  IMAPMessagesRequestKindUid = 0,  // the uid always comes
  IMAPMessagesRequestKindFlags = 1 << 0,
  IMAPMessagesRequestKindHeaders = 1 << 1,  // the envelope: addresses, date, subject
  IMAPMessagesRequestKindStructure = 1 << 2,  // the attachment list
  IMAPMessagesRequestKindInternalDate = 1 << 3,
  IMAPMessagesRequestKindHeaderSubject = 1 << 4,
};

// A connection to one IMAP account. Settings are made before the first
// operation. Every operation returns at once and runs on the session's own
// worker, one after another in the order started, so operations on a folder
// complete in order; the callback comes on the callback queue (the main queue
// unless set). An operation that finds the connection of an earlier one dropped
// (the server ends idle connections) connects again and runs once more before it
// fails. The server's certificate and host name are checked against the
// system's authorities, or only against the trust anchor file when one is set;
// a failed check fails the operation with MailErrorCode::Certificate. Nothing the
// session logs holds the password.
class IMAPSession {
 public:
  IMAPSession();
  ~IMAPSession();
  IMAPSession(const IMAPSession&) = delete;
  IMAPSession& operator=(const IMAPSession&) = delete;

  void setHostname(std::string hostname);
  const std::string& hostname() const;
  void setPort(int port);
  int port() const;
  void setUsername(std::string username);
  const std::string& username() const;
  void setPassword(std::string password);
  const std::string& password() const;
  void setConnectionType(MailConnectionType type);
  MailConnectionType connectionType() const;
  // A PEM file of the authorities to trust instead of the system's.
  void setTrustAnchorFile(std::string path);
  void setDispatchQueue(DispatchQueue queue);
  // Accepted for callers that work on several folders at once; the session still
  // runs its operations in order over one connection.
  void setAllowsFolderConcurrentAccessEnabled(bool enabled);
  bool allowsFolderConcurrentAccessEnabled() const;
  // Seconds without progress after which an operation fails (default 30).
  void setTimeout(double seconds);

  using Completion = std::function<void(std::optional<MailError>)>;
  using FoldersCompletion = std::function<void(std::optional<MailError>, std::vector<IMAPFolder>)>;
  using NamespaceCompletion = std::function<void(std::optional<MailError>, IMAPNamespace)>;
  using FolderInfoCompletion = std::function<void(std::optional<MailError>, IMAPFolderInfo)>;
  // The messages, and the uids the server reported gone (always empty here).
  using MessagesCompletion =
      std::function<void(std::optional<MailError>, std::vector<IMAPMessage>, std::vector<uint32_t>)>;
  using DataCompletion = std::function<void(std::optional<MailError>, std::vector<uint8_t>)>;
  using TextCompletion = std::function<void(std::optional<MailError>, std::string)>;
  // Old uid to new uid in the destination (the server's COPYUID answer).
  using CopyCompletion = std::function<void(std::optional<MailError>, std::map<uint32_t, uint32_t>)>;

  // Connects, checks the certificate and logs in.
  void checkAccount(Completion completion);
  // Every folder of the account. Folder arguments of the other operations are
  // such paths, in the server's notation.
  void fetchAllFolders(FoldersCompletion completion);
  // The personal namespace; a server without NAMESPACE has its folders at the
  // top, with the delimiter of its folder list.
  void fetchNamespace(NamespaceCompletion completion);
  void folderInfo(const std::string& folder, FolderInfoCompletion completion);
  void fetchMessagesByNumber(const std::string& folder, int requestKind, MailIndexRange range,
                             MessagesCompletion completion);
  // The complete RFC 822 bytes of one message.
  void fetchMessageByUID(const std::string& folder, uint32_t uid, DataCompletion completion);
  // One body part's decoded content (its transfer encoding undone; text parts
  // converted to UTF-8).
  void fetchMessageAttachmentByUID(const std::string& folder, uint32_t uid, const std::string& partID,
                                   DataCompletion completion);
  // The body as plain text, without headers; with stripWhitespace, runs of
  // spaces and line breaks folded into single spaces.
  void plainTextBodyRendering(const IMAPMessage& message, const std::string& folder, bool stripWhitespace,
                              TextCompletion completion);
  void storeFlagsByUID(const std::string& folder, uint32_t uid, MailStoreFlagsKind kind, int flags,
                       Completion completion);
  void copyMessage(const std::string& folder, uint32_t uid, const std::string& destination,
                   CopyCompletion completion);
  // Removes every message of the folder that carries \Deleted.
  void expunge(const std::string& folder, Completion completion);

  // Logs out after the operations already started; `done` (optional) on the
  // callback queue.
  void disconnect(std::function<void()> done = nullptr);
  // Operations not yet finished end with MailErrorCode::Canceled.
  void cancelAllOperations();

  class Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

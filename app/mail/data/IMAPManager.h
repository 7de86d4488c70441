#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/mail/data/MailFolders.h"
#include "platform/kits/mail/IMAPSession.h"

// Each IMAP step of the mailbox as one call on the caller's session, reported
// on the session's callback queue. Holds no state.
class IMAPManager {
 public:
  using Fail = std::function<void(const MailError&)>;

  // Sets the bound account and the IMAP server on the session, then checks the
  // account; with an empty user name or password nothing is sent and neither
  // callback runs.
  static void mail(IMAPSession& session, std::function<void()> succ, Fail fail);
  static void loadDicts(IMAPSession& session, std::function<void(std::vector<IMAPFolder>)> succ, Fail fail);
  // The folder list and the personal namespace, as where the screens' folders are
  // (a server without a namespace answer has its folders at the top).
  static void loadFolders(IMAPSession& session, std::function<void(MailFolders)> succ, Fail fail);
  static void loadFolderInfo(IMAPSession& session, const std::string& folder,
                             std::function<void(IMAPFolderInfo)> succ, Fail fail);
  // Sequence numbers location through location + length (length kAll: to the end).
  static void loadMessageWithFoladerName(IMAPSession& session, const std::string& folder, uint64_t location,
                                         uint64_t length,
                                         std::function<void(std::vector<IMAPMessage>, std::vector<uint32_t>)> succ,
                                         Fail fail);
  static void renderingMessage(IMAPSession& session, const IMAPMessage& message, const std::string& folder,
                               std::function<void(std::string)> succ, Fail fail);
  // Adds the flags; the callback gets the error or nothing.
  static void addMail(IMAPSession& session, uint32_t uid, int flags, const std::string& folder,
                      std::function<void(std::optional<MailError>)> callback);
  // Adds the flags, then (with \Deleted) expunges the folder whatever the store
  // did; the outcome goes to the log and to `done` (optional): the store's error,
  // else the expunge's, or nothing.
  static void deleteMail(IMAPSession& session, uint32_t uid, int flags, const std::string& folder,
                         std::function<void(std::optional<MailError>)> done = nullptr);
  // Copies one message; the outcome goes to the log and to the callback (the
  // error or nothing), so that a delete expunges only after a good copy.
  static void copyMail(IMAPSession& session, uint32_t uid, const std::string& folder, const std::string& destFolder,
                       std::function<void(std::optional<MailError>)> callback);

  static constexpr int kMessagesRequestKind = IMAPMessagesRequestKindFlags | IMAPMessagesRequestKindHeaders |
                                              IMAPMessagesRequestKindStructure | IMAPMessagesRequestKindInternalDate |
                                              IMAPMessagesRequestKindHeaderSubject;
};

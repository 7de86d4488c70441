#include "app/mail/data/IMAPManager.h"

#include "app/mail/data/MailCommon.h"
#include "platform/core/Log.h"

#include <memory>
#include <mutex>

void IMAPManager::mail(IMAPSession& session, std::function<void()> succ, Fail fail) {
  session.setHostname(MailCommon::getDefaultImapHost());
  session.setPort(MailCommon::getDefaultImapPort());
  session.setUsername(MailCommon::getUserName().value_or(""));
  session.setPassword(MailCommon::getPassWd().value_or(""));
  session.setTrustAnchorFile(MailCommon::getTrustAnchorFile());
  if (session.username().empty() || session.password().empty()) return;
  session.setConnectionType(MailConnectionType::TLS);
  session.checkAccount([succ = std::move(succ), fail = std::move(fail)](std::optional<MailError> error) {
    if (error) {
      if (fail) fail(*error);
    } else if (succ) {
      succ();
    }
  });
}

void IMAPManager::loadDicts(IMAPSession& session, std::function<void(std::vector<IMAPFolder>)> succ, Fail fail) {
  session.fetchAllFolders([succ = std::move(succ), fail = std::move(fail)](std::optional<MailError> error,
                                                                           std::vector<IMAPFolder> folders) {
    if (error) {
      if (fail) fail(*error);
    } else if (succ) {
      succ(std::move(folders));
    }
  });
}

void IMAPManager::loadFolders(IMAPSession& session, std::function<void(MailFolders)> succ, Fail fail) {
  // Both asked at once; whichever answers last hands the two on.
  struct Answers {
    std::mutex mutex;
    std::optional<IMAPNamespace> personal;
    std::optional<std::vector<IMAPFolder>> folders;
    std::optional<MailError> error;
    int waiting = 2;
  };
  auto answers = std::make_shared<Answers>();
  auto finish = [answers, succ = std::move(succ), fail = std::move(fail)] {
    if (answers->error) {
      if (fail) fail(*answers->error);
    } else if (succ) {
      succ(MailFolders(std::move(*answers->folders), answers->personal.value_or(IMAPNamespace{})));
    }
  };
  session.fetchNamespace([answers, finish](std::optional<MailError> error, IMAPNamespace personal) {
    std::unique_lock<std::mutex> lock(answers->mutex);
    if (error)
      Log::info("no namespace: " + error->description());
    else
      answers->personal = std::move(personal);
    if (--answers->waiting > 0) return;
    lock.unlock();
    finish();
  });
  session.fetchAllFolders([answers, finish](std::optional<MailError> error, std::vector<IMAPFolder> folders) {
    std::unique_lock<std::mutex> lock(answers->mutex);
    if (error)
      answers->error = std::move(error);
    else
      answers->folders = std::move(folders);
    if (--answers->waiting > 0) return;
    lock.unlock();
    finish();
  });
}

void IMAPManager::loadFolderInfo(IMAPSession& session, const std::string& folder,
                                 std::function<void(IMAPFolderInfo)> succ, Fail fail) {
  session.folderInfo(folder, [succ = std::move(succ), fail = std::move(fail)](std::optional<MailError> error,
                                                                              IMAPFolderInfo info) {
    if (error) {
      if (fail) fail(*error);
    } else if (succ) {
      succ(info);
    }
  });
}

void IMAPManager::loadMessageWithFoladerName(
    IMAPSession& session, const std::string& folder, uint64_t location, uint64_t length,
    std::function<void(std::vector<IMAPMessage>, std::vector<uint32_t>)> succ, Fail fail) {
  session.fetchMessagesByNumber(
      folder, kMessagesRequestKind, MailIndexRange{location, length},
      [succ = std::move(succ), fail = std::move(fail)](std::optional<MailError> error, std::vector<IMAPMessage> messages,
                                                       std::vector<uint32_t> vanished) {
        if (error) {
          if (fail) fail(*error);
        } else if (succ) {
          succ(std::move(messages), std::move(vanished));
        }
      });
}

void IMAPManager::renderingMessage(IMAPSession& session, const IMAPMessage& message, const std::string& folder,
                                   std::function<void(std::string)> succ, Fail fail) {
  session.plainTextBodyRendering(message, folder, true,
                                 [succ = std::move(succ), fail = std::move(fail)](std::optional<MailError> error,
                                                                                  std::string text) {
                                   if (error) {
                                     if (fail) fail(*error);
                                   } else if (succ) {
                                     succ(std::move(text));
                                   }
                                 });
}

void IMAPManager::addMail(IMAPSession& session, uint32_t uid, int flags, const std::string& folder,
                          std::function<void(std::optional<MailError>)> callback) {
  session.storeFlagsByUID(folder, uid, MailStoreFlagsKind::Add, flags,
                          [callback = std::move(callback)](std::optional<MailError> error) {
                            if (callback) callback(std::move(error));
                          });
}

void IMAPManager::deleteMail(IMAPSession& session, uint32_t uid, int flags, const std::string& folder,
                             std::function<void(std::optional<MailError>)> done) {
  // `done` once both answered (the callback queue may run them side by side).
  struct Outcome {
    std::mutex mutex;
    std::optional<MailError> store, expunge;
    int waiting = 1;
  };
  const bool expunge = flags & MailMessageFlagDeleted;
  auto outcome = std::make_shared<Outcome>();
  outcome->waiting = expunge ? 2 : 1;
  auto answered = [outcome, done = std::move(done)](bool isStore, std::optional<MailError> error) {
    std::unique_lock<std::mutex> lock(outcome->mutex);
    (isStore ? outcome->store : outcome->expunge) = std::move(error);
    if (--outcome->waiting > 0 || !done) return;
    const std::optional<MailError> first = outcome->store ? outcome->store : outcome->expunge;
    lock.unlock();
    done(first);
  };
  session.storeFlagsByUID(folder, uid, MailStoreFlagsKind::Add, flags, [answered](std::optional<MailError> error) {
    if (error)
      Log::info("Error updating flags:" + error->description());
    else
      Log::info("Updated flags!");
    answered(true, std::move(error));
  });
  if (!expunge) return;
  // Queued behind the store on the same session, so it runs whether or not the store succeeded.
  session.expunge(folder, [answered](std::optional<MailError> error) {
    if (error)
      Log::info("Error expunging folder:" + error->description());
    else
      Log::info("Successfully expunged folder");
    answered(false, std::move(error));
  });
}

void IMAPManager::copyMail(IMAPSession& session, uint32_t uid, const std::string& folder,
                           const std::string& destFolder, std::function<void(std::optional<MailError>)> callback) {
  session.copyMessage(folder, uid, destFolder,
                      [callback = std::move(callback)](std::optional<MailError> error,
                                                       std::map<uint32_t, uint32_t> mapping) {
                        std::string text;
                        for (const auto& [from, to] : mapping)
                          text += (text.empty() ? "" : ", ") + std::to_string(from) + " = " + std::to_string(to);
                        if (!error) Log::info("copied to folder with UID mapping {" + text + "}");
                        if (callback) callback(std::move(error));
                      });
}

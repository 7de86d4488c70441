/*
 * Runs account and folder queries for one mailbox over IMAP. The constructor sets up a session
 * that the login check, folder list and message count share, while checking another configuration
 * uses a separate session and leaves this one and the login flag alone. Answers arrive later
 * through callbacks.
 */
#include "app/mail/data/MailMagnnger.h"

MailMagnnger::MailMagnnger(MailLoginConfig config)
    : config_(std::move(config)), session_(std::make_shared<IMAPSession>()) {
  // Uses config_, because the parameter has already been moved from.
  configure(*session_, config_);
}

void MailMagnnger::configure(IMAPSession& session, const MailLoginConfig& config) {
  session.setHostname(config.imapHost);
  session.setPort(config.imapPort);
  session.setUsername(config.userName);
  session.setPassword(config.passWd);
  session.setConnectionType(config.imapConnType);
  session.setTrustAnchorFile(config.trustAnchorFile);
}

void MailMagnnger::checkPassCodeWithMailLoginConfig(const MailLoginConfig& config, ErrorCallback callback) {
  auto session = std::make_shared<IMAPSession>();
  configure(*session, config);
  if (!callback) return;
  // The session lives until its answer is in.
  session->checkAccount([session, callback = std::move(callback)](std::optional<MailError> error) mutable {
    callback(std::move(error));
    // Releases the closure's hold on the session once the callback has returned; the lambda is
    // mutable so that it can do this.
    session.reset();
  });
}

void MailMagnnger::checkPassCode(ErrorCallback callback) {
  // Captures the shared flag instead of the manager, so an answer that comes after the manager is
  // gone still has a valid place to write.
  session_->checkAccount([flag = isLoginSucc_, callback = std::move(callback)](std::optional<MailError> error) {
    // Set before the callback runs, so isLoginSucc() is already true inside it. A later failure
    // does not set it back to false.
    if (!error) *flag = true;
    if (callback) callback(std::move(error));
  });
}

void MailMagnnger::getAllFloader(std::function<void(std::optional<MailError>, std::vector<IMAPFolder>)> callback) {
  if (!callback) return;
  session_->fetchAllFolders(std::move(callback));
}

void MailMagnnger::getMessageCountOfFolder(const std::string& folder,
                                           std::function<void(std::optional<MailError>, uint32_t)> callback) {
  session_->folderInfo(folder, [callback = std::move(callback)](std::optional<MailError> error, IMAPFolderInfo info) {
    // On failure the count is 0, so only a missing error tells an empty folder from a failed
    // request.
    if (callback) callback(error, error ? 0 : info.messageCount);
  });
}

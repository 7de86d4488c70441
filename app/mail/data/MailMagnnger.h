#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/mail/data/MailLoginConfig.h"
#include "platform/kits/mail/IMAPSession.h"

// A mailbox reached through a configuration of its own, with its own session:
// the account check, the folder list and a folder's message count.
class MailMagnnger {
 public:
  using ErrorCallback = std::function<void(std::optional<MailError>)>;

  explicit MailMagnnger(MailLoginConfig config);

  // A fresh session with the configuration; nothing is sent without a callback.
  void checkPassCodeWithMailLoginConfig(const MailLoginConfig& config, ErrorCallback callback);
  // The check on the manager's own session; success sets isLoginSucc.
  void checkPassCode(ErrorCallback callback);
  void getAllFloader(std::function<void(std::optional<MailError>, std::vector<IMAPFolder>)> callback);
  void getMessageCountOfFolder(const std::string& folder,
                               std::function<void(std::optional<MailError>, uint32_t)> callback);
  bool isLoginSucc() const { return *isLoginSucc_; }

 private:
  static void configure(IMAPSession& session, const MailLoginConfig& config);

  MailLoginConfig config_;
  std::shared_ptr<IMAPSession> session_;
  std::shared_ptr<bool> isLoginSucc_ = std::make_shared<bool>(false);
};

#include "service/routes/ServiceChatAccounts.h"

#include <map>
#include <mutex>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace service_chat_accounts_detail {

struct ChatAccountsState {
  std::mutex mutex;
  ServiceChatAccounts::Keeper keeper;
  std::map<std::string, std::string> passwords;  // registered accounts
};

ChatAccountsState& state() {
  static ChatAccountsState* shared = new ChatAccountsState();
  return *shared;
}

}  // namespace service_chat_accounts_detail

void ServiceChatAccounts::setKeeper(Keeper keeper) {
  auto& state = service_chat_accounts_detail::state();
  std::lock_guard lock(state.mutex);
  state.keeper = std::move(keeper);
  state.passwords.clear();
}

std::optional<Json> ServiceChatAccounts::accountFor(const std::string& uid) {
  auto& state = service_chat_accounts_detail::state();
  std::lock_guard lock(state.mutex);
  if (!state.keeper || uid.empty()) return std::nullopt;
  auto found = state.passwords.find(uid);
  if (found == state.passwords.end()) {
    const std::string password = Hex::encode(SecureRandom::bytes(16));
    if (!state.keeper(uid, password)) return std::nullopt;
    found = state.passwords.emplace(uid, password).first;
  }
  return Json{{"username", uid}, {"password", found->second}};
}

/*
 * Keeps one user name and password per server as a small JSON text in the keychain. Loading,
 * saving and removing all turn the address into its server key with serverOf first, so addresses
 * that differ only in path or query share one login. An address without a usable server ends each
 * of them before the keychain is touched.
 */
#include "app/foundation/CatalogueLogins.h"

#include "platform/core/Json.h"
#include "platform/net/HttpUrl.h"
#include "platform/system/KeychainStore.h"

std::optional<std::string> CatalogueLogins::serverOf(const std::string& address) {
  const auto url = HttpUrl::parse(address);
  if (!url || url->host.empty()) return std::nullopt;
  return url->scheme + "://" + url->host + ":" + std::to_string(url->port);
}

std::optional<CatalogueLogins::Login> CatalogueLogins::loginFor(const std::string& address) {
  const auto server = serverOf(address);
  if (!server) return std::nullopt;
  const auto stored = KeychainStore::shared().passwordFor(kKeychainService, *server);
  if (!stored) return std::nullopt;
  const auto json = parseJsonLenient(*stored);
  // Text that is not a JSON object counts as no login, just like a missing item.
  if (!json || !json->is_object()) return std::nullopt;
  Login login;
  login.user = json->value("user", std::string());
  login.password = json->value("password", std::string());
  login.basic = json->value("basic", false);
  if (login.user.empty() || login.password.empty()) return std::nullopt;
  return login;
}

bool CatalogueLogins::save(const std::string& address, const Login& login) {
  const auto server = serverOf(address);
  // Refuses what loginFor would discard on reading back.
  if (!server || login.user.empty() || login.password.empty()) return false;
  const Json item = {{"user", login.user}, {"password", login.password}, {"basic", login.basic}};
  return KeychainStore::shared().setPassword(item.dump(), kKeychainService, *server);
}

bool CatalogueLogins::remove(const std::string& address) {
  const auto server = serverOf(address);
  return server && KeychainStore::shared().removePassword(kKeychainService, *server);
}

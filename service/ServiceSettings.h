#pragma once

#include <map>
#include <optional>
#include <string>

// The local service's own settings (service.json of its data folder): the keys it
// shares with the client, its session cookie and the host names it answers, each
// with the role of the real server it stands in for ("sso", "apps", ...).
struct ServiceSettings {
  std::string requestToken;
  std::string requestKey;
  std::string loginKey;
  std::string pageSigningText;  // the signing text of the online page store's addresses
  // The push gateway's client credentials (the push kit signs every request with the key).
  std::string pushAccessId;
  std::string pushAccessKey;
  std::string contentsAuthText;  // the text the contents requests' digest is made with
  std::string kioskDesKey, kioskDesIv;  // the borrowing machines' lookup key (DES-CBC), shared with the client
  // The unit number and the digest the newspaper full-text requests carry.
  std::string newspaperUnitId, newspaperDigest;
  // The share platforms' app keys, secrets and the one redirect address of their
  // logins ("shareAccounts": the same values as the client's settings).
  std::map<std::string, std::string> shareAccounts;
  double signatureWindowSeconds = 600;
  std::string sessionCookie = "qm_session";
  int sessionDays = 30;
  std::string cookieDomain;
  std::map<std::string, std::string> roleOfHost;  // lower-case host name -> role

  static std::optional<ServiceSettings> read(const std::string& dataFolder, std::string& error);

  // The role of the host a request names in its Host field (the port and letter case
  // do not count); "" for a host the service does not answer.
  std::string roleFor(const std::string& hostField) const;
  // The first host name of a role, "" when the role has none.
  std::string hostOf(const std::string& role) const;
};

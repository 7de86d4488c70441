#pragma once

#include <string>
#include <utility>
#include <vector>

// Which pages may command the client through the page bridge: pages whose main
// document is on one of the service hosts of the settings ("serviceHosts"), or on
// a start host a screen adds (the web app it was opened for). A host matches
// exactly or as a suffix at a dot ("m.apps.client.test" for "apps.client.test",
// never "evilapps.client.test"); scheme and port must agree as well (a port that
// is not written is the scheme's default). Only http and https pages count.
class WebPageTrust {
 public:
  // A start link whose host is trusted besides the service hosts; links that are
  // no http or https address add nothing.
  void addTrustedLink(const std::string& link);
  const std::vector<std::string>& trustedLinks() const { return links_; }
  // A page loaded from below a local folder ("file://.../") that stands for a page
  // of `link` (a cached news page shown offline): heard exactly when `link` is.
  void addOfflineFolder(const std::string& folderUrl, const std::string& link);

  bool isTrusted(const std::string& pageUrl) const;

  // The rule for one trusted base address.
  static bool matches(const std::string& pageUrl, const std::string& trustedBase);
  // The service hosts of the settings.
  static bool isServiceHost(const std::string& pageUrl);

 private:
  std::vector<std::string> links_;
  std::vector<std::pair<std::string, std::string>> offlineFolders_;
};

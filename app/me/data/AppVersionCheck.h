#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The version rule and the version request that the start-up update check of the
// root and the version screen share: which version counts as newer, which local
// version a service version is compared with (the installed one, or the version
// the user chose to ignore), the signed request to the apps service and the
// reading of its reply.
class AppVersionCheck {
 public:
  static constexpr const char* kApkInfosPath = "/apis/apk/apkInfos.jspx";
  static constexpr const char* kClientType = "IOS";
  static constexpr const char* kDevelopmentSuffix = ".alpha";
  // Posted (no object) after a check that brought an answer; the me page reads
  // the app-wide check result and new-version flag then.
  static constexpr const char* kUserCheckUpdateFinished = "UserCheckUpdateFinished";
  // The user default that keeps the version the user chose to ignore.
  static constexpr const char* kIgnoredVersionKey = "myAppVersion";

  // The version the service describes (`apkInfo` inside `msg`).
  struct ApkInfo {
    std::string version;  // cleaned (cleanVersion)
    std::string downloadUrl;
    bool isForcedUpdate = false;
    bool needTooltip = false;
    std::string tooltipUrl;
    bool isForcedTooltip = false;
    std::string message;
  };

  // What a reply body holds.
  struct ReplyContent {
    bool isObject = false;     // a JSON object
    bool hasEntries = false;   // with at least one member
    bool resultIsOne = false;  // "result" read as text is "1"
    // Present when "msg" is an object holding the object "apkInfo".
    std::optional<ApkInfo> apkInfo;
  };

  // One exchange: the HTTP status (-1 without an answer) and the body.
  struct Exchange {
    int64_t statusCode = -1;
    std::string body;
  };

  // --- the version rule ---
  // Carriage returns, line feeds, spaces and ideographic spaces (U+3000) removed.
  static std::string cleanVersion(const std::string& version);
  // Whether `a` is newer than `b`: never when they are equal ignoring letter case;
  // otherwise by the digit form (digitFormGreater).
  static bool isVersionNewer(const std::string& a, const std::string& b);
  // The dots removed, the shorter text padded with "0" to the other's length, both
  // read as signed integers (their leading digits; none reads 0): a's is greater.
  // "5.1" against "5.0.1" compares 510 with 501.
  static bool digitFormGreater(const std::string& a, const std::string& b);

  // --- the local versions ---
  // The bundle's short version string.
  static std::string installedVersion();
  // The most recently ignored version of the user database (the table made
  // first when missing); nothing when none was ignored.
  static std::optional<std::string> ignoredVersion();
  // Appends the version to the ignored ones and keeps it in the user default.
  static bool ignoreVersion(const std::string& version);
  // The ignored version when its digit form is greater than the installed
  // version's, else the installed version.
  static std::string getAppVersionTobeCompared();

  // --- the request ---
  // The bundle identifier, with ".alpha" in a build that is not the
  // distribution flavour.
  static std::string apkId();
  // The signed address on the apps service; "" when no apps host is set.
  static std::string requestUrl();
  // Blocking GET of requestUrl() (never on the main thread). Nothing is sent when
  // there is no address.
  static Exchange fetch(double timeoutSeconds);
  static ReplyContent readReply(const std::string& body);

  // Posts kUserCheckUpdateFinished (main thread).
  static void postCheckUpdateNotification();
};

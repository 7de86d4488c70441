#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class HttpCancelToken;

// Fetches one URL and blocks its caller until the answer is complete, has failed
// or was abandoned. One object serves one fetch at a time and may be reused in
// sequence; QuitNetWork() may be called from any thread.
class Asyhttp_request {
 public:
  static constexpr int64_t kMethodGet = 0;
  static constexpr int64_t kMethodPost = 1;
  static constexpr double kDefaultTimeOut = 20.0;
  // User-defaults key of the client's User-Agent, stored at start-up.
  static constexpr const char* kDefaultNetAgentKey = "DefaultNetAgent";

  Asyhttp_request();
  ~Asyhttp_request();
  Asyhttp_request(const Asyhttp_request&) = delete;
  Asyhttp_request& operator=(const Asyhttp_request&) = delete;

  // Stores the value under the field name; a later value replaces an earlier one.
  void SetHttpHeaderValue(const std::string& value, const std::string& field);
  // True exactly when the answer was complete with status 200; the body is then
  // in revData(). Any other status leaves its body in revData() too.
  bool GetDataWithUrl(const std::string& url);
  // Abandons the running fetch; any thread.
  void QuitNetWork();

  int64_t requestMethodType() const { return m_requestMethodType; }
  void setRequestMethodType(int64_t type) { m_requestMethodType = type; }
  double fTimeOut() const { return m_fTimeOut; }
  void setFTimeOut(double seconds) { m_fTimeOut = seconds; }
  const std::string& credentialUser() const { return m_credentialUser; }
  void setCredentialUser(const std::string& user) { m_credentialUser = user; }
  const std::string& credentialPswd() const { return m_credentialPswd; }
  void setCredentialPswd(const std::string& password) { m_credentialPswd = password; }
  const std::map<std::string, std::string>& dicHttpHeader() const { return m_dicHttpHeader; }
  const std::string& httpRequestBody() const { return m_httpRequestBody; }
  void setHttpRequestBody(const std::string& body) { m_httpRequestBody = body; }
  // Whether the fetch sends and stores the shared cookies (the default).
  bool usesSharedCookies() const { return m_usesSharedCookies; }
  void setUsesSharedCookies(bool on) { m_usesSharedCookies = on; }

  // The last fetch ended normally with status 200 (what GetDataWithUrl() answered).
  bool bDownLoadSucced() const { return m_bDownLoadSucced; }
  const std::vector<uint8_t>& revData() const { return m_revData; }
  bool userInterrupt() const { return m_userInterrupt; }
  // The URL-loading error code of the last failed fetch (-1001 a time-out); -1 until one.
  int64_t netErrorCode() const { return m_netErrorCode; }
  // The HTTP status of the last answer; -1 until one arrives.
  int64_t netStatusCode() const { return m_netStatusCode; }
  // Diagnostics appended by every fetch; never cleared.
  const std::string& extraMsg() const { return m_extraMsg; }

  // At least 10 characters beginning with "http" in any letter case (http and https).
  static bool isFetchableUrl(const std::string& url);

 private:
  bool m_bDownLoadSucced = false;
  std::vector<uint8_t> m_revData;
  int64_t m_requestMethodType = kMethodGet;
  double m_fTimeOut = kDefaultTimeOut;
  std::string m_credentialUser;
  std::string m_credentialPswd;
  std::map<std::string, std::string> m_dicHttpHeader;
  std::string m_httpRequestBody;
  bool m_usesSharedCookies = true;
  std::atomic<bool> m_userInterrupt{false};
  int64_t m_netErrorCode = -1;
  int64_t m_netStatusCode = -1;
  std::string m_extraMsg;

  std::mutex m_cancelMutex;
  std::unique_ptr<HttpCancelToken> m_cancel;  // of the running fetch
};

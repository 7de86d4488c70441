#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpHeaders.h"
#include "platform/net/MultipartForm.h"

class QueryBuilder;

// What to send: address, method, header fields, body and the per-request
// rules (time-out, cookies, credentials, body cap). A plain value; the
// HttpClient sends it.
class HttpRequest {
 public:
  // 32 MiB: answers kept in memory are capped; downloads stream to files.
  static constexpr int64_t kDefaultMaxBodyBytes = 32LL * 1024 * 1024;
  static constexpr double kDefaultTimeout = 60.0;
  static constexpr int kDefaultMaxRedirects = 8;

  HttpRequest() = default;
  explicit HttpRequest(std::string url, std::string method = "GET")
      : url_(std::move(url)), method_(std::move(method)) {}

  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& method() const { return method_; }
  void setMethod(std::string method) { method_ = std::move(method); }

  HttpHeaders& headers() { return headers_; }
  const HttpHeaders& headers() const { return headers_; }
  void setHeader(std::string_view name, std::string_view value) { headers_.set(name, value); }
  // Sent as the User-Agent instead of the client's default.
  void setUserAgent(std::string_view agent) { headers_.set("User-Agent", agent); }

  // A raw body; the content type is the caller's.
  void setBody(std::vector<uint8_t> body, std::string_view contentType = {});
  void setBody(std::string_view body, std::string_view contentType = {});
  // An application/x-www-form-urlencoded body from the builder's text.
  void setFormBody(const QueryBuilder& form);
  // A multipart/form-data body; replaces any raw body.
  void setMultipartForm(MultipartForm form);
  const std::vector<uint8_t>& body() const { return body_; }
  const std::optional<MultipartForm>& multipartForm() const { return form_; }

  // Seconds without any data moving before the request fails with -1001.
  double timeout() const { return timeout_; }
  void setTimeout(double seconds) { timeout_ = seconds; }

  // When false the request neither sends stored cookies nor stores the ones
  // its answers set.
  bool shouldHandleCookies() const { return handleCookies_; }
  void setShouldHandleCookies(bool on) { handleCookies_ = on; }

  // User name and password for the server's authentication challenge, only
  // ever sent to this request's own origin. `preemptive` sends Basic
  // credentials with the first request instead of waiting for a challenge.
  void setCredential(std::string user, std::string password, bool preemptive = false);
  const std::string& credentialUser() const { return user_; }
  const std::string& credentialPassword() const { return password_; }
  bool hasCredential() const { return !user_.empty() && !password_.empty(); }
  bool preemptiveAuthentication() const { return preemptive_; }

  int64_t maxBodyBytes() const { return maxBodyBytes_; }
  void setMaxBodyBytes(int64_t bytes) { maxBodyBytes_ = bytes; }
  int maxRedirects() const { return maxRedirects_; }
  void setMaxRedirects(int hops) { maxRedirects_ = hops; }

  // A PEM file of certificates that replaces the system's roots for this
  // request (a service's own authority, a test's anchor). Peers and host names
  // are still verified against it.
  const std::string& trustAnchorFile() const { return trustAnchorFile_; }
  void setTrustAnchorFile(std::string path) { trustAnchorFile_ = std::move(path); }

 private:
  std::string url_;
  std::string method_ = "GET";
  HttpHeaders headers_;
  std::vector<uint8_t> body_;
  std::optional<MultipartForm> form_;
  double timeout_ = kDefaultTimeout;
  bool handleCookies_ = true;
  std::string user_;
  std::string password_;
  bool preemptive_ = false;
  int64_t maxBodyBytes_ = kDefaultMaxBodyBytes;
  int maxRedirects_ = kDefaultMaxRedirects;
  std::string trustAnchorFile_;
};

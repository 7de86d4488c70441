#include "app/foundation/Asyhttp_request.h"

#include <algorithm>
#include <cctype>

#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr size_t kShortestUrl = 10;

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

Asyhttp_request::Asyhttp_request() = default;

Asyhttp_request::~Asyhttp_request() = default;

void Asyhttp_request::SetHttpHeaderValue(const std::string& value, const std::string& field) {
  m_dicHttpHeader[field] = value;
}

bool Asyhttp_request::isFetchableUrl(const std::string& url) {
  const std::string lower = lowerCased(url);
  return lower.size() >= kShortestUrl && lower.rfind("http", 0) == 0;
}

bool Asyhttp_request::GetDataWithUrl(const std::string& url) {
  m_userInterrupt = false;
  m_bDownLoadSucced = false;
  m_revData.clear();

  if (!isFetchableUrl(url)) {
    m_extraMsg += " Url为空或不合法！";
    return false;
  }

  HttpRequest request(url, m_requestMethodType == kMethodPost ? "POST" : "GET");
  request.setTimeout(m_fTimeOut);
  request.setShouldHandleCookies(m_usesSharedCookies);
  for (const auto& [field, value] : m_dicHttpHeader) request.setHeader(field, value);
  if (request.headers().value("User-Agent").empty()) {
    const std::string agent =
        NSUserDefaults::standardUserDefaults().stringForKey(kDefaultNetAgentKey).value_or("");
    if (agent.empty()) {
      request.headers().remove("User-Agent");  // the client's own default then applies
    } else {
      request.setUserAgent(agent);
    }
  }
  if (!m_httpRequestBody.empty()) request.setBody(m_httpRequestBody);
  if (!m_credentialUser.empty() && !m_credentialPswd.empty()) {
    request.setCredential(m_credentialUser, m_credentialPswd);
  }

  HttpCancelToken cancel;
  {
    std::lock_guard<std::mutex> lock(m_cancelMutex);
    // A QuitNetWork() that came after the start of this fetch still abandons it.
    if (m_userInterrupt) cancel.cancel();
    m_cancel = std::make_unique<HttpCancelToken>(cancel);
  }
  const HttpResponse response = HttpClient::shared().send(request, cancel);
  {
    std::lock_guard<std::mutex> lock(m_cancelMutex);
    m_cancel.reset();
  }

  if (response.statusCode > 0) {
    m_netStatusCode = response.statusCode;
    m_extraMsg += " HTTP " + std::to_string(response.statusCode);
  }
  m_revData = response.body;
  if (response.failed()) {
    // A fetch the caller abandoned is cancelled, not failed: its code is kept.
    if (!m_userInterrupt) {
      m_netErrorCode = response.errorCode;
      m_extraMsg += " " + response.errorMessage + " " + url;
    }
    return false;
  }
  m_bDownLoadSucced = response.statusCode == 200;
  return m_bDownLoadSucced;
}

void Asyhttp_request::QuitNetWork() {
  std::lock_guard<std::mutex> lock(m_cancelMutex);
  m_userInterrupt = true;
  if (m_cancel) m_cancel->cancel();
}

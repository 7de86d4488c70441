#include "app/account/UserAuthorityActions.h"

#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"

loginResult UserAuthorityActions::loginWithUrl(const std::string& url) {
  userInterrupt_.store(false);
  loginResult result;
  HttpRequest request(url);
  request.setTimeout(kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode == 200 && !response.body.empty()) {
    result.status = true;
    result.htmlValue = response.bodyText();
  }
  result.statusCode = response.errorCode == NetError::kTimedOut ? NetError::kTimedOut : response.statusCode;
  return result;
}

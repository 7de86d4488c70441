#include "app/webapp/data/PageBackgroundRequest.h"

#include <memory>

#include "app/foundation/NetErrorTexts.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/QueryBuilder.h"

std::string PageBackgroundRequest::formBody(const Json& fields) {
  QueryBuilder form;
  for (const auto& [key, value] : fields.items())
    form.add(key, value.is_string() ? value.get<std::string>() : value.is_null() ? "" : jsonCompact(value));
  return form.text();
}

void PageBackgroundRequest::send(const std::string& link, const Json& postData,
                                 std::function<void(const Json& answer)> answered, HttpCancelToken token) {
  HttpRequest request(link);
  if (postData.is_object()) {
    request.setMethod("POST");
    request.setBody(formBody(postData), "application/x-www-form-urlencoded");
  }
  request.setTimeout(kTimeoutSeconds);
  // The answer block moves from queue to queue, so whatever it holds is released
  // on the main thread.
  auto holder = std::make_shared<std::function<void(const Json&)>>(std::move(answered));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [request, token]() mutable { return HttpClient::shared().send(request, token); },
      [holder](const HttpResponse& response) {
        Json answer = Json::object();
        if (!response.failed() && response.statusCode == 200) {
          answer["result"] = "1";
        } else {
          answer["result"] = "0";
          answer["errMsg"] =
              response.failed() ? NetErrorTexts::forResponse(response) : std::string(kUnknownNetworkError);
        }
        if (*holder) (*holder)(answer);
      });
}

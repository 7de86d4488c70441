#include "app/me/data/FeedbackDesk.h"

#include <utility>

#include "platform/core/JsonValues.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MultipartForm.h"

std::optional<Json> FeedbackDesk::reply(const HttpResponse& response) {
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  auto parsed = parseJsonLenient(response.bodyText());
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

void FeedbackDesk::upload(Upload upload, Reply done) {
  HttpRequest request(upload.address, "POST");
  request.setTimeout(kRequestSeconds);
  MultipartForm form;
  if (upload.picture) {
    form.addFile("file", upload.fileName, "image/png", std::move(upload.fileData));
  } else {
    form.addField("content", upload.content);
  }
  form.addField("enctype", "multipart/form-data");
  if (upload.registered) {
    form.addField("uid", upload.uid);
  } else {
    form.addField("ssid", upload.ssid);
    request.setShouldHandleCookies(false);
  }
  form.addField("mobile_os", upload.mobileOs);
  form.addField("mobile_product", upload.mobileProduct);
  form.addField("mobile_app", upload.mobileApp);
  form.addField("mobile_access", upload.mobileAccess);
  form.addField("sign", upload.sign);
  form.addField("info", upload.info);
  request.setMultipartForm(std::move(form));
  HttpClient::shared().sendAsync(std::move(request),
                                 [done = std::move(done)](HttpResponse response) { done(reply(response)); });
}

void FeedbackDesk::markRead(const std::string& address, Reply done) {
  HttpRequest request(address);
  request.setTimeout(kRequestSeconds);
  HttpClient::shared().sendAsync(std::move(request),
                                 [done = std::move(done)](HttpResponse response) { done(reply(response)); });
}

std::optional<std::vector<uint8_t>> FeedbackDesk::pictureData(const std::string& address) {
  HttpRequest request(address);
  request.setTimeout(kPictureSeconds);
  const HttpResponse answer = HttpClient::shared().send(request);
  if (!answer.succeeded()) return std::nullopt;
  return answer.body;
}

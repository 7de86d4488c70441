/*
 * Fills in a request's body and credentials, keeping raw body and multipart form mutually
 * exclusive: setting one drops the other. The text and form variants end in the byte-vector
 * setBody.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/QueryBuilder.h"

void HttpRequest::setBody(std::vector<uint8_t> body, std::string_view contentType) {
  body_ = std::move(body);
  form_.reset();
  // An empty type leaves any Content-Type set earlier in place.
  if (!contentType.empty()) headers_.set("Content-Type", contentType);
}

void HttpRequest::setBody(std::string_view body, std::string_view contentType) {
  setBody(std::vector<uint8_t>(body.begin(), body.end()), contentType);
}

void HttpRequest::setFormBody(const QueryBuilder& form) {
  setBody(form.text(), "application/x-www-form-urlencoded");
}

void HttpRequest::setMultipartForm(MultipartForm form) {
  body_.clear();
  form_ = std::move(form);
  headers_.remove("Content-Type");  // the transport writes it with the boundary
}

void HttpRequest::setCredential(std::string user, std::string password, bool preemptive) {
  user_ = std::move(user);
  password_ = std::move(password);
  preemptive_ = preemptive;
}

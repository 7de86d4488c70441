#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// One part of a multipart/form-data body.
struct ServiceFormPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
};

// One request as the routes see it: the Host's role, the decoded path, the query
// both as it arrived (for signatures) and decoded, the cookies and the body (a
// multipart body as its parts).
struct ServiceRequest {
  std::string method;
  std::string host;  // the Host field without its port
  std::string role;  // the role of that host (ServiceSettings)
  std::string path;
  std::string rawQuery;
  std::vector<std::pair<std::string, std::string>> query;
  std::vector<std::pair<std::string, std::string>> form;  // an urlencoded body
  std::map<std::string, std::string> cookies;
  std::string range;  // the Range field
  std::string contentType;  // the Content-Type field
  std::string authorization;  // the Authorization field
  std::string body;
  std::vector<ServiceFormPart> parts;  // a multipart/form-data body, in the order sent

  bool hasQuery(const std::string& name) const;
  std::string queryValue(const std::string& name) const;  // "" when absent
  std::string formValue(const std::string& name) const;   // of the urlencoded body; "" when absent
  // A text field of the urlencoded body, else of the multipart body (a part without a
  // file name); nothing when it was not sent.
  std::optional<std::string> textField(const std::string& name) const;
  std::string cookie(const std::string& name) const;
  // The first part of that field name, nullptr when there is none.
  const ServiceFormPart* part(const std::string& name) const;
};

// The answer of a route: a body in memory, or a file served with byte ranges.
struct ServiceAnswer {
  int status = 200;
  std::string contentType = "application/json; charset=utf-8";
  std::string body;
  std::string filePath;
  std::vector<std::pair<std::string, std::string>> headers;

  static ServiceAnswer json(const Json& value, int status = 200);
  static ServiceAnswer html(std::string page);
  // A refusal the client's parsers read: {"result": 0, "errorMsg": message} (plus
  // "errorCode" when given) with the status.
  static ServiceAnswer refusal(int status, const std::string& message, int errorCode = 0);
  static ServiceAnswer file(std::string path, std::string contentType);
};

// "a=1&b=%20x" into decoded pairs ("+" is a space); a malformed escape fails.
bool decodeServiceForm(const std::string& text, std::vector<std::pair<std::string, std::string>>& pairs);

#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The bodies of the pushed messages that open a page or a notice, read as the
// message detail hands them over ("body" of its "msg"), each field with
// RequestFields: a body with faults is logged and opens nothing.

// Type 7, a news page of another site: its address.
struct ExternalNewsPush {
  static constexpr const char* kReader = "pushed news page";
  std::string content;
  std::vector<std::string> faults;

  static ExternalNewsPush fromJson(const Json& body) {
    RequestFields fields(body, kReader);
    ExternalNewsPush push;
    push.content = fields.text("content");
    fields.logFaults();
    push.faults = fields.faults();
    return push;
  }
};

// Type 8, a rich-text message: its markup.
struct RichTextPush {
  static constexpr const char* kReader = "pushed rich text";
  std::string content;
  std::vector<std::string> faults;

  static RichTextPush fromJson(const Json& body) {
    RequestFields fields(body, kReader);
    RichTextPush push;
    push.content = fields.text("content");
    fields.logFaults();
    push.faults = fields.faults();
    return push;
  }
};

// Type 30, a notice: its id (a number or a text).
struct NoticePush {
  static constexpr const char* kReader = "pushed notice";
  std::string noticeId;
  std::vector<std::string> faults;

  static NoticePush fromJson(const Json& body) {
    RequestFields fields(body, kReader);
    NoticePush push;
    push.noticeId = fields.text("noticeId");
    fields.logFaults();
    push.faults = fields.faults();
    return push;
  }
};

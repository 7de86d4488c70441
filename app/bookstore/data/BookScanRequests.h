#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// The scanner's own requests and the reading of their answers; each blocks the
// calling thread (the scanner runs them on a worker).
namespace BookScanRequests {

constexpr const char* kVerifyInviteCode = "/apis/right/verifyIncode.jspx";
constexpr double kInviteTimeout = 15;

// The ISBN search's address on the book-search host; the code is one encoded
// query value, so "&" or "=" in it stay inside "sw".
std::string isbnSearchAddress(const std::string& code);
// A status-200 reply whose body is a JSON object; nothing otherwise.
std::optional<Json> blockingJsonGet(const std::string& address, double timeout);

// What the apps service made of a scanned invitation code.
struct InviteAnswer {
  enum class Kind {
    NoServer,    // no 200 with a body
    Unreadable,  // no JSON object with members
    Refused,     // "result" 0, with the service's "errorMsg" (may be empty)
    Person,      // "result" 6 of "bizType" 1: the user "uid" of its "params"
    DeadEnd,     // any other answer
  };
  Kind kind = Kind::NoServer;
  std::string message;
  std::string uid;
};
InviteAnswer inviteAnswerOf(bool failed, int statusCode, const std::string& body);
// Asks the apps service about `code` (version and code, signed as its API wants).
InviteAnswer verifyInviteCode(const std::string& code);

}  // namespace BookScanRequests

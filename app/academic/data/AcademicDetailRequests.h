#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/academic/data/records/bookComment_info.h"
#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

// The requests of the book and journal pages and of the scan history, with the
// reading of their answers: the blocking ones run on a worker, the delivery's
// ones answer on the main queue (also not after a cancel of their token).
namespace AcademicDetailRequests {

constexpr double kHoldingsTimeout = 10;
constexpr double kCommentTimeout = 20;
constexpr double kJournalTimeout = 10;
constexpr double kLookupTimeout = 20;
constexpr double kDeliveryTimeout = 10;

// The holding libraries of one province.
struct Province {
  std::string province;
  std::vector<std::string> include;
};
// The provinces of a holdings answer; nothing when it is no JSON array.
std::optional<std::vector<Province>> provincesOfReply(const std::string& body);
// Asks `url` for the holdings; nothing unless a 200 with a body reads as provinces.
std::optional<std::vector<Province>> holdings(const std::string& url);

// One page of comments: the comments and the total ("hitcount").
struct CommentPage {
  std::vector<bookComment_info> comments;
  int64_t hitcount = 0;
};
// The page of an answer; nothing when the answer is no JSON object.
std::optional<CommentPage> commentPageOfReply(const std::string& body);
// Asks page `number` of `pageSize` of the comments below `base` ("" asks nothing).
std::optional<CommentPage> commentPage(const std::string& base, int64_t pageSize, int64_t number);
// The answer to a posted comment: whether it was stored, and the service's message.
struct CommentPostOutcome {
  bool stored = false;
  std::string msg;
};
CommentPostOutcome postComment(const std::string& url);

// The JSON answer of a journal's detail address; nothing for "" or a failure.
std::optional<Json> journalDetail(const std::string& url);

// A search asked for a scanned book: `ok` with the answer when it lists books
// ("bookinfo"). The lookup is ended by `cancel`; `cancelled` set meanwhile drops
// the answer.
struct BookLookup {
  bool ok = false;
  Json reply;
};
BookLookup lookUpBook(const std::string& url, const HttpCancelToken& cancel, const std::atomic<bool>& cancelled);

// The delivery's mail registration: `replied` when a 200 brought a JSON object
// that is not empty; then its "result" (-1 when missing) and "errorMsg".
struct MailRegistration {
  bool replied = false;
  int64_t result = -1;
  std::string errorMsg;
};
HttpCancelToken registerMail(const std::string& mail, std::function<void(MailRegistration)> done);
// The delivery address ("firsturl") of a record's detail address; "" when none came.
HttpCancelToken fetchDeliveryLink(const std::string& detailUrl, std::function<void(std::string)> done);
// The picture of the delivery host's verification code: the bytes of a 200 with a
// body, else none; nothing is told after a cancel.
HttpCancelToken fetchVerifyImage(std::function<void(std::vector<uint8_t>)> done);

}  // namespace AcademicDetailRequests

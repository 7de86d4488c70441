#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Json.h"

class QMResInfo;
class ResControlInfo;
class book_info;

// The signed GETs on the apps host that the subscription lists send (the rights
// check of one resource, the folder lists of other users and of the markets, the
// market list, a user's bookshelf and the guest list), each read into its
// records. Class-level operations; each blocks for one request (call it on a
// background queue) unless it says otherwise.
namespace SubscribedResRequests {
constexpr const char* kRightsPath = "/apis/right/checkResdataRights.jspx";
constexpr const char* kMarketPath = "/apis/app/getRecMarkets.jspx";
constexpr const char* kBooksPath = "/apis/app/getUserBooks.jspx";
constexpr const char* kGuestListPath = "/apis/subscribe/getGuestSubscirbe.jspx";
constexpr double kTimeout = 15;

// The rights check's answer: allowed, or the refusal's text ("" for none).
struct Rights {
  bool allowed = false;
  std::string errorMsg;
};
Rights readRights(int64_t status, const std::string& body);
// Whether the viewer may open the resource ("cataid" and "key" of the check).
Rights checkRights(const std::string& cataid, const std::string& key);
// The same on the high-priority queue, answered on the main queue.
void askRights(const std::string& cataid, const std::string& key, std::function<void(Rights)> done);

// A signed GET of `path` on the apps host (15 s), as the folder lists read it: it
// counts when the status is 200, the body is a JSON object and its "result" is 1.
// The resources of an answer that counts (its channel lists) and its
// "lastRequestTime" ("" for none).
struct ResListAnswer {
  bool ok = false;
  std::string errorMsg;  // the refusal's "errorMsg", "" for none
  std::vector<std::shared_ptr<QMResInfo>> items;
  std::string stamp;
};
ResListAnswer getResList(const std::string& path, const Json& query);

// The resources of a market answer's "channelList" (none for a status other
// than 200 or an unreadable body).
std::vector<std::shared_ptr<QMResInfo>> readMarket(int64_t status, const std::string& body);
// The market list; empty parameters stay out of the signed query.
std::vector<std::shared_ptr<QMResInfo>> getMarket(const Json& query);

// The books of one answer: its "result" (0 for a status other than 200 or a
// body that is no JSON object) and the listed books of a "result" 1 in their order.
struct BooksAnswer {
  int64_t result = 0;
  std::vector<std::shared_ptr<book_info>> books;
};
BooksAnswer readBooks(int64_t status, const std::string& body);
// The whole bookshelf of the user `uid`.
BooksAnswer getUserBooks(const std::string& uid);

// The "result" of a JSON answer's text (0 for none).
int64_t resultOf(const std::string& reply);
// The guest list of the unit: the control records of the answer and its list,
// the list only when the answer says it succeeded (a 200 without the list would
// otherwise empty the guest's stored list). Nothing at all when no address could
// be made.
using GuestAnswer =
    std::tuple<std::vector<std::shared_ptr<ResControlInfo>>, std::optional<std::vector<std::shared_ptr<QMResInfo>>>>;
std::optional<GuestAnswer> getGuestList();
}  // namespace SubscribedResRequests

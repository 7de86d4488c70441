#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class book_info;

// What the book page of the unit's search service asks the service and makes of
// its answers, worked out with no screen: the detail reply that completes the
// book's record, the buttons the record gets, the shelf download's start and the
// purchase recommendation. The blocking calls run on a worker.
namespace AcademicBookDetail {

// Button tags.
constexpr int kDownloadTag = 100;
constexpr int kReadTag = 101;
constexpr int kDeliverTag = 102;
constexpr int kLocalHoldingsTag = 103;
constexpr int kOtherHoldingsTag = 104;
constexpr int kPurchaseTag = 105;
// How the page was opened: from a hit list or from the unit's catalogue.
constexpr int64_t kFromList = 1;
constexpr int64_t kFromCatalogue = 2;
// The origin code of a record completed by the detail reply.
constexpr int32_t kDetailOrigin = 2;
constexpr double kTimeout = 10;

// The buttons a book gets, by tag, in their order.
std::vector<int> buttonTags(const book_info& book, int64_t type);
// The shelf address of the book ("book://…" of its EPUB or page download);
// "" when it has none that can be put on the shelf.
std::string getRemoteDownloadURLStr(const book_info& book);
// `d` of the book's detail address ("" when none).
std::string getDownloadKeyDStr(const book_info& book);
// Fills the record from a detail reply; false when the reply does not count.
bool fillFromReply(book_info& book, const Json& reply);
// Asks `url` for the detail and fills `book` from it; false when the answer is no
// JSON detail of a 200.
bool load(const std::string& url, book_info& book);
// Sets the book's shelf address and key for its download; false when it has none
// the shelf can load (the record is then left as it was).
bool prepareDownload(book_info& book);
// Hands the prepared book to the shelf's download and, for a record the detail
// completed, its record to the service's book records.
void startDownload(book_info& book);
// The line the page shows for the purchase recommendation sent to `url`: "请求发送成功",
// the service's own message of a refusal, or "请求发送失败".
std::string recommendPurchase(const std::string& url);

}  // namespace AcademicBookDetail

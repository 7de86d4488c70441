/*
 * Turns a detail reply into a completed book record and drives what the page does with it. load
 * fetches and parses the reply and fillFromReply writes it into the record, from which buttonTags
 * then picks the buttons. A shelf download takes two steps in this order: prepareDownload must
 * return true before startDownload announces the record. The functions share no state except the
 * caller's book_info, and requests block for up to kTimeout.
 */
#include "app/academic/data/AcademicBookDetail.h"

#include <optional>

#include "app/academic/data/AcademicHitLinks.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace AcademicBookDetail {

namespace {

HttpResponse ask(const std::string& url) {
  HttpRequest request(url);
  request.setTimeout(kTimeout);
  return HttpClient::shared().send(request);
}

}  // namespace

std::vector<int> buttonTags(const book_info& book, int64_t type) {
  std::vector<int> tags;
  // Online reading is offered only without an EPUB, which leads to the download button instead.
  // With both m_epuburl and m_readurl set, the list starts with 100 and has no 101.
  if (book.m_epuburl.empty() && !book.m_readurl.empty()) tags.push_back(kReadTag);
  if (!book.m_epuburl.empty() || !book.m_downurl.empty()) tags.push_back(kDownloadTag);
  if (!book.m_deliverurl.empty() || book.m_hasDeliverurl) tags.push_back(kDeliverTag);
  // At most one holdings button is added. A catalogue book with an empty m_gcUrl falls through to
  // the else, so it still gets 104 when m_othergcurl is set.
  if (type == kFromCatalogue && !book.m_gcUrl.empty()) tags.push_back(kLocalHoldingsTag);
  else if (!book.m_othergcurl.empty()) tags.push_back(kOtherHoldingsTag);
  if (type == kFromCatalogue && !book.m_purchaseUrl.empty()) tags.push_back(kPurchaseTag);
  return tags;
}

std::string getRemoteDownloadURLStr(const book_info& book) {
  const std::string link = Strings::replaceAll(book.m_epuburl.empty() ? book.m_downurl : book.m_epuburl, "&amp;", "&");
  // The lowercase copy serves matching only. ASCII lowercasing keeps the length, so `start` is
  // also valid in `link`, whose letter case must survive.
  const std::string lower = Strings::asciiLowercase(link);
  const size_t start = lower.find("book://");
  if (start == std::string::npos || lower.find("usestyle=2") == std::string::npos) return {};
  if (link.find('?', start) == std::string::npos) return {};
  return link.substr(start);
}

std::string getDownloadKeyDStr(const book_info& book) {
  return AcademicHitLinks::parse_url(book.m_datail_url, "d").value_or("");
}

bool fillFromReply(book_info& book, const Json& reply) {
  if (!reply.is_object()) return false;
  const Json* list = DictionaryValues::member(reply, "bookinfo");
  // A reply object without a usable "bookinfo" list still counts. The fields below are then read
  // from an empty object, giving 0 pages and no delivery flag, while the addresses still come from
  // the top level.
  const Json first = list && list->is_array() && !list->empty() ? (*list)[0] : Json::object();
  book.m_datail_url = DictionaryValues::text(first, "interfdetailurl");
  book.m_introduce = DictionaryValues::text(first, "introduce");
  book.m_rzid = DictionaryValues::text(first, "rzid");
  book.m_fvid = DictionaryValues::text(first, "fvnum");
  const Json* pages = DictionaryValues::member(first, "pages");
  book.m_n_pages = pages ? static_cast<int32_t>(JsonValues::integer(*pages)) : 0;
  const Json* hasFirst = DictionaryValues::member(first, "hasfirst");
  book.m_hasDeliverurl = hasFirst && JsonValues::flag(*hasFirst);
  book.m_downurl = DictionaryValues::text(reply, "downurl");
  book.m_epuburl = DictionaryValues::text(reply, "epuburl");
  book.m_readurl = DictionaryValues::text(reply, "readurl");
  book.m_othergcurl = DictionaryValues::text(reply, "othergcurl");
  book.m_gcUrl = DictionaryValues::text(reply, "gcurl");
  book.m_commenturl = DictionaryValues::text(reply, "commenturl");
  book.m_deliverurl = DictionaryValues::text(reply, "firsturl");
  // The whole reply is kept because startDownload sends it on as the record's "content".
  book.m_jsonContent = jsonCompact(reply);
  book.m_n_bookSource = kDetailOrigin;
  return true;
}

bool load(const std::string& url, book_info& book) {
  const HttpResponse response = ask(url);
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return false;
  const auto reply = parseJsonLenient(response.bodyText());
  return reply && fillFromReply(book, *reply);
}

bool prepareDownload(book_info& book) {
  // Both values are worked out before either is stored, so a failure leaves the record untouched.
  const std::string address = getRemoteDownloadURLStr(book);
  const std::string d = getDownloadKeyDStr(book);
  if (address.empty() || d.empty()) return false;
  book.m_remote_book_url = address;
  book.m_key_d = d;
  return true;
}

void startDownload(book_info& book) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The record is reported only if the detail reply completed it and both the user and the m_fvid
  // key are known; the download below goes ahead in either case.
  if (book.m_n_bookSource == kDetailOrigin && !book.m_jsonContent.empty() && !book.m_fvid.empty() && !uid.empty()) {
    const Json records = Json::array({Json{{"uid", uid},
                                           {"op", "1"},
                                           {"key", book.m_fvid},
                                           {"src", std::to_string(kDetailOrigin)},
                                           {"content", book.m_jsonContent}}});
    NSNotificationCenter::defaultCenter().postNotificationName("RecBookInfoToServer", nullptr, records);
  }
  // Set before the post, since the notification carries a pointer to this same record and its
  // receivers read the unit from it.
  book.m_unitid = Strings::integerValue(OpacUserConfigInfo::getFacilityIDString());
  NSNotificationCenter::defaultCenter().postNotificationName(ShelfNotifications::kDownloadBook, &book);
}

std::string recommendPurchase(const std::string& url) {
  const HttpResponse response = ask(url);
  const auto reply = response.failed() ? std::nullopt : parseJsonLenient(response.bodyText());
  if (reply && reply->is_object()) {
    const Json* result = DictionaryValues::member(*reply, "result");
    // Any nonzero result means success. With 0 or no result the service's message is shown, and
    // without a message the general failure line.
    if (result && JsonValues::integer(*result) != 0) return "请求发送成功";
    const std::string msg = DictionaryValues::text(*reply, "msg");
    if (!msg.empty()) return msg;
  }
  return "请求发送失败";
}

}  // namespace AcademicBookDetail

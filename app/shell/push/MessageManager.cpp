/*
 * Turns the JSON body of a pushed message into the record its page needs. News, book, journal and
 * newspaper records are filled from the body alone, while the catalogue book is asked of a service
 * with a blocking request and filled from the reply. Search records also get a detail address,
 * joined from a configured domain, the library unit and the body's id and access key, so the
 * current configuration decides where they point. A null result means the body was no object or,
 * for the catalogue book, that the request or its reply could not be used.
 */
#include "app/shell/push/MessageManager.h"

#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/records/SearchArticleFields.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/core/JsonValues.h"
#include "platform/core/RequestFields.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace message_manager_detail {

// A missing key reads as 0, the same as a stored zero. The address choices below rely on this: a
// body without "languageType" is treated as not foreign.
int64_t integer(const Json& body, const char* key) {
  const Json* value = DictionaryValues::member(body, key);
  return value ? JsonValues::integer(*value) : 0;
}

bool flag(const Json& body, const char* key) {
  const Json* value = DictionaryValues::member(body, key);
  return value && JsonValues::flag(*value);
}

// A detail address of the search service: "http://" + domain + the page's path
// filled with the item's id, the library account's unit and the access key.
std::string detailAddress(const std::string& domain, const char* pathFormat, const Json& body) {
  // The arguments must keep the order of the placeholders in every path: id, unit, key. With id
  // "12", unit "7" and key "ab" the path ends in "rzNumber=12&unitid=7&d=ab".
  return "http://" + domain +
         stringWithFormat(pathFormat, DictionaryValues::text(body, "rzNumber"), OpacUserConfigInfo::getFacilityIDString(),
                          DictionaryValues::text(body, "d"));
}

// Shared by both news builders, which differ only in the key that holds the site id and in the
// site type: "siteID" with 0 for feeds, "rzid" with 1 for newspapers.
std::shared_ptr<rssNewsInfo> news(const Json& body, const char* siteKey, int64_t siteType) {
  if (!body.is_object()) return nullptr;
  auto info = std::make_shared<rssNewsInfo>();
  info->newsTitle = DictionaryValues::text(body, "title");
  info->siteID = DictionaryValues::text(body, siteKey);
  info->newsID = DictionaryValues::text(body, "id");
  info->newsPubDate = DictionaryValues::text(body, "pubDate");
  info->interfaceFlag = 0;
  info->type = 0;
  info->siteType = siteType;
  return info;
}

}  // namespace message_manager_detail

MessageManager& MessageManager::sharedInstance() {
  static MessageManager instance;  // made once, thread-safe
  return instance;
}

std::shared_ptr<rssNewsInfo> MessageManager::rssNews(const Json& body) const {
  return message_manager_detail::news(body, "siteID", 0);
}

std::shared_ptr<rssNewsInfo> MessageManager::rssNewsPaper(const Json& body) const {
  return message_manager_detail::news(body, "rzid", 1);
}

std::shared_ptr<book_info> MessageManager::book(const Json& body, const std::string&, const std::string&) const {
  namespace d = message_manager_detail;
  if (!body.is_object()) return nullptr;
  // The pushed book's fields, as the message detail hands them over: the search
  // service's id and access key are needed for its detail, the rest is shown when sent.
  RequestFields fields(body, kBookPushReader);
  auto book = std::make_shared<book_info>();
  // The id and the key are read as required fields and the rest as optional ones, so that a push
  // with few details does not count as faulty.
  book->m_rzid = fields.text("rzNumber");
  const std::string key = fields.text("d");
  book->m_book_name = fields.optionalText("title");
  book->m_book_auth = fields.optionalText("author");
  book->m_fvid = fields.optionalText("fvnum");
  book->m_isbn = fields.optionalText("isbn");
  book->m_introduce = fields.optionalText("introduce");
  book->m_remote_cover_url = fields.optionalText("coverurl");
  book->m_publish_date = fields.optionalText("publishdate");
  book->m_publisher = fields.optionalText("publisher");
  book->m_n_pages = static_cast<int32_t>(fields.optionalInteger("pages"));
  book->m_hasDeliverurl = fields.optionalFlag("hasfirst");
  // Any value other than 0 counts as foreign, so 1 and 2 both lead to the foreign-book page on the
  // other domain.
  const bool foreign = fields.optionalInteger("languageType") != 0;
  // Comes after the last read so that the faults of all fields are in the log. Logging does not
  // end the build: a faulty book is still returned.
  fields.logFaults();
  book->m_unitid = Strings::integerValue(OpacUserConfigInfo::getFacilityIDString());
  // The address is made from the two values already read, not from the body again, so the record's
  // id and the id in its address are the same text.
  const Json address{{"rzNumber", book->m_rzid}, {"d", key}};
  book->m_datail_url =
      foreign ? d::detailAddress(OpacUserConfigInfo::getEngDomain(),
                                 "/views/specific/mobilejson/FBookDetailbyjson.jsp?json=mjson&rzNumber=%@&unitid=%@&d=%@",
                                 address)
              : d::detailAddress(OpacUserConfigInfo::getBookDomain(),
                                 "/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=%@&unitid=%@&d=%@",
                                 address);
  return book;
}

std::shared_ptr<journal_info> MessageManager::journal(const Json& body, const std::string&, const std::string&) const {
  namespace d = message_manager_detail;
  if (!body.is_object()) return nullptr;
  auto journal = std::make_shared<journal_info>();
  // The last argument names the body key that holds the article's id, since a push calls it
  // "rzNumber".
  SearchArticleFields::readJournal(body, *journal, "rzNumber");
  journal->m_datail_url =
      d::integer(body, "languageType") != 0
          ? d::detailAddress(OpacUserConfigInfo::getEngDomain(),
                             "/views/specific/mobilejson/searchFJourDetailInfo.jsp?json=mjson&rzNumber=%@&unitid=%@&d=%@",
                             body)
          : d::detailAddress(
                OpacUserConfigInfo::getJourDomain(),
                "/views/specific/mobilejson/searchjourdetailbyjson.jsp?json=mjson&rzNumber=%@&unitid=%@&d=%@", body);
  return journal;
}

std::shared_ptr<newspaper_info> MessageManager::newsPaper(const Json& body, const std::string&,
                                                          const std::string&) const {
  namespace d = message_manager_detail;
  if (!body.is_object()) return nullptr;
  auto paper = std::make_shared<newspaper_info>();
  SearchArticleFields::readNewspaper(body, *paper, "rzNumber", "date");
  // Foreign-language newspapers have no detail page.
  if (d::integer(body, "languageType") == 0) {
    // For a foreign paper the address keeps the record's initial value, so code that opens the
    // detail must cope with a paper that has none.
    paper->m_datail_url = d::detailAddress(
        OpacUserConfigInfo::getNpDomain(),
        "/views/specific/mobilejson/searchnpdetailjson.jsp?json=mjson&rzNumber=%@&unitid=%@&d=%@", body);
  }
  return paper;
}

std::shared_ptr<book_info> MessageManager::opdsBook(const Json& body) const {
  namespace d = message_manager_detail;
  if (!body.is_object()) return nullptr;
  const std::string site = ConfigUtil::StringWithKey("wapDomain", OpacUserConfigInfo::kDomainsParentKey);
  // The id is encoded because it becomes a query value; a raw "&" in it would start another
  // parameter.
  HttpRequest request("http://" + site +
                      stringWithFormat(kOpdsBookDetailPath, BaseApi::paramsEncodedString(DictionaryValues::text(body, "rzid"))));
  request.setTimeout(kOpdsTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.failed() || response.statusCode != 200) return nullptr;
  const auto reply = parseJsonLenient(response.bodyText());
  // The pointer leads into the reply, so the reply has to outlive every read of the fields below.
  const Json* msg = reply ? DictionaryValues::member(*reply, "msg") : nullptr;
  // Status 200 alone is not success: a reply with "result" 0, or with a text instead of an object
  // in "msg", yields no book.
  if (!reply || !reply->is_object() || d::integer(*reply, "result") != 1 || !msg || !msg->is_object()) {
    return nullptr;
  }
  auto book = std::make_shared<book_info>();
  book->m_book_name = DictionaryValues::text(*msg, "title");
  book->m_author = DictionaryValues::text(*msg, "author");
  book->m_rzid = DictionaryValues::text(*msg, "rzid");
  book->m_publish_date = DictionaryValues::text(*msg, "issued");
  book->m_introduce = DictionaryValues::text(*msg, "summary");
  book->m_remote_book_url = DictionaryValues::text(*msg, "bookPath");
  book->m_remote_cover_url = DictionaryValues::text(*msg, "bookCover");
  // The shelf id is the MD5 of the download address. ReadingRecordSync hashes the address the same
  // way when it looks for a book on the shelf, so both places must keep the same formula.
  book->m_fvid = Md5::hex(book->m_remote_book_url);
  const std::string owner = DictionaryValues::text(*msg, "owner");
  // The uploader is set only for source 1 with a named owner; a missing "source" reads as 0 and
  // leaves it unset.
  if (d::integer(*msg, "source") == 1 && !owner.empty()) book->m_uploader = owner;
  return book;
}

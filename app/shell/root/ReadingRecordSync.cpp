/*
 * Uploads stored reading records and announces the books of the user's list that this device
 * lacks. The list is fetched and filtered on a worker thread, then the main thread posts the
 * downloads and starts an upload run. A run cuts the stored rows into batches, and the queue's
 * finished handler ends it. The flags are plain members without a lock, so they may be touched on
 * the main thread only. The database table is the source of truth for uploads: whatever is not
 * deleted after an accepting answer is read again by a later run.
 */
#include "app/shell/root/ReadingRecordSync.h"

#include <algorithm>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/foundation/ServiceHosts.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/root/RootShareLinks.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"
#include "platform/net/QueuedRequest.h"
#include "platform/net/RequestQueue.h"

namespace reading_record_sync_detail {

std::string signedAddress(const char* path, const Json& parameters) {
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::appsHost() + path, parameters,
                                                       BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

// The "msg" list of a status-200 answer whose "result" is 1, else nothing.
std::optional<Json> bookList(const HttpResponse& response) {
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  const auto reply = parseJsonLenient(response.bodyText());
  if (!reply || !reply->is_object()) return std::nullopt;
  const Json* result = DictionaryValues::member(*reply, "result");
  const Json* msg = DictionaryValues::member(*reply, "msg");
  // An empty list passes as a valid answer, unlike a refused or malformed one, though the caller
  // ends up with no books in both cases.
  if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_array()) return std::nullopt;
  return *msg;
}

// A book may be shelved under the id its record carries or under the MD5 of its download address,
// so both are tried. An empty address is not hashed, as it identifies no book.
bool onShelf(fvBookSQLite& shelf, const book_info& book) {
  const std::string query = std::string("SELECT fvid FROM ") + fvBookSQLite::kLocalBookTable + " WHERE fvid = ?";
  if (shelf.exist_in_sql(query, {book.m_fvid})) return true;
  return !book.m_remote_book_url.empty() && shelf.exist_in_sql(query, {Md5::hex(book.m_remote_book_url)});
}

// The user removed the book and the service has not heard of it yet.
bool awaitingRemoval(fvBookSQLite& shelf, const book_info& book, const std::string& uid, int64_t source) {
  if (book.m_rzid.empty()) return false;
  // Only rows with operation "0" for this user, key and source count. A query that gives no result
  // counts as no pending removal, so the book stays a candidate for download.
  const auto rows = shelf.queryAsyBookInforWithCondition(
      "SELECT * FROM ASY_BOOK WHERE resUid = ? AND resKey = ? AND resSource = ? AND resOperate = ? ORDER BY ID ASC",
      {uid, book.m_rzid, std::to_string(source), std::string("0")});
  return rows && !rows->empty();
}

}  // namespace reading_record_sync_detail

std::shared_ptr<ReadingRecordSync> ReadingRecordSync::create() {
  std::shared_ptr<ReadingRecordSync> sync(new ReadingRecordSync());
  sync->synBookQueue_ = RequestQueue::create(1);
  // The handler belongs to the queue and the queue to this object, so a strong capture would form
  // a cycle and the destructor would never run.
  std::weak_ptr<ReadingRecordSync> weak = sync;
  sync->synBookQueue_->setFinishedHandler([weak] {
    if (auto self = weak.lock()) self->synBookQueueFinished();
  });
  sync->synBookQueue_->start();
  return sync;
}

ReadingRecordSync::~ReadingRecordSync() {
  if (synBookQueue_) {
    // Pending uploads are detached and cancelled so that none reports back to a destroyed object.
    // Their rows are still in the table.
    for (const auto& request : synBookQueue_->requests()) request->clearDelegatesAndCancel();
  }
}

void ReadingRecordSync::asyGetBookListInfo() {
  namespace d = reading_record_sync_detail;
  if (isGettingBookInfors_) return;
  isGettingBookInfors_ = true;
  // Read before the work leaves the main thread, so the request and the filter use one and the
  // same user even if the login changes meanwhile.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<ReadingRecordSync> weak = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid] {
        // Asks for the whole list as a single page of up to 32767 items; no second page is
        // requested.
        HttpRequest request(d::signedAddress(kBookListPath, Json{{"uid", uid}, {"pageSize", "32767"}, {"cpage", "1"}}));
        request.setTimeout(kBookListTimeout);
        const auto items = d::bookList(HttpClient::shared().send(request));
        // A failed fetch becomes an empty list instead of an early exit, so the reply below still
        // runs, clears the flag and sends the stored records.
        auto books = items ? booksToDownload(*items, uid) : std::vector<ListedBook>();
        return books;
      },
      [weak](auto books) {
        auto self = weak.lock();
        if (!self) return;
        self->isGettingBookInfors_ = false;
        self->postDownloads(books);
        self->asyRecBookToServer();
      });
}

std::vector<ReadingRecordSync::ListedBook> ReadingRecordSync::booksToDownload(const Json& items,
                                                                              const std::string& uid) {
  namespace d = reading_record_sync_detail;
  std::vector<ListedBook> books;
  fvBookSQLite shelf;
  for (const Json& item : items.is_array() ? items : Json::array()) {
    const Json* content = DictionaryValues::member(item, "content");
    const Json* key = DictionaryValues::member(item, "key");
    if (!content || !content->is_object() || !key || !key->is_string() || key->get<std::string>().empty()) continue;
    const std::string keyText = key->get<std::string>();
    // A key without its origin code before "_" names nothing we can read: that item only is skipped.
    const size_t underscore = keyText.find('_');
    if (underscore == std::string::npos) continue;
    // The digits before the first underscore are the origin: "2_abc" gives 2, a search book, and
    // "2_a_b" gives 2 as well.
    const int64_t source = Strings::integerValue(keyText.substr(0, underscore));
    auto book = QMBookInfoParser::parserBookInfoInDict(*content, source);
    // Without a shelf id the book could not be looked up on the shelf, so it is left out.
    if (!book || book->m_fvid.empty()) continue;
    if (d::onShelf(shelf, *book) || d::awaitingRemoval(shelf, *book, uid, source)) continue;
    books.push_back({std::move(book), source});
  }
  return books;
}

void ReadingRecordSync::postDownloads(const std::vector<ListedBook>& books) {
  for (const auto& [book, source] : books) {
    // Only search books need their download address and key worked out here; other origins go out
    // as the parser filled them. A part that cannot be derived is posted as empty text.
    if (source == kSearchBookSource) {
      book->m_remote_book_url = getRemoteDownloadURLStrWithInfo(*book).value_or("");
      book->m_key_d = getDownloadKeyDStrWithInfo(*book).value_or("");
      book->m_unitid = Strings::integerValue(OpacUserConfigInfo::getFacilityIDString());
    }
    // Observers receive a raw pointer, while ownership stays with the list.
    NSNotificationCenter::defaultCenter().postNotificationName(kDownloadBook, book.get());
  }
}

void ReadingRecordSync::asyRecBookToServerWithInfo(const Json& records) {
  if (!records.is_array()) return;
  // Set before the run is tried. If a run is active, the call below returns at once and this flag
  // makes the queue's end start another; if none is, the new run clears it and reads the records
  // just stored.
  hasGetNewBookInfo_ = true;
  fvBookSQLite().saveToBookAsyTableWithInfors(records);
  asyRecBookToServer();
}

void ReadingRecordSync::asyRecBookToServer() {
  // A run in progress: the queue's end starts the next one.
  if (isSynBookWorking_) return;
  hasGetNewBookInfo_ = false;
  isSynBookWorking_ = true;
  const Json stored = fvBookSQLite().allAsyBookInfors().value_or(Json::array());
  // With nothing stored no request enters the queue, so the working flag is cleared here and not
  // left to the finished handler. Otherwise later runs would be turned away.
  if (stored.empty()) {
    isSynBookWorking_ = false;
    return;
  }
  // With 23 stored records the batches are 0 to 9, 10 to 19 and 20 to 22; the minimum keeps the
  // last one inside the array.
  for (size_t start = 0; start < stored.size(); start += kBatchSize) {
    const size_t end = std::min(stored.size(), start + kBatchSize);
    asyRecBookInforInArr(Json(stored.begin() + static_cast<long>(start), stored.begin() + static_cast<long>(end)));
  }
}

void ReadingRecordSync::asyRecBookInforInArr(const Json& batch) {
  // The signature covers no parameters of its own here, because the records travel in the form
  // body.
  HttpRequest http(reading_record_sync_detail::signedAddress(kRecordUploadPath, Json::object()));
  http.setMethod("POST");
  http.setTimeout(kUploadTimeout);
  QueryBuilder form;
  form.add("data", jsonCompact(batch));
  http.setFormBody(form);
  auto request = QueuedRequest::create(std::move(http));
  // The batch rides along with its request, so that the answer deletes exactly the rows that were
  // sent and not ones stored since.
  request->setUserInfo(Json{{kBatchKey, batch}});
  request->setDelegate(weak_from_this());
  synBookQueue_->addRequest(std::move(request));
}

void ReadingRecordSync::requestFinished(QueuedRequest& request) {
  const Json* batch = DictionaryValues::member(request.userInfo(), kBatchKey);
  if (!batch) return;
  const HttpResponse& response = request.response();
  const auto reply = response.body.empty() ? std::nullopt : parseJsonLenient(response.bodyText());
  // An answer that is no JSON object says nothing of the batch: it stays for the next run.
  if (!reply || !reply->is_object()) return;
  const Json* result = DictionaryValues::member(*reply, "result");
  if (result && JsonValues::integer(*result) == 1) {
    fvBookSQLite().deleteAsyBookInfors(*batch);
    return;
  }
  // Refused: the batch stays whether or not the service names the records it
  // could not take, and the next run sends it again.
}

// Nothing to undo: the rows were never removed, so the next run picks them up.
void ReadingRecordSync::requestFailed(QueuedRequest&) {}

void ReadingRecordSync::synBookQueueFinished() {
  // Cleared first, because a new run refuses to start while it is set. Only newly arrived records
  // trigger that run; failed batches alone do not, which avoids resending in a tight loop while
  // the service is down.
  isSynBookWorking_ = false;
  if (hasGetNewBookInfo_) asyRecBookToServer();
}

std::optional<std::string> ReadingRecordSync::getRemoteDownloadURLStrWithInfo(const book_info& book) {
  // The EPUB address wins when there is one. Turning "&amp;" into "&" comes before the search so
  // that the returned link has plain separators.
  std::string address = book.m_epuburl.empty() ? book.m_downurl : book.m_epuburl;
  address = Strings::replaceAll(address, "&amp;", "&");
  const std::string lower = Strings::lowercase(address);
  const size_t start = lower.find("book://");
  if (start == std::string::npos || lower.find("usestyle=2") == std::string::npos) return std::nullopt;
  std::string link = address.substr(start);
  if (link.find('?') == std::string::npos) return std::nullopt;
  return link;
}

std::optional<std::string> ReadingRecordSync::getDownloadKeyDStrWithInfo(const book_info& book) {
  return RootShareLinks::parseUrl(book.m_datail_url, "d");
}

/*
 * Opens the item a shared link names, puts kiosk books on the shelf and handles messages from
 * WeChat. A link is decoded, sorted by its "shareMediaType" and turned into a service address;
 * requestShareInfor fetches the item, and a didFinish method fills a record and pushes its screen.
 * Store books skip the request, as the link itself describes them. A link the current user may not
 * open is parked while the login is presented, and doTheNextShareEvent tries it again.
 * Asynchronous answers hold this object weakly and are dropped when it is gone.
 */
#include <atomic>

#include "app/academic/data/records/journal_info.h"
#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/records/SearchArticleFields.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/push/ContentScreens.h"
#include "app/shell/root/ReadingRecordSync.h"
#include "app/shell/root/RootHintBox.h"
#include "app/shell/root/RootShareLinks.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"

namespace root_share_links_detail {

// The values are those of the link's "shareMediaType" parameter. 5 has no entry, so such a link
// falls to the default case and opens nothing.
enum ShareMediaType : int64_t { kBook = 0, kNews = 1, kJournal = 2, kStoreBook = 3, kNewspaperApp = 4, kNewspaper = 6 };

constexpr const char* kNewspaperAppId = "vesk://webapp_baozhi";
constexpr const char* kSearchPagePath = "/views/specific/mobilejson/";
// The three places are filled in this order: the link's "rzNumber", the facility id, the link's
// "d".
constexpr const char* kSearchQuery = "json=mjson&rzNumber=%@&unitid=%@&d=%@";

// The static lives inside the function, so it is built at first use and the lookup can be set at
// any point of start-up. Until it is set it is an empty function.
RootShareLinks::DudaBookLookup& dudaBookLookup() {
  static RootShareLinks::DudaBookLookup lookup;
  return lookup;
}

int64_t integer(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  // A missing member reads as 0, so a check such as result != 1 also covers an answer without the
  // member.
  return value ? JsonValues::integer(*value) : 0;
}

bool flag(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value && JsonValues::flag(*value);
}

// Text that cannot be decoded is used as it came.
std::string decoded(const std::string& text) { return GlobalEncoder::URLDecodedString(text).value_or(text); }

// The mobile-site service of the shared news items.
std::string mobileSite() {
  return "http://" + ConfigUtil::StringWithKey("wapDomain", OpacUserConfigInfo::kDomainsParentKey);
}

// A registered user whose login ids leave the library account's bit clear.
bool libraryLinkOpens(bool needsRegistered) {
  const int32_t typeCode = BaseUserConfigInfo::getCurrUserTypeCode();
  // With needsRegistered the type code has to be 1; without it, any code but 0 will do. The lowest
  // bit of the login id has to be clear in both cases: 6 passes, 7 does not.
  const bool userFits = needsRegistered ? typeCode == 1 : typeCode != 0;
  return userFits && (BaseUserConfigInfo::getUserLoginID() & 1) == 0;
}

std::string searchAddress(const std::string& domain, const std::string& page, const std::string& link) {
  using Links = RootShareLinks;
  // Parameters the link lacks are sent as empty values; the request is still made.
  return "http://" + domain + kSearchPagePath + page + "?" +
         stringWithFormat(kSearchQuery, Links::parseUrl(link, "rzNumber").value_or(""),
                          OpacUserConfigInfo::getFacilityIDString(), Links::parseUrl(link, "d").value_or(""));
}

// The first non-empty of the answer's reading addresses, in the given order.
std::string firstAddress(const Json& answer, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const std::string value = DictionaryValues::text(answer, key);
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace root_share_links_detail

void RootShareLinks::setDudaBookLookup(DudaBookLookup lookup) {
  root_share_links_detail::dudaBookLookup() = std::move(lookup);
}

// Finds a parameter by scanning the pairs after the first '?'; the first match wins. For
// "x?a=1&d=2" and the key "d" the query is "a=1&d=2": the first pair ends at 3, the second runs
// from 4 to 7, and "2" is returned. The value is not decoded here. "d=" gives an empty text, while
// a missing key gives nullopt, which lets callers tell the two apart.
std::optional<std::string> RootShareLinks::parseUrl(const std::string& address, const std::string& key) {
  const size_t mark = address.find('?');
  if (mark == std::string::npos) return std::nullopt;
  const std::string query = address.substr(mark + 1);
  size_t start = 0;
  while (start <= query.size()) {
    // Without another '&' find returns npos, which min turns into the query's length. start then
    // moves past the end and the loop stops.
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    const size_t equals = pair.find('=');
    // A pair counts only with exactly one '='; "d=a=b" is passed over as if the key were missing.
    if (equals != std::string::npos && pair.find('=', equals + 1) == std::string::npos &&
        pair.compare(0, equals, key) == 0 && equals == key.size()) {
      return pair.substr(equals + 1);
    }
    start = end + 1;
  }
  return std::nullopt;
}

// --- clearing the way and dispatching --------------------------------------------------

void RootShareLinks::openShareMediaWithURLString(const std::string& link) {
  namespace d = root_share_links_detail;
  const std::string decodedLink = d::decoded(link);
  const auto typeText = parseUrl(decodedLink, "shareMediaType");
  // A link without a type, or with one that is no number, is a book link.
  const int64_t type = typeText ? Strings::integerValue(*typeText) : d::kBook;
  switch (type) {
    case d::kBook:
    case d::kJournal: return openAcademicLink(decodedLink, type);
    case d::kNewspaper: return openNewspaperLink(decodedLink);
    case d::kNews: return openNewsLink(decodedLink, false);
    case d::kNewspaperApp: return openNewsLink(decodedLink, true);
    case d::kStoreBook: return openStoreBookLink(decodedLink);
    default: return;
  }
}

void RootShareLinks::doTheNextShareEvent() {
  // A copy is needed: opening the link may park it again, which replaces the member while its
  // first entry is still in use.
  const Json pending = arrShareRequestInfor_;
  // The parked link is opened only for the type code 1; for another user it is dropped below
  // without being opened.
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1 && !pending.empty() && pending.front().is_string()) {
    openShareMediaWithURLString(pending.front().get<std::string>());
  }
  // Emptied after the attempt, so a parked link is tried once, whatever came of it.
  arrShareRequestInfor_ = Json::array();
}

void RootShareLinks::parkShareLink(const std::string& decodedLink) {
  // The array is replaced, not extended, so just the latest link waits for the login.
  arrShareRequestInfor_ = Json::array({decodedLink});
  if (host_.presentLogin) host_.presentLogin();
}

void RootShareLinks::openAcademicLink(const std::string& link, int64_t type) {
  namespace d = root_share_links_detail;
  shareOriginateFrom_ = type == d::kBook ? "图书" : "期刊";
  // The check comes before the loading hint and the request, so a parked link leaves no hint on
  // the screen.
  if (!d::libraryLinkOpens(true)) return parkShareLink(link);
  // A link without "languageType" counts as 0. For both kinds, 0 picks the page on the item's own
  // domain and any other value the page on the domain from getEngDomain.
  const int64_t languageType = Strings::integerValue(parseUrl(link, "languageType").value_or("0"));
  std::string address;
  if (type == d::kBook) {
    address = languageType == 0 ? d::searchAddress(OpacUserConfigInfo::getBookDomain(), "searchbookforiphone.jsp", link)
                                : d::searchAddress(OpacUserConfigInfo::getEngDomain(), "FBookDetailbyjson.jsp", link);
  } else {
    address = languageType == 0
                  ? d::searchAddress(OpacUserConfigInfo::getJourDomain(), "searchjourdetailbyjson.jsp", link)
                  : d::searchAddress(OpacUserConfigInfo::getEngDomain(), "searchFJourDetailInfo.jsp", link);
  }
  // requestShareInfor takes this hint down when the answer arrives.
  if (const auto hints = hints_.lock()) hints->showMessage(kLoadingText);
  const std::weak_ptr<RootShareLinks> weak = weak_from_this();
  // The type and the language are captured by value, because the answer does not tell which kind
  // of item was asked for.
  requestShareInfor(address, [weak, type, languageType](const Json& object) {
    auto links = weak.lock();
    if (!links) return;
    if (type == d::kBook) {
      links->didFinishBookNetRequest(object, languageType);
    } else {
      links->didFinishJourNetRequest(object, languageType);
    }
  });
}

void RootShareLinks::openNewspaperLink(const std::string& link) {
  namespace d = root_share_links_detail;
  shareOriginateFrom_ = "报纸";
  // Newspapers need no registered user: a type code other than 0 is enough, as long as the login
  // id's lowest bit is clear.
  if (!d::libraryLinkOpens(false)) return parkShareLink(link);
  // The newspaper browser shares Chinese articles only; no other has an address.
  if (Strings::integerValue(parseUrl(link, "languageType").value_or("0")) != 0) {
    return showAlertViewOnGetShareInforFaild();
  }
  if (const auto hints = hints_.lock()) hints->showMessage(kLoadingText);
  const std::weak_ptr<RootShareLinks> weak = weak_from_this();
  requestShareInfor(d::searchAddress(OpacUserConfigInfo::getNpDomain(), "searchnpdetailjson.jsp", link),
                    [weak](const Json& object) {
                      if (auto links = weak.lock()) links->didFinishNpNetRequest(object);
                    });
}

void RootShareLinks::openNewsLink(const std::string& link, bool newspaperApp) {
  namespace d = root_share_links_detail;
  std::string address;
  if (newspaperApp) {
    std::shared_ptr<RssAppInfo> app;
    // The newspaper app is looked up among the bound apps in the local database. Null entries are
    // skipped and the first match is taken.
    for (const auto& bound : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable)) {
      if (bound && bound->siteAppID == d::kNewspaperAppId) {
        app = bound;
        break;
      }
    }
    // The app has to be bound, its loginFlag has to be 1 and the user has to pass the library
    // check; if one of these fails, the link waits for the login. Plain news links go without
    // these checks.
    if (!app || app->loginFlag != 1 || !d::libraryLinkOpens(true)) return parkShareLink(link);
    address = d::mobileSite() + stringWithFormat("/apis/newspaper/getDetailContent.jspx?rzid=%@&id=%@&noContent=true",
                                                 parseUrl(link, "rzid").value_or(""), parseUrl(link, "id").value_or(""));
  } else {
    address = d::mobileSite() + stringWithFormat("/apis/rss/rssChannelItemInfo.jspx?siteID=%@&id=%@",
                                                 parseUrl(link, "siteID").value_or(""),
                                                 parseUrl(link, "id").value_or(""));
  }
  // Set only once the link is known to be opened; didFinishRssNewsNetRequest copies it into the
  // news record.
  shareOriginateFrom_ = parseUrl(link, "source").value_or("");
  if (const auto hints = hints_.lock()) hints->showMessage(kLoadingText);
  const std::weak_ptr<RootShareLinks> weak = weak_from_this();
  requestShareInfor(address, [weak, newspaperApp](const Json& object) {
    if (auto links = weak.lock()) links->didFinishRssNewsNetRequest(object, newspaperApp);
  });
}

void RootShareLinks::openStoreBookLink(const std::string& link) {
  namespace d = root_share_links_detail;
  // Store books have no source name, so the one of an earlier link is removed.
  shareOriginateFrom_.clear();
  // The "json" parameter is decoded on its own, after the whole link was decoded already. A JSON
  // object begins with '{', so a leading '%' means that a layer is left: "%7B" becomes "{".
  std::string json = d::decoded(parseUrl(link, "json").value_or(""));
  // Links that went through one more encoding than usual are decoded once more.
  if (!json.empty() && json.front() == '%') json = d::decoded(json);
  const auto description = parseJsonLenient(json);
  if (!description || !description->is_object()) return showAlertViewOnGetShareInforFaild();
  const std::weak_ptr<RootShareLinks> weak = weak_from_this();
  // The description is copied into the closure, since the local value is gone by the time the
  // delay has passed.
  RunLoop::main().performAfter(kStoreBookDelay, [weak, description = *description] {
    if (auto links = weak.lock()) links->showSharedShuChengBook(description);
  });
}

// --- the item requests and their answers -------------------------------------------------------

void RootShareLinks::requestShareInfor(const std::string& address,
                                                 std::function<void(const Json& object)> answer) {
  HttpRequest request(address);
  request.setTimeout(kShareRequestTimeout);
  const std::weak_ptr<RootShareLinks> weak = weak_from_this();
  HttpClient::shared().sendAsync(std::move(request), [weak, answer = std::move(answer)](HttpResponse response) {
    auto links = weak.lock();
    if (!links) return;
    // The hint is closed before the reply is judged, so neither the alert nor the new screen has
    // it on top.
    if (const auto hints = links->hints_.lock()) hints->dismissMessageView();
    // A transport failure, a status other than 200, an empty body, text that cannot be parsed and
    // JSON that is no object all end in the same alert.
    const auto object = response.failed() || response.statusCode != 200 || response.body.empty()
                            ? std::nullopt
                            : parseJsonLenient(response.bodyText());
    if (!object || !object->is_object()) return links->showAlertViewOnGetShareInforFaild();
    answer(*object);
  });
}

void RootShareLinks::didFinishBookNetRequest(const Json& object, int64_t languageType) {
  const auto book = QMBookInfoParser::parserBookInfoInDict(object, QMBookInfoParser::kSearchDetail);
  // The parser gives nothing when it finds no book in the answer; this is reported like a failed
  // request.
  if (!book) return showAlertViewOnGetShareInforFaild();
  host_.push(ContentScreens::bookDetail(*book, languageType, 3));
}

void RootShareLinks::didFinishJourNetRequest(const Json& object, int64_t languageType) {
  namespace d = root_share_links_detail;
  const Json* entries = DictionaryValues::member(object, "maginfo");
  if (!entries || !entries->is_array() || entries->empty()) return showAlertViewOnGetShareInforFaild();
  // Only the first entry of "maginfo" is shown. The cover, the detail address and the "hasfirst"
  // flag come from this entry, while "firsturl" and the reading addresses below are members of the
  // answer itself.
  const Json& entry = entries->front();
  journal_info journal;
  SearchArticleFields::readJournal(entry, journal, "rzid");
  journal.m_remote_cover_url = DictionaryValues::text(entry, "coverurl");
  journal.m_datail_url = DictionaryValues::text(entry, "interfdetailurl");
  journal.m_hasDeliverurl = d::flag(entry, "hasfirst");
  journal.m_firsturl = DictionaryValues::text(object, "firsturl");
  // The language decides which format is preferred: 1 takes the PDF before the pictures, 0 the
  // pictures before the PDF, and plain text comes last for both. With an empty "pdfurl" and a
  // "pictureurl", language 1 falls back to the pictures. For other languages no address is set
  // here.
  if (languageType == 1) journal.m_read_url = d::firstAddress(object, {"pdfurl", "pictureurl", "txturl"});
  if (languageType == 0) journal.m_read_url = d::firstAddress(object, {"pictureurl", "pdfurl", "txturl"});
  host_.push(ContentScreens::journalDetail(journal, languageType, false));
}

void RootShareLinks::didFinishNpNetRequest(const Json& object) {
  namespace d = root_share_links_detail;
  newspaper_info paper;
  SearchArticleFields::readNewspaper(object, paper, "rzid", "date");
  paper.m_datail_url = DictionaryValues::text(object, "interfdetailurl");
  auto browser = ContentScreens::newspaperBrowser(paper);
  UIView* screen = host_.view ? host_.view() : nullptr;
  const CGSize size = screen ? screen->bounds().size : CGSize{};
  // The browser gets the size of the root's view before it is pushed; without a root view the size
  // is zero.
  browser->view()->setFrame(CGRectMake(0, 0, size.width, size.height));
  host_.push(browser);
}

void RootShareLinks::didFinishRssNewsNetRequest(const Json& object, bool newspaperApp) {
  namespace d = root_share_links_detail;
  const Json* msg = DictionaryValues::member(object, "msg");
  // The service wraps its item: "result" has to be 1 and "msg" an object. A refusal that arrives
  // with status 200 is caught here, not in requestShareInfor.
  if (d::integer(object, "result") != 1 || !msg || !msg->is_object()) return showAlertViewOnGetShareInforFaild();
  rssNewsInfo news;
  news.newsTitle = DictionaryValues::text(*msg, "title");
  news.newsCover = DictionaryValues::text(*msg, "iphcover");
  news.newsLink = DictionaryValues::text(*msg, "infoUrl");
  news.newsPubDate = DictionaryValues::text(*msg, "pubDate");
  news.interfaceFlag = 0;
  news.type = 0;
  news.originateFrom = shareOriginateFrom_;
  // The two services name and type their fields differently. The newspaper service gives "id" as
  // text and the site as the number "newsid"; the news service gives "id" as a number and the site
  // as the text "chnlUuid". Reading one with the other's rules would fill the wrong ids.
  if (newspaperApp) {
    // The text is trimmed before the two wide spaces are put in front, so an indent it already has
    // is not doubled.
    news.newsAbastract = "　　" + Strings::trimWhitespaceAndNewlines(DictionaryValues::text(*msg, "description"));
    news.newsID = DictionaryValues::text(*msg, "id");
    news.siteID = std::to_string(d::integer(*msg, "newsid"));
    news.siteType = 1;
  } else {
    news.newsAbastract = DictionaryValues::text(*msg, "description");
    news.newsID = std::to_string(d::integer(*msg, "id"));
    news.siteID = DictionaryValues::text(*msg, "chnlUuid");
    news.newsOwner = DictionaryValues::text(*msg, "author");
    news.siteType = 0;
  }
  // Needs siteID, so it comes after both branches have filled the record.
  const bool subscribed = rssSqlite().rssExist(news.siteID, rssSqlite::kSourceTable, "siteUUID");
  host_.push(ContentScreens::newsDetail(news, subscribed));
}

// Fills the record from the link's own description without asking a service. A missing
// "pageNumber" becomes 0 pages.
void RootShareLinks::showSharedShuChengBook(const Json& description) {
  namespace d = root_share_links_detail;
  book_info book;
  book.m_book_name = DictionaryValues::text(description, "bookName");
  book.m_author = DictionaryValues::text(description, "author");
  book.m_remote_cover_url = DictionaryValues::text(description, "coverUrl");
  book.m_remote_book_url = DictionaryValues::text(description, "bookPath");
  book.m_publish_date = DictionaryValues::text(description, "publishDate");
  book.m_n_pages = static_cast<int32_t>(d::integer(description, "pageNumber"));
  book.m_introduce = DictionaryValues::text(description, "summary");
  book.m_isbn = DictionaryValues::text(description, "isbn");
  book.m_fvid = DictionaryValues::text(description, "fvid");
  host_.push(ContentScreens::storeBookDetail(book, std::nullopt));
}

void RootShareLinks::showFailureAlert(const std::string& message) {
  // The member holds the alert; a later alert takes its place. No delegate is passed, so closing
  // it does not reach didDismissWithButtonIndex.
  shareAlert_ = UIAlertView::create("", message, {}, std::string("确定"));
  shareAlert_->show();
}

void RootShareLinks::showAlertViewOnGetShareInforFaild() { showFailureAlert(kShareInforFailedText); }

// --- kiosk books ----------------------------------------------------------------------------

void RootShareLinks::downloadDuDaBook(const std::string& address) {
  if (const auto hints = hints_.lock()) hints->showMessage(kLoadingText);
  // This does not stop the earlier lookup, which still runs to its end; only its result is
  // ignored.
  if (dudaLookupCancelled_) dudaLookupCancelled_->store(true);
  // A lookup gets a flag of its own, shared with its reply. One common flag could not be reset for
  // the new lookup without making the old one valid again.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  dudaLookupCancelled_ = cancelled;
  const std::weak_ptr<RootShareLinks> weak = weak_from_this();
  // Copied here so that the background work does not read the shared static. With no lookup set,
  // the work returns a default result, whose missing book leads to the failure alert.
  DudaBookLookup lookup = root_share_links_detail::dudaBookLookup();
  MainQueueReply::run(
      DispatchQueue::global(), [address, lookup] { return lookup ? lookup(address) : DudaBookResult{}; },
      [weak, cancelled](DudaBookResult result) {
        auto links = weak.lock();
        // A replaced lookup returns before it touches the hint, which by now belongs to the newer
        // one.
        if (!links || cancelled->load()) return;
        if (result.book) {
          links->putBookToGlobalShelf(result.book);
        } else {
          links->getBookInfoFailedWithMessage(result.message);
        }
      });
}

void RootShareLinks::getBookInfoFailedWithMessage(const std::string& text) {
  if (const auto hints = hints_.lock()) hints->dismissMessageView();
  // An empty message is replaced by the standard text, so the alert is not blank.
  showFailureAlert(text.empty() ? kKioskBookNotFoundText : text);
}

void RootShareLinks::putBookToGlobalShelf(const std::shared_ptr<book_info>& book) {
  if (const auto hints = hints_.lock()) hints->dismissMessageView();
  const std::string query = std::string("SELECT fvid FROM ") + fvBookSQLite::kLocalBookTable + " WHERE fvid = ?";
  // The fvid is bound as a parameter; the table name is a constant and is joined in, since SQL
  // takes no parameter in that place. A book that is already there ends with an alert, so no
  // second download is announced.
  if (fvBookSQLite().exist_in_sql(query, {book->m_fvid})) {
    return showFailureAlert(stringWithFormat(kBookOnShelfFormat, book->m_book_name));
  }
  // The book is passed as a plain pointer; the caller's shared pointer keeps it alive during this
  // call.
  NSNotificationCenter::defaultCenter().postNotificationName(ReadingRecordSync::kDownloadBook, book.get());
  shareAlert_ = UIAlertView::create("", kBookPutOnShelfText, std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                    std::string("知道了"), {"继续扫描"});
  // The tag tells this alert from others in didDismissWithButtonIndex, so it is set before the
  // alert is shown.
  shareAlert_->setTag(kPutOnShelfAlertTag);
  shareAlert_->show();
}

void RootShareLinks::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Index 0 is the cancel button, here "知道了"; index 1 is "继续扫描", which opens the scanner again.
  if (alert.tag() == kPutOnShelfAlertTag && buttonIndex == 1) scanButtonPressed();
}

void RootShareLinks::scanButtonPressed() {
  // The scanner opens what it reads itself (the book store's screen).
  BookScanRequest request;
  request.delegate = std::static_pointer_cast<ScanResultDelegate>(shared_from_this());
  auto scanner = ScreenMakers::make(request);
  // The scanner is presented inside a navigation controller of its own, apart from the stack that
  // host_.push works on.
  host_.present(UINavigationViewController::withRootViewController(scanner));
}

void RootShareLinks::showInternetErrorMsg() {
  if (const auto hints = hints_.lock()) hints->showAndDismissMessage(kNoNetworkText);
}

// --- WeChat ---------------------------------------------------------------------------------

void RootShareLinks::onReq(const BaseReq& request) {
  if (const auto* show = dynamic_cast<const ShowMessageFromWXReq*>(&request)) {
    // A message may be missing or carry another kind of media object; both casts then leave null
    // and nothing is opened. The extInfo of an app object is the text handed to the host.
    const auto* object = show->message ? dynamic_cast<const WXAppExtendObject*>(show->message->mediaObject.get()) : nullptr;
    if (object) host_.openClearing(object->extInfo);
  } else if (dynamic_cast<const GetMessageFromWXReq*>(&request)) {
    Log::info("微信请求App提供内容");
  } else if (dynamic_cast<const LaunchFromWXReq*>(&request)) {
    Log::info("这是从微信启动的消息");
  }
}

void RootShareLinks::onResp(const BaseResp& response) {
  // In the WeChat SDK the code 0 means success. A cancelled or failed share brings up no hint.
  if (dynamic_cast<const SendMessageToWXResp*>(&response) && response.errCode == 0) {
    if (const auto hints = hints_.lock()) hints->showAndDismissMessage(kShareSucceededText);
  }
}

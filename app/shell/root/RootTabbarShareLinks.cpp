// Shared links of the client's own scheme and kiosk books. A link names an item
// by its "shareMediaType": 0 a book, 2 a journal article and 6 a newspaper article
// of the unit's academic search, 1 a news item of a subscribed source, 4 an article
// of the bound newspaper web app, 3 a book of the book store. Items that need a
// library login the user lacks are parked, the login screen opens, and the next
// user change opens the link. A kiosk link's book is looked up on a thread of its
// own and put on the shelf for download.

#include <atomic>

#include "app/academic/records/journal_info.h"
#include "app/academic/records/newspaper_info.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/resource/store/rssSqlite.h"
#include "app/pagebook/records/book_info.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/resource/records/rssNewsInfo.h"
#include "app/shelf/sqlite/fvBookSQLite.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/push/ContentScreens.h"
#include "app/shell/root/ReadingRecordSync.h"
#include "app/shell/root/RootTabbarViewController.h"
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

// 5 has no entry, so a link with it falls to the default of openShareMediaWithURLString and is
// ignored.
enum ShareMediaType : int64_t { kBook = 0, kNews = 1, kJournal = 2, kStoreBook = 3, kNewspaperApp = 4, kNewspaper = 6 };

constexpr const char* kNewspaperAppId = "vesk://webapp_baozhi";
constexpr const char* kSearchPagePath = "/views/specific/mobilejson/";
constexpr const char* kSearchQuery = "json=mjson&rzNumber=%@&unitid=%@&d=%@";

RootTabbarViewController::DudaBookLookup& dudaBookLookup() {
  static RootTabbarViewController::DudaBookLookup lookup;
  return lookup;
}

// A missing member and one that has no text form both give an empty string, so the code below that
// fills the records needs no checks of its own.
std::string text(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::text(*value).value_or("") : std::string();
}

int64_t integer(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::integer(*value) : 0;
}

bool flag(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value && JsonValues::flag(*value);
}

// Text that cannot be decoded is kept as it came, so a link is not lost at this step.
std::string decoded(const std::string& text) { return GlobalEncoder::URLDecodedString(text).value_or(text); }

// The mobile-site service of the shared news items.
std::string mobileSite() {
  return "http://" + ConfigUtil::StringWithKey("wapDomain", OpacUserConfigInfo::kDomainsParentKey);
}

// A registered user whose login ids leave the library account's bit clear.
bool libraryLinkOpens(bool needsRegistered) {
  const int32_t typeCode = BaseUserConfigInfo::getCurrUserTypeCode();
  // Type code 0 fails both ways. Code 2 passes for a newspaper link, which asks with false, but
  // not for a book or journal link, which needs exactly 1.
  const bool userFits = needsRegistered ? typeCode == 1 : typeCode != 0;
  // Only the lowest bit counts: a login id of 6 (binary 110) passes, 7 (binary 111) does not.
  return userFits && (BaseUserConfigInfo::getUserLoginID() & 1) == 0;
}

std::string searchAddress(const std::string& domain, const std::string& page, const std::string& link) {
  using Root = RootTabbarViewController;
  // The three placeholders are filled in order. With rzNumber=12 and d=ab in the link and unit 7,
  // the query reads json=mjson&rzNumber=12&unitid=7&d=ab; a key the link lacks leaves its value
  // empty.
  return "http://" + domain + kSearchPagePath + page + "?" +
         stringWithFormat(kSearchQuery, Root::parseUrl(link, "rzNumber").value_or(""),
                          OpacUserConfigInfo::getFacilityIDString(), Root::parseUrl(link, "d").value_or(""));
}

// The first non-empty of the answer's reading addresses, in the given order.
std::string firstAddress(const Json& answer, std::initializer_list<const char*> keys) {
  // The order of the keys is the preference: an address that is present but empty is passed over
  // like a missing one.
  for (const char* key : keys) {
    const std::string value = text(answer, key);
    if (!value.empty()) return value;
  }
  return {};
}

bool isScreen(const UIViewController* screen, const char* name) {
  return screen && ScreenMakers::nameOf(*screen) == name;
}

}  // namespace root_share_links_detail

void RootTabbarViewController::setDudaBookLookup(DudaBookLookup lookup) {
  root_share_links_detail::dudaBookLookup() = std::move(lookup);
}

std::optional<std::string> RootTabbarViewController::parseUrl(const std::string& address, const std::string& key) {
  const size_t mark = address.find('?');
  if (mark == std::string::npos) return std::nullopt;
  const std::string query = address.substr(mark + 1);
  size_t start = 0;
  // With <= the empty piece after a trailing "&" is visited too. On the last piece end is
  // query.size(), and start = end + 1 then ends the loop.
  while (start <= query.size()) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    const size_t equals = pair.find('=');
    // For "a=1&b=2=3&c=", key a gives "1", key b gives none since its pair holds two "=", and key
    // c gives an empty string, which is a value and not nullopt.
    if (equals != std::string::npos && pair.find('=', equals + 1) == std::string::npos &&
        pair.compare(0, equals, key) == 0 && equals == key.size()) {
      return pair.substr(equals + 1);
    }
    start = end + 1;
  }
  return std::nullopt;
}

// --- clearing the way and dispatching --------------------------------------------------

void RootTabbarViewController::onOpenShareMediaByProtocolWithURLString(const std::string& link) {
  namespace d = root_share_links_detail;
  // The screen that matters is the one on top in the selected tab: a navigation controller is
  // replaced by its top screen, if it has one.
  UIViewController* top = selectedViewController();
  if (auto* nav = dynamic_cast<UINavigationController*>(top); nav && nav->topViewController()) {
    top = nav->topViewController();
  }
  const std::weak_ptr<RootTabbarViewController> weak = self();
  auto open = [weak, link] {
    if (auto root = weak.lock()) root->openShareMediaWithURLString(link);
  };
  if (top && top->presentedViewController()) {
    // The players stop their playback as they close (their own before-leaving work).
    top->dismissViewControllerAnimated(true, open);
    // The link is opened by the dismissal's completion, not here, so the new screen is pushed only
    // after the old one has gone.
    return;
  }
  const UIInterfaceOrientation orientation = interfaceOrientation();
  const bool landscape =
      orientation == UIInterfaceOrientationLandscapeLeft || orientation == UIInterfaceOrientationLandscapeRight;
  // In portrait, or with another screen on top, the stack stays as it is and the link opens over
  // it. The pop is not animated because open() follows straight after.
  if (landscape && d::isScreen(top, "BeautifulCampusDetailViewController") && top->navigationController()) {
    top->navigationController()->popViewControllerAnimated(false);
  }
  open();
}

void RootTabbarViewController::openShareMediaWithURLString(const std::string& link) {
  namespace d = root_share_links_detail;
  // Decoding comes first because the type and the keys are read from the plain text; the openers
  // below get this decoded form, and parkShareLink stores it.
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

void RootTabbarViewController::parkShareLink(const std::string& decodedLink) {
  // The array holds one link at most: a new one replaces the one before, so only the latest is
  // left to open after the login.
  arrShareRequestInfor_ = Json::array({decodedLink});
  toPresentloginViewControllerWithLoginID(1);
}

void RootTabbarViewController::openAcademicLink(const std::string& link, int64_t type) {
  namespace d = root_share_links_detail;
  shareOriginateFrom_ = type == d::kBook ? "图书" : "期刊";
  if (!d::libraryLinkOpens(true)) return parkShareLink(link);
  // A link without languageType counts as 0. Type 0 asks the book or journal domain, and any other
  // value the domain from getEngDomain, with a page of its own.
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
  showMessage(kLoadingText);
  const std::weak_ptr<RootTabbarViewController> weak = self();
  requestShareInfor(address, [weak, type, languageType](const Json& object) {
    auto root = weak.lock();
    if (!root) return;
    if (type == d::kBook) {
      root->didFinishBookNetRequest(object, languageType);
    } else {
      root->didFinishJourNetRequest(object, languageType);
    }
  });
}

void RootTabbarViewController::openNewspaperLink(const std::string& link) {
  namespace d = root_share_links_detail;
  shareOriginateFrom_ = "报纸";
  if (!d::libraryLinkOpens(false)) return parkShareLink(link);
  // The newspaper browser shares Chinese articles only; no other has an address.
  if (Strings::integerValue(parseUrl(link, "languageType").value_or("0")) != 0) {
    return showAlertViewOnGetShareInforFaild();
  }
  showMessage(kLoadingText);
  const std::weak_ptr<RootTabbarViewController> weak = self();
  requestShareInfor(d::searchAddress(OpacUserConfigInfo::getNpDomain(), "searchnpdetailjson.jsp", link),
                    [weak](const Json& object) {
                      if (auto root = weak.lock()) root->didFinishNpNetRequest(object);
                    });
}

void RootTabbarViewController::openNewsLink(const std::string& link, bool newspaperApp) {
  namespace d = root_share_links_detail;
  std::string address;
  if (newspaperApp) {
    std::shared_ptr<RssAppInfo> app;
    for (const auto& bound : rssSqlite().allWebAppInforInTableName(rssSqlite::kBoundAppTable)) {
      if (bound && bound->siteAppID == d::kNewspaperAppId) {
        app = bound;
        break;
      }
    }
    // Three conditions, tested in order: the app is bound, its loginFlag is 1, and a registered
    // user may open library links. The null test must stay first, since the next one reads through
    // app.
    if (!app || app->loginFlag != 1 || !d::libraryLinkOpens(true)) return parkShareLink(link);
    address = d::mobileSite() + stringWithFormat("/apis/newspaper/getDetailContent.jspx?rzid=%@&id=%@&noContent=true",
                                                 parseUrl(link, "rzid").value_or(""), parseUrl(link, "id").value_or(""));
  } else {
    // A plain news item is requested without a login check, so it is never parked.
    address = d::mobileSite() + stringWithFormat("/apis/rss/rssChannelItemInfo.jspx?siteID=%@&id=%@",
                                                 parseUrl(link, "siteID").value_or(""),
                                                 parseUrl(link, "id").value_or(""));
  }
  // The origin comes from the link itself here and is kept until the answer, where
  // didFinishRssNewsNetRequest copies it into the item. A parked link returns before this line.
  shareOriginateFrom_ = parseUrl(link, "source").value_or("");
  showMessage(kLoadingText);
  const std::weak_ptr<RootTabbarViewController> weak = self();
  requestShareInfor(address, [weak, newspaperApp](const Json& object) {
    if (auto root = weak.lock()) root->didFinishRssNewsNetRequest(object, newspaperApp);
  });
}

void RootTabbarViewController::openStoreBookLink(const std::string& link) {
  namespace d = root_share_links_detail;
  shareOriginateFrom_.clear();
  // Example: a json value that begins %25257B in the link is %257B after the link's own decoding,
  // becomes %7B in this step, and "{" in the next one. A value that began %257B is already "{"
  // after this step.
  std::string json = d::decoded(parseUrl(link, "json").value_or(""));
  // Links that went through one more encoding than usual are decoded once more.
  if (!json.empty() && json.front() == '%') json = d::decoded(json);
  const auto description = parseJsonLenient(json);
  if (!description || !description->is_object()) return showAlertViewOnGetShareInforFaild();
  const std::weak_ptr<RootTabbarViewController> weak = self();
  // The description is copied into the task, since the parsed value is gone when the delay ends.
  RunLoop::main().performAfter(kStoreBookDelay, [weak, description = *description] {
    if (auto root = weak.lock()) root->showSharedShuChengBook(description);
  });
}

// --- the item requests and their answers -------------------------------------------------------

void RootTabbarViewController::requestShareInfor(const std::string& address,
                                                 std::function<void(const Json& object)> answer) {
  HttpRequest request(address);
  request.setTimeout(kShareRequestTimeout);
  const std::weak_ptr<RootTabbarViewController> weak = self();
  // The answer handler is moved into the callback and runs only if the root still exists and the
  // body is a JSON object, so it can read members straight away.
  HttpClient::shared().sendAsync(std::move(request), [weak, answer = std::move(answer)](HttpResponse response) {
    auto root = weak.lock();
    if (!root) return;
    // Comes before the outcome is judged, so neither the alert nor the new screen is left with the
    // loading hint over it.
    root->dismissMessageView();
    // A transport failure, a status other than 200 (204 included), an empty body and unparsable
    // text all become nullopt and share one alert.
    const auto object = response.failed() || response.statusCode != 200 || response.body.empty()
                            ? std::nullopt
                            : parseJsonLenient(response.bodyText());
    if (!object || !object->is_object()) return root->showAlertViewOnGetShareInforFaild();
    answer(*object);
  });
}

void RootTabbarViewController::didFinishBookNetRequest(const Json& object, int64_t languageType) {
  const auto book = QMBookInfoParser::parserBookInfoInDict(object, QMBookInfoParser::kSearchDetail);
  if (!book) return showAlertViewOnGetShareInforFaild();
  customPushStyleShowViewController(ContentScreens::bookDetail(*book, languageType, 3), true);
}

void RootTabbarViewController::didFinishJourNetRequest(const Json& object, int64_t languageType) {
  namespace d = root_share_links_detail;
  const Json* entries = DictionaryValues::member(object, "maginfo");
  // Only the first entry is shown, and the test for an empty array must stay ahead of the front()
  // below. The reading addresses and firsturl come from the outer object, not from the entry.
  if (!entries || !entries->is_array() || entries->empty()) return showAlertViewOnGetShareInforFaild();
  const Json& entry = entries->front();
  journal_info journal;
  journal.m_journal_name = d::text(entry, "knam");
  journal.m_title_name = d::text(entry, "title");
  journal.m_author = d::text(entry, "author");
  journal.m_year = d::text(entry, "year");
  journal.m_issue = d::text(entry, "qihao");
  journal.m_pages = d::text(entry, "pages");
  journal.m_keyWords = d::text(entry, "keyword");
  journal.m_introduce = d::text(entry, "introduce");
  journal.m_artical_id = d::text(entry, "rzid");
  journal.m_journal_id = d::text(entry, "id");
  journal.m_remote_cover_url = d::text(entry, "coverurl");
  journal.m_datail_url = d::text(entry, "interfdetailurl");
  journal.m_hasDeliverurl = d::flag(entry, "hasfirst");
  journal.m_firsturl = d::text(object, "firsturl");
  // The two languages differ in preference: if the answer has both pictureurl and pdfurl, type 1
  // takes the pdfurl and type 0 the pictureurl; txturl is the last resort in both.
  if (languageType == 1) journal.m_read_url = d::firstAddress(object, {"pdfurl", "pictureurl", "txturl"});
  if (languageType == 0) journal.m_read_url = d::firstAddress(object, {"pictureurl", "pdfurl", "txturl"});
  customPushStyleShowViewController(ContentScreens::journalDetail(journal, languageType, false), true);
}

void RootTabbarViewController::didFinishNpNetRequest(const Json& object) {
  namespace d = root_share_links_detail;
  newspaper_info paper;
  paper.m_newspaper_name = d::text(object, "from");
  paper.m_newspaper_id = d::text(object, "npid");
  paper.m_title = d::text(object, "title");
  paper.m_artical_id = d::text(object, "rzid");
  paper.m_author = d::text(object, "author");
  paper.m_date = d::text(object, "date");
  paper.m_datail_url = d::text(object, "interfdetailurl");
  paper.m_read_url = d::text(object, "readerurl");
  paper.m_firsturl = d::text(object, "firsturl");
  paper.m_hasDeliverurl = d::flag(object, "hasfirst");
  auto browser = ContentScreens::newspaperBrowser(paper);
  browser->view()->setFrame(CGRectMake(0, 0, view()->bounds().size.width, view()->bounds().size.height));
  customPushStyleShowViewController(browser, true);
}

void RootTabbarViewController::didFinishRssNewsNetRequest(const Json& object, bool newspaperApp) {
  namespace d = root_share_links_detail;
  const Json* msg = DictionaryValues::member(object, "msg");
  // An answer without "result" reads as 0 and fails here, like one whose msg is missing or is not
  // an object; past this line *msg can be dereferenced.
  if (d::integer(object, "result") != 1 || !msg || !msg->is_object()) return showAlertViewOnGetShareInforFaild();
  rssNewsInfo news;
  news.newsTitle = d::text(*msg, "title");
  news.newsCover = d::text(*msg, "iphcover");
  news.newsLink = d::text(*msg, "infoUrl");
  news.newsPubDate = d::text(*msg, "pubDate");
  news.interfaceFlag = 0;
  news.type = 0;
  news.originateFrom = shareOriginateFrom_;
  if (newspaperApp) {
    news.newsAbastract = "　　" + Strings::trimWhitespaceAndNewlines(d::text(*msg, "description"));
    // The two services name their ids differently. For the newspaper app "id" is kept as text and
    // the number in "newsid" becomes siteID; for a plain item "id" is read as a number and
    // "chnlUuid" becomes siteID. A missing number is stored as "0", not as empty text.
    news.newsID = d::text(*msg, "id");
    news.siteID = std::to_string(d::integer(*msg, "newsid"));
    news.siteType = 1;
  } else {
    news.newsAbastract = d::text(*msg, "description");
    news.newsID = std::to_string(d::integer(*msg, "id"));
    news.siteID = d::text(*msg, "chnlUuid");
    news.newsOwner = d::text(*msg, "author");
    news.siteType = 0;
  }
  const bool subscribed = rssSqlite().rssExist(news.siteID, rssSqlite::kSourceTable, "siteUUID");
  customPushStyleShowViewController(ContentScreens::newsDetail(news, subscribed), true);
}

void RootTabbarViewController::showSharedShuChengBook(const Json& description) {
  namespace d = root_share_links_detail;
  book_info book;
  book.m_book_name = d::text(description, "bookName");
  book.m_author = d::text(description, "author");
  book.m_remote_cover_url = d::text(description, "coverUrl");
  book.m_remote_book_url = d::text(description, "bookPath");
  book.m_publish_date = d::text(description, "publishDate");
  book.m_n_pages = static_cast<int32_t>(d::integer(description, "pageNumber"));
  book.m_introduce = d::text(description, "summary");
  book.m_isbn = d::text(description, "isbn");
  book.m_fvid = d::text(description, "fvid");
  customPushStyleShowViewController(ContentScreens::storeBookDetail(book, std::nullopt), true);
}

void RootTabbarViewController::showFailureAlert(const std::string& message) {
  // No delegate is given, so closing this alert calls nothing back here. shareAlert_ keeps the
  // alert owned while it shows, and a later alert takes its place.
  shareAlert_ = UIAlertView::create("", message, {}, std::string("确定"));
  shareAlert_->show();
}

void RootTabbarViewController::showAlertViewOnGetShareInforFaild() { showFailureAlert(kShareInforFailedText); }

// --- kiosk books ----------------------------------------------------------------------------

void RootTabbarViewController::downloadDuDaBook(const std::string& address) {
  showMessage(kLoadingText);
  // Each lookup has a flag of its own. If book B is asked for while A is still looked up, A's flag
  // turns true and its answer is dropped, while B's new flag stays false; one shared flag could
  // not tell them apart.
  if (dudaLookupCancelled_) dudaLookupCancelled_->store(true);
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  dudaLookupCancelled_ = cancelled;
  const std::weak_ptr<RootTabbarViewController> weak = self();
  // Copied here, before the work leaves this thread, so a later setDudaBookLookup does not touch a
  // lookup under way.
  DudaBookLookup lookup = root_share_links_detail::dudaBookLookup();
  // The first function may block on the global queue and touches no member of the root; the second
  // handles the result. With no lookup installed the result is empty, which leads to the not-found
  // text.
  MainQueueReply::run(
      DispatchQueue::global(), [address, lookup] { return lookup ? lookup(address) : DudaBookResult{}; },
      [weak, cancelled](DudaBookResult result) {
        auto root = weak.lock();
        // The flag is read when the answer is handled: cancelling does not stop the lookup, it
        // only drops what it brings.
        if (!root || cancelled->load()) return;
        if (result.book) {
          root->putBookToGlobalShelf(result.book);
        } else {
          root->getBookInfoFailedWithMessage(result.message);
        }
      });
}

void RootTabbarViewController::getBookInfoFailedWithMessage(const std::string& text) {
  dismissMessageView();
  showFailureAlert(text.empty() ? kKioskBookNotFoundText : text);
}

void RootTabbarViewController::putBookToGlobalShelf(const std::shared_ptr<book_info>& book) {
  dismissMessageView();
  const std::string query = std::string("SELECT fvid FROM ") + fvBookSQLite::kLocalBookTable + " WHERE fvid = ?";
  // The fvid goes in as a bound value, not as part of the SQL text. A book already in the local
  // table ends here, and no download notification is posted for it.
  if (fvBookSQLite().exist_in_sql(query, {book->m_fvid})) {
    return showFailureAlert(stringWithFormat(kBookOnShelfFormat, book->m_book_name));
  }
  NSNotificationCenter::defaultCenter().postNotificationName(ReadingRecordSync::kDownloadBook, book.get());
  shareAlert_ = UIAlertView::create("", kBookPutOnShelfText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                    std::string("知道了"), {"继续扫描"});
  shareAlert_->setTag(kPutOnShelfAlertTag);
  shareAlert_->show();
}

void RootTabbarViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // The tag picks out the put-on-shelf alert, the one created with the root as its delegate; index
  // 1 is "继续扫描", since the cancel button comes first as 0.
  if (alert.tag() == kPutOnShelfAlertTag && buttonIndex == 1) scanButtonPressed();
}

void RootTabbarViewController::scanButtonPressed() {
  // The scanner answers its delegate, the root, by name (the book store's screen).
  auto scanner = ScreenMakers::make(ContentScreens::kBookScan, Json{{"delegate", "RootTabbarViewController"}});
  customPresentStyleShowViewController(UINavigationViewController::withRootViewController(scanner), true);
}

// --- WeChat ---------------------------------------------------------------------------------

void RootTabbarViewController::onReq(const BaseReq& request) {
  if (const auto* show = dynamic_cast<const ShowMessageFromWXReq*>(&request)) {
    // The message may be absent and its media object may be of another kind; object is then null
    // and the request is ignored.
    const auto* object = show->message ? dynamic_cast<const WXAppExtendObject*>(show->message->mediaObject.get()) : nullptr;
    if (object) onOpenShareMediaByProtocolWithURLString(object->extInfo);
  } else if (dynamic_cast<const GetMessageFromWXReq*>(&request)) {
    Log::info("微信请求App提供内容");
  } else if (dynamic_cast<const LaunchFromWXReq*>(&request)) {
    Log::info("这是从微信启动的消息");
  }
}

void RootTabbarViewController::onResp(const BaseResp& response) {
  // Only a sent message with code 0 gets the hint; a cancelled or failed share and other kinds of
  // response pass silently.
  if (dynamic_cast<const SendMessageToWXResp*>(&response) && response.errCode == 0) {
    showAndDismissMessage(kShareSucceededText);
  }
}

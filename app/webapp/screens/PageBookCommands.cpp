/*
 * Turns the JSON a web page sends into book, video and document screens, or into a reply posted
 * back to that page. Each command locks the weakly held host first and does nothing once the host
 * is gone. Book, reading and document commands share two steps: `bookIdOf` settles the id and
 * `bookTypeOf` the type. Online reading and projector files then go to a shared opener with this
 * object as its delegate, so their screens appear later, from the delegate methods at the end of
 * each path.
 */
#include "app/webapp/screens/PageBookCommands.h"

#include <algorithm>
#include <cctype>

#include "app/pagebook/data/records/PageBookItem.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/SqliteSession.h"
#include "app/pagebook/screens/entry/UIPreviewViewController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/projector/screens/ProjectorMirroring.h"
#include "app/projector/data/records/ProjectorScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/data/WebAppPageRequests.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIAlertView.h"

namespace page_book_detail {

// Each byte is taken as unsigned char because std::tolower is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "http://" within the first ten characters becomes "book://".
std::string bookAddress(const std::string& url) {
  const size_t window = std::min<size_t>(url.size(), 10);
  const size_t at = lowered(url.substr(0, window)).find("http://");
  if (at == std::string::npos) return url;
  return url.substr(0, at) + "book://" + url.substr(at + 7);
}

// One row of the type table: the word looked for, the book type it stands for, and whether the
// address is to be rewritten by `bookAddress`.
struct TypeWord {
  const char* word;
  int32_t type;
  bool bookLink;
};

// Order matters because the first word contained in the type wins. A longer word must stand before
// any shorter one it contains: with "doc" ahead of "docx", a "docx" file would be taken for a
// "doc", and "pdzx/path" has to come before both "pdzx" and "pdz".
constexpr TypeWord kTypeWords[] = {
    {"pdf", book_info::kTypePdf, false},       {"epub", book_info::kTypeEpub, false},
    {"pdzx/path", book_info::kTypePdzx, true}, {"pdzx", book_info::kTypePdzx, false},
    {"pdz/path", book_info::kTypeListedPdz, true}, {"pdz", book_info::kTypeListedPdz, false},
    {"txt", book_info::kTypeTxt, false},       {"docx", book_info::kTypeDocx, false},
    {"doc", book_info::kTypeDoc, false},       {"pptx", book_info::kTypePptx, false},
    {"ppt", book_info::kTypePpt, false},       {"xlsx", book_info::kTypeXlsx, false},
    {"xls", book_info::kTypeXls, false},
};
// Index of the "txt" row. It has to be raised or lowered whenever a row above "txt" is added or
// removed, or the projector's search starts at the wrong word.
constexpr size_t kFirstTextWord = 6;  // "txt"

void alertWithMessage(const std::string& message) {
  UIAlertView::create("", message, {}, std::string(PageBookCommands::kOkTitle))->show();
}

}  // namespace page_book_detail

namespace pbd = page_book_detail;

// The object must be owned by a shared pointer, since `shared_from_this` supplies the delegates.
// The private Passkey lets make_shared reach the public constructor while keeping other code from
// calling it directly.
std::shared_ptr<PageBookCommands> PageBookCommands::create(std::weak_ptr<WebAppViewController> host) {
  return std::make_shared<PageBookCommands>(Passkey{}, std::move(host));
}

PageBookCommands::PageBookCommands(Passkey, std::weak_ptr<WebAppViewController> host) : host_(std::move(host)) {}

// --- shared rules ---

std::optional<PageBookCommands::TypedAddress> PageBookCommands::bookTypeOf(const std::string& type,
                                                                          const std::string& url, bool fromText) {
  const std::string lower = pbd::lowered(type);
  // The word may stand anywhere in the type, so ".PPTX" is lowered to ".pptx" and stops at the
  // "pptx" row before "ppt" is tried. With `fromText` the rows before "txt" are skipped and "pdf"
  // finds nothing.
  for (size_t i = fromText ? pbd::kFirstTextWord : 0; i < std::size(pbd::kTypeWords); ++i) {
    const auto& row = pbd::kTypeWords[i];
    if (lower.find(row.word) == std::string::npos) continue;
    return TypedAddress{row.type, row.bookLink ? pbd::bookAddress(url) : url};
  }
  return std::nullopt;
}

std::optional<std::string> PageBookCommands::bookIdOf(const Json& userInfo, const std::string& url) {
  // Hashing the address gives the same id for the same address each time, so a book sent without
  // an id is still recognised on the shelf later. A given id is used only if it passes as a path
  // component, because it becomes part of folder and file names.
  const std::string given = DictionaryValues::text(userInfo, "uniqueID");
  if (given.empty()) return Md5::hex(url);
  return SafePath::component(given);
}

int PageBookCommands::bookExist(const std::string& fvid) {
  fvBookSQLite store;
  SqliteSession session(store);
  // A store that does not open gives the same 0 as a book without a status, so callers cannot tell
  // the two apart.
  if (!session) return 0;
  const auto status = store.GetBookStatus(fvid);
  if (!status) return 0;
  return *status == "1" ? 1 : 2;
}

std::optional<std::string> PageBookCommands::getFilePathByFVID(const std::string& fvid, const std::string& extension) {
  // The page's "type" ends the file's name: the whole name must be one component.
  if (!SafePath::component(fvid) || !SafePath::component(fvid + extension)) return std::nullopt;
  // The id names both the folder and the file: id "ab12" with ".pdf" ends in
  // "/onlinecache_ab12/ab12.pdf". The extension is appended as it comes, with no dot added, and
  // nothing here checks that the file exists.
  return BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/onlinecache_" + fvid + "/" + fvid + extension;
}

Json PageBookCommands::getBookDictWithBookInfor(const book_info& book) {
  // Values go out as text for the usage log. A page count below 1 means it is not known and
  // becomes an empty string rather than "0".
  return Json{{"title", book.m_book_name},
              {"author", book.m_author},
              {"fvid", book.m_fvid},
              {"totalPage", book.m_n_pages >= 1 ? std::to_string(book.m_n_pages) : std::string()},
              {"publisher", book.m_publisher},
              {"publishdate", book.m_publish_date},
              {"introduce", book.m_introduce},
              {"cover", book.m_remote_cover_url}};
}

// --- CLIENT_BOOKS_ON_SHELF ---

void PageBookCommands::enumAllLocalBookFVID() {
  auto host = host_.lock();
  if (!host) return;
  fvBookSQLite store;
  std::optional<std::vector<std::string>> ids;
  // The session lives only for this statement, so it has ended before the page is answered. A
  // store that fails to open leaves `ids` unset, and the page then gets the same null reply as for
  // an empty shelf.
  if (SqliteSession session(store); session) ids = store.EnumLocalBookFVID();
  if (ids && !ids->empty()) host->postToPage(WebAppCommandTable::kBooksOnShelf, Json{{"ids", *ids}});
  else host->postToPage(WebAppCommandTable::kBooksOnShelf, Json());
}

// --- CLIENT_DOWNLOAD_BOOK ---

void PageBookCommands::downloadBookWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  const PageBookItem item = PageBookItem::fromJson(userInfo);
  const std::string& name = item.bookName;
  const std::string& url = item.remoteUrl;
  const std::string& type = item.type;
  // Malformed or incomplete requests end silently. An address needs at least 6 characters to be
  // accepted.
  if (!item.faults.empty() || name.empty() || url.size() < 6 || type.empty()) return;
  const auto fvid = bookIdOf(userInfo, url);
  if (!fvid) return;
  // Any state but 0 stops here, so a book that is on the shelf but not yet downloaded is not
  // queued a second time. This comes before the type check: a book already there gets the shelf
  // alert even if its type is unknown.
  if (bookExist(*fvid) != 0) {
    std::string tip = item.tipMessage;
    if (tip.empty()) {
      // The default text holds a line break meant for the two-button alert in
      // `putBookToGlobalShelf`; here it is shown as one line.
      tip = kOnShelfText;
      tip.erase(std::remove(tip.begin(), tip.end(), '\n'), tip.end());
    }
    pbd::alertWithMessage(tip);
    return;
  }
  const auto typed = bookTypeOf(type, url);
  if (!typed) {
    host->displayMessageAtBottom(kUnsupportedText);
    return;
  }
  auto book = std::make_shared<book_info>();
  book->m_fvid = *fvid;
  book->m_n_bookType = typed->type;
  book->m_remote_book_url = typed->url;
  book->m_remote_cover_url = item.coverUrl;
  book->m_book_name = name;
  // The facility id is text while the book keeps a number, so it is wrapped as JSON to go through
  // the common integer conversion.
  book->m_unitid = JsonValues::integer(Json(OpacUserConfigInfo::getFacilityIDString()));
  book->m_n_bookSource = kPageBookSource;
  putBookToGlobalShelf(book);
}

void PageBookCommands::putBookToGlobalShelf(const std::shared_ptr<book_info>& book) {
  auto host = host_.lock();
  // The notification goes out whether or not the host still exists; only the alert depends on the
  // host. It carries a raw pointer, which the caller's shared pointer keeps valid during this
  // call.
  NSNotificationCenter::defaultCenter().postNotificationName(kDownloadBookNotification, book.get());
  if (!host) return;
  // The host is the delegate, so the choice between going to the shelf and closing is handled
  // there, and the tag marks which alert was answered. Both choices are ordinary buttons; there is
  // no cancel button.
  auto alert = UIAlertView::create("", kOnShelfText, std::static_pointer_cast<UIAlertViewDelegate>(host),
                                   std::nullopt, {kToShelfTitle, kKnownTitle});
  alert->setTag(WebAppViewController::kShelfAlertTag);
  alert->show();
}

// --- CLIENT_READ_BOOK ---

void PageBookCommands::readBookWithUserInfo(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  const PageBookItem item = PageBookItem::fromJson(userInfo);
  if (!item.faults.empty()) return;
  const std::string& url = item.remoteUrl;
  const auto fvid = bookIdOf(userInfo, url);
  if (!fvid) return;
  // Unlike a download, reading goes on when the type is not recognised: the book then has type 0
  // and keeps the page's address unchanged.
  const auto typed = bookTypeOf(item.type, url);
  auto book = std::make_shared<book_info>();
  book->m_fvid = *fvid;
  book->m_n_bookType = typed ? typed->type : 0;
  book->m_remote_book_url = typed ? typed->url : url;
  book->m_remote_cover_url = item.coverUrl;
  book->m_book_name = item.bookName;
  book->m_n_bookSource = kPageBookSource;
  book->m_n_status = -1;
  Json usage = getBookDictWithBookInfor(*book);
  // Only the usage record gets this value; the book itself keeps `kPageBookSource`.
  usage["bookSource"] = "2";
  host->logEventWithFunName("readbookonline", "在线阅读图书", usage);
  auto& reader = CommonReaderController::sharedController();
  // The controller is shared, so the delegate is set anew before each opening; otherwise the
  // finished reader would be reported to whoever used it last.
  reader.setDelegate(std::static_pointer_cast<CommonReaderControllerDelegate>(shared_from_this()));
  reader.openRemoteResource(book->m_book_name, book->m_n_bookType, book->m_fvid, book->m_remote_book_url, false,
                            BaseUserConfigInfo::getUserUID(), BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0));
}

void PageBookCommands::showReader(const std::shared_ptr<UIViewController>& reader) {
  auto host = host_.lock();
  if (!host || !reader) return;
  // A preview screen is presented over the host, while any other reader is pushed onto its
  // navigation stack.
  if (dynamic_cast<UIPreviewViewController*>(reader.get())) host->presentViewController(reader, true);
  else host->customPushStyleShowViewController(reader, true);
}

void PageBookCommands::commonReaderControllerDidPrepparedReaderViewController(
    const std::shared_ptr<UIViewController>& reader) {
  showReader(reader);
}

void PageBookCommands::commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(
    const std::string& message) {
  pbd::alertWithMessage(message);
}

// --- CLIENT_OPEN_BOOK_DETAIL ---

void PageBookCommands::showBookDetailViewWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  std::string id = DictionaryValues::text(userInfo, "bookuid");
  if (id.empty()) id = DictionaryValues::text(userInfo, "rzNumber");
  // An id is required for every source, even for 2, where it is not used further because the fetch
  // goes by "interfdetailurl" alone.
  if (id.empty()) {
    host->displayMessageAtBottom(kDetailFailedText);
    return;
  }
  switch (DictionaryValues::integer(userInfo, "source")) {
    case 1:
    case 6:
    case 7:
    case 8:
    case 10: {
      BookDetailRequest request;
      request.bookRzid = id;
      request.canPopToBookShelf = false;
      host->customPushStyleShowViewController(ScreenMakers::make(request), true);
      break;
    }
    case 2:
      fetchBookDetail(DictionaryValues::text(userInfo, "interfdetailurl"));
      break;
    default:
      break;
  }
}

void PageBookCommands::fetchBookDetail(const std::string& url) {
  auto host = host_.lock();
  if (!host) return;
  host->showMessage(kLoadingText);
  // 1 when the address names the foreign detail page, compared without regard to case, else 0. An
  // address containing "fbookdetailbyjson.jsp" therefore gives 1.
  const int64_t languageType =
      Strings::asciiLowercase(url).find(Strings::asciiLowercase(kForeignDetailPage)) != std::string::npos ? 1 : 0;
  // The reply holds the host weakly, so a pending request does not keep a closed screen alive and
  // a late answer is dropped.
  std::weak_ptr<WebAppViewController> weak = host;
  host->addRequest(WebAppPageRequests::fetchBookDetail(url, [weak, languageType](std::shared_ptr<book_info> book) {
    auto host = weak.lock();
    if (!host) return;
    if (!book) {
      host->displayMessageAtBottom(kDetailFailedText);
      return;
    }
    // The loading message is taken down without animation before the detail screen is pushed over
    // it.
    host->dismissMessageWithNoAnimate();
    BookInfoDetailRequest detail;
    detail.bookInfo = book;
    detail.type = 3;  // opened from a page, as a shared link's book is
    detail.languageType = languageType;
    host->customPushStyleShowViewController(ScreenMakers::make(detail), true);
  }));
}

// --- CLIENT_VIDEO_PLAYER ---

void PageBookCommands::openVideoOnlineWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  Json arguments{{"canDownload", DictionaryValues::integer(userInfo, "candownload") != 0}};
  const Json* list = DictionaryValues::member(userInfo, "videolist");
  // A "videolist" array takes precedence over "videoItemUrl", even when it is empty. With neither,
  // the player receives "canDownload" alone.
  if (list && list->is_array()) {
    Json videos = Json::array();
    for (const Json& entry : *list) {
      if (!entry.is_object()) continue;
      // The m3u8 address is preferred. An mp4 address used in its place travels in the same
      // "m_m3u8_url" field. Title and series id come from the outer object and repeat on each
      // video.
      std::string address = DictionaryValues::text(entry, "videopathm3u8");
      if (address.empty()) address = DictionaryValues::text(entry, "videopathmp4");
      videos.push_back(Json{{"m_series_name", DictionaryValues::text(userInfo, "title")},
                            {"m_series_id", DictionaryValues::text(userInfo, "seriesid")},
                            {"m_video_name", DictionaryValues::text(entry, "title")},
                            {"m_video_id", DictionaryValues::text(entry, "videoid")},
                            {"m_m3u8_url", address}});
    }
    arguments["videoListData"] = videos;
    arguments["hasGetVideoListAlready"] = true;
    arguments["videoSource"] = 4;
  } else if (!DictionaryValues::text(userInfo, "videoItemUrl").empty()) {
    // For a single item the whole request goes along as text in "jsonContent", and the player is
    // told that the list has not been obtained yet.
    arguments["videoInfo"] = Json{{"seriesName", DictionaryValues::text(userInfo, "title")},
                                  {"seriesid", DictionaryValues::text(userInfo, "seriesid")},
                                  {"jsonContent", jsonCompact(userInfo)},
                                  {"cateName", "网页视频"},
                                  {"cateIdStr", "100000016"}};
    arguments["hasGetVideoListAlready"] = false;
  }
  host->presentViewController(ScreenMakers::make(MoviePlayerRequest::fromJson(arguments)), true);
}

// --- CLIENT_PROJECTOR_FILE ---

void PageBookCommands::projectorPPT(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  const std::string file = DictionaryValues::text(userInfo, "file");
  const auto fvid = bookIdOf(userInfo, file);
  if (!fvid) return;
  // The search starts at "txt", so "pptx" gets its own type while "pdf" finds no row and is opened
  // as type 0. The address needs no rewriting, as no row from "txt" on asks for it.
  const auto typed = bookTypeOf(DictionaryValues::text(userInfo, "type"), file, true);
  auto& opener = CommonOfficeController::sharedController();
  // Set before opening, because the result comes back through the `CommonOfficeController` methods
  // below: a screen to push, an error to show, or a finished download to project.
  opener.setDelegate(std::static_pointer_cast<CommonOfficeControllerDelegate>(shared_from_this()));
  opener.openRemoteResource(DictionaryValues::text(userInfo, "name"), typed ? typed->type : 0, *fvid, file, false,
                            BaseUserConfigInfo::getUserUID(), BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0));
}

void PageBookCommands::CommonOfficeControllerDidPrepparedReaderViewController(
    const std::shared_ptr<UIViewController>& reader) {
  auto host = host_.lock();
  if (host && reader) host->customPushStyleShowViewController(reader, true);
}

void PageBookCommands::CommonOfficeControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(
    const std::string& message) {
  pbd::alertWithMessage(message);
}

void PageBookCommands::CommonOfficeControllerDidFinishedDownloadResource(const Json& resource) {
  auto host = host_.lock();
  if (!host) return;
  // The path is rebuilt from the id and type reported by the opener, so it must follow the same
  // folder rule the opener saved by. An id or type that does not form one path component ends the
  // projection here.
  const auto path = getFilePathByFVID(DictionaryValues::text(resource, "resourceUID"), DictionaryValues::text(resource, "type"));
  if (!path) return;
  // An active mirroring ends first, as "CLIENT_STOP_PROJECTOR" ends it.
  if (const auto mirroring = ProjectorMirroring::shared()) mirroring->stopMirroring();
  host->presentViewController(ScreenMakers::make(ProjectorPPTRequest{*path}), true);
}

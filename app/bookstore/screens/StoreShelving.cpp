/*
 * Puts a listed store book on the shelf by posting notifications: putOnShelf reports the reading
 * record, settles the book's type, copies the book into a fresh shelf record and posts that for
 * download. The confirmation box and the move to the shelf are separate calls, left to the screen.
 */
#include "app/bookstore/screens/StoreShelving.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr const char* kRecBookInfoToServer = "RecBookInfoToServer";

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

// The text after the last dot decides, in any ASCII case: "a.b.EPUB" gives 4, while "a.epub?x=1"
// gives -1 because the extension is then "epub?x=1".
int32_t StoreShelving::bookTypeOfAddress(const std::string& address) {
  const size_t dot = address.rfind('.');
  if (dot == std::string::npos) return -1;
  const std::string extension = lowerAscii(address.substr(dot + 1));
  if (extension == "pdzx") return 6;
  if (extension == "epub") return 4;
  if (extension == "pdf") return 10;
  return -1;
}

int32_t StoreShelving::bookTypeOf(const book_info& book) {
  // -1 stands for "not known" here, so a type the book already has wins over its address.
  return book.m_n_bookType == -1 ? bookTypeOfAddress(book.m_remote_book_url) : book.m_n_bookType;
}

void StoreShelving::postReadingRecord(const book_info& book) {
  // A record needs both content and key, and books of source 1 are not reported. The user checks
  // below also end quietly, so the caller never learns whether anything was posted.
  if (book.m_n_bookSource == 1 || book.m_jsonContent.empty() || book.m_rzid.empty()) return;
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  if (uid.empty()) return;
  const Json records = Json::array({Json{{"uid", uid},
                                         {"op", "1"},
                                         {"key", book.m_rzid},
                                         {"src", std::to_string(book.m_n_bookSource)},
                                         {"content", book.m_jsonContent}}});
  NSNotificationCenter::defaultCenter().postNotificationName(kRecBookInfoToServer, nullptr, records);
}

std::shared_ptr<book_info> StoreShelving::shelfRecordOf(const book_info& book, int32_t type) {
  auto record = std::make_shared<book_info>();
  record->m_n_bookType = type;
  record->m_remote_cover_url = book.m_remote_cover_url;
  record->m_author = book.m_author;
  record->m_publish_date = book.m_publish_date;
  record->m_book_name = book.m_book_name;
  record->m_n_bookSource = book.m_n_bookSource;
  record->m_rzid = book.m_rzid;
  // Without an id of its own, the book is given the hash of its address, so the same address
  // yields the same id each time.
  record->m_fvid = book.m_fvid.empty() ? Md5::hex(book.m_remote_book_url) : book.m_fvid;
  record->m_remote_book_url = book.m_remote_book_url;
  record->m_n_status = -1;
  return record;
}

void StoreShelving::postDownload(const book_info& shelfRecord) {
  // Only the address of the record is passed. NSNotificationCenter runs observers before the post
  // returns, so the record must live until then; an observer that needs it longer has to copy it.
  NSNotificationCenter::defaultCenter().postNotificationName(ShelfNotifications::kDownloadBook, &shelfRecord);
}

// The reading record goes out before the type is known, so it is posted even for a book that then
// returns false. The listed book changes only on success, to status 2, while the shelf record
// keeps its own -1.
bool StoreShelving::putOnShelf(book_info& listed) {
  postReadingRecord(listed);
  const int32_t type = bookTypeOf(listed);
  if (type == -1) return false;
  const auto record = shelfRecordOf(listed, type);
  listed.m_n_status = 2;
  postDownload(*record);
  return true;
}

std::shared_ptr<UIAlertView> StoreShelving::showOnShelfBox(std::weak_ptr<UIAlertViewDelegate> delegate,
                                                           bool toShelf) {
  auto box = toShelf ? UIAlertView::create("", kOnShelfMessage, std::move(delegate), std::string(kToShelfTitle),
                                           {kGotItTitle})
                     : UIAlertView::create("", kOnShelfMessage, std::move(delegate), std::string(kGotItTitle));
  box->show();
  return box;
}

void StoreShelving::goToShelf(UIViewController& screen) {
  // The shelf is one screen for the process: the one the makers give.
  if (UINavigationController* navigation = screen.navigationController())
    ScreenMakers::bringToTop(*navigation, ScreenMakers::make(BookShelfRequest{}));
}

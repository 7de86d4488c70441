/*
 * Stores books, journal articles, newspaper articles and news items as favourites in one table by
 * first turning each into an rssNewsInfo. The add methods all end in addToFavorite, which works as
 * a switch: an item already stored for the user is removed, another is inserted, and the delegate
 * hears of it after the database has changed. The opposite conversions rebuild the original kinds
 * from a stored item. Each of them trusts the caller to have chosen the right kind, as none looks
 * at the item's type.
 */
#include "app/news/data/FavoriteController.h"

#include <cstdlib>

#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/SqlText.h"
#include "app/resource/data/store/rssFavoriteSqilite.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"

namespace {

// Favourite kinds and their site types.
constexpr int64_t kFavoriteBookType = 1;
constexpr int64_t kFavoriteJournalType = 2;
constexpr int64_t kFavoriteNewspaperType = 3;
// Each site type is its kind plus 5, as in 2 and 7 for journals; both numbers are saved with the
// row, so changing them would no longer match rows already stored.
constexpr int64_t kFavoriteBookSite = 6;
constexpr int64_t kFavoriteJournalSite = 7;
constexpr int64_t kFavoriteNewspaperSite = 8;

}  // namespace

// The owner key of the favourites: the uid, or the user name while the uid is empty. Looking up,
// deleting and inserting must all use this same key, or a stored item isn't found again.
std::string FavoriteController::currentUserUid() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

std::shared_ptr<rssNewsInfo> FavoriteController::covertBookTypeToNewsInfo(const book_info* book,
                                                                         const std::string& bookDetailUrl,
                                                                         int64_t lauguage) {
  if (!book) return nullptr;
  auto item = std::make_shared<rssNewsInfo>();
  item->newsID = book->m_rzid;
  item->newsTitle = book->m_book_name;
  item->newsCover = book->m_remote_cover_url;
  item->newsPubDate = book->m_publish_date;
  item->newsAbastract = book->m_introduce;
  item->author = book->m_author;
  item->detailUrl = bookDetailUrl;
  item->type = kFavoriteBookType;
  item->languageType = lauguage;
  item->isbn = book->m_isbn;
  // The shared record keeps pages as text, because journals can have a range there;
  // covertNewsInfoToBookType turns the text back into a number.
  item->pages = std::to_string(book->m_n_pages);
  item->siteType = kFavoriteBookSite;
  return item;
}

// Fills the shared fields with the journal's nearest equivalents: the period goes into the
// publication date and the ISSN into isbn. covertNewsInfoToJournal reads them back the same way,
// so the two must be changed together.
std::shared_ptr<rssNewsInfo> FavoriteController::covertJournalTypeToNewsInfo(const journal_info* journal,
                                                                            const std::string& bookDetailUrl,
                                                                            int64_t lauguage) {
  if (!journal) return nullptr;
  auto item = std::make_shared<rssNewsInfo>();
  item->newsID = journal->m_artical_id;
  item->newsTitle = journal->m_title_name;
  item->newsCover = journal->m_remote_cover_url;
  item->newsPubDate = journal->m_period;
  item->newsAbastract = journal->m_introduce;
  item->author = journal->m_author;
  item->detailUrl = bookDetailUrl;
  item->type = kFavoriteJournalType;
  item->languageType = lauguage;
  item->isbn = journal->m_issn;
  item->pages = journal->m_pages;
  item->originateFrom = journal->m_journal_name;
  item->keyWords = journal->m_keyWords;
  item->year = journal->m_year;
  item->issue = journal->m_issue;
  item->siteType = kFavoriteJournalSite;
  return item;
}

// Takes no language and stores 0 for it. Pages, key words, year and issue stay as a new
// rssNewsInfo has them, since they aren't set from a newspaper.
std::shared_ptr<rssNewsInfo> FavoriteController::covertNewsPaperTypeToNewsInfo(const newspaper_info* paper,
                                                                              const std::string& bookDetailUrl) {
  if (!paper) return nullptr;
  auto item = std::make_shared<rssNewsInfo>();
  item->newsID = paper->m_artical_id;
  item->newsTitle = paper->m_title;
  item->newsCover = paper->m_remote_cover_url;
  item->newsPubDate = paper->m_date;
  item->newsAbastract = paper->m_introduce;
  item->author = paper->m_author;
  item->detailUrl = bookDetailUrl;
  item->type = kFavoriteNewspaperType;
  item->languageType = 0;
  item->isbn = paper->m_issn;
  item->originateFrom = paper->m_newspaper_name;
  item->siteType = kFavoriteNewspaperSite;
  return item;
}

// The language isn't carried back, so a caller that needs it must take it from the item.
std::shared_ptr<book_info> FavoriteController::covertNewsInfoToBookType(const rssNewsInfo* item) {
  if (!item) return nullptr;
  auto book = std::make_shared<book_info>();
  book->m_rzid = item->newsID;
  book->m_book_name = item->newsTitle;
  book->m_remote_cover_url = item->newsCover;
  book->m_publish_date = item->newsPubDate;
  book->m_introduce = item->newsAbastract;
  book->m_author = item->author;
  book->m_isbn = item->isbn;
  // strtol reads the leading digits and doesn't throw: "312" gives 312, and an empty text gives 0.
  book->m_n_pages = static_cast<int32_t>(std::strtol(item->pages.c_str(), nullptr, 10));
  book->m_datail_url = item->detailUrl;
  return book;
}

std::shared_ptr<journal_info> FavoriteController::covertNewsInfoToJournal(const rssNewsInfo* item) {
  if (!item) return nullptr;
  auto journal = std::make_shared<journal_info>();
  journal->m_artical_id = item->newsID;
  journal->m_title_name = item->newsTitle;
  journal->m_remote_cover_url = item->newsCover;
  journal->m_period = item->newsPubDate;
  journal->m_introduce = item->newsAbastract;
  journal->m_author = item->author;
  journal->m_issn = item->isbn;
  // Stays text, so a range such as "12-15" comes back unchanged, where a number would keep only
  // the 12.
  journal->m_pages = item->pages;
  journal->m_journal_name = item->originateFrom;
  journal->m_keyWords = item->keyWords;
  journal->m_year = item->year;
  journal->m_issue = item->issue;
  journal->m_datail_url = item->detailUrl;
  return journal;
}

std::shared_ptr<newspaper_info> FavoriteController::covertNewsInfoToNewsPaper(const rssNewsInfo* item) {
  if (!item) return nullptr;
  auto paper = std::make_shared<newspaper_info>();
  paper->m_artical_id = item->newsID;
  paper->m_title = item->newsTitle;
  paper->m_remote_cover_url = item->newsCover;
  paper->m_date = item->newsPubDate;
  paper->m_introduce = item->newsAbastract;
  paper->m_author = item->author;
  paper->m_issn = item->isbn;
  paper->m_newspaper_name = item->originateFrom;
  // One stored address serves both fields, as the item has a single detailUrl for them.
  paper->m_remote_newspaper_url = item->detailUrl;
  paper->m_read_url = item->detailUrl;
  return paper;
}

// A null book makes the conversion return null, which ends as kFailed without opening the
// database. The journal and newspaper versions work alike.
int32_t FavoriteController::addBookToFavorite(const book_info* book, const std::string& bookDetailUrl,
                                              int64_t lauguage) {
  auto item = covertBookTypeToNewsInfo(book, bookDetailUrl, lauguage);
  return item ? addToFavorite(*item) : kFailed;
}

int32_t FavoriteController::addJournalToFavorite(const journal_info* journal, const std::string& journalDetailUrl,
                                                 int64_t lauguage) {
  auto item = covertJournalTypeToNewsInfo(journal, journalDetailUrl, lauguage);
  return item ? addToFavorite(*item) : kFailed;
}

int32_t FavoriteController::addNewsPaperToFavorite(const newspaper_info* paper, const std::string& newsPaperDetailUrl) {
  auto item = covertNewsPaperTypeToNewsInfo(paper, newsPaperDetailUrl);
  return item ? addToFavorite(*item) : kFailed;
}

// The item already has the stored form, so no conversion is needed and its own type and siteType
// are saved.
int32_t FavoriteController::addRssToFavorite(const rssNewsInfo* item) { return item ? addToFavorite(*item) : kFailed; }

// Asks by owner and id alone, without the kind, exactly as addToFavorite does before it decides.
bool FavoriteController::getFavoriteState(const rssNewsInfo& item) const {
  rssFavoriteSqilite store;
  return store.favoriteExists(currentUserUid(), item.newsID);
}

// Adds the item or, if the user already has it, takes it away: calling it twice gives kAdded and
// then kRemoved. Callers must read the result to know which of the two happened.
int32_t FavoriteController::addToFavorite(const rssNewsInfo& item) {
  rssFavoriteSqilite store;
  // The subscription database's file is made on the first favourite when nothing else made it.
  if (!store.createRssSqlite()) return kFailed;
  // Read once, so that the check, the deletion and the insertion work on the same owner even if
  // the user's data changes in between.
  const std::string owner = currentUserUid();
  if (store.favoriteExists(owner, item.newsID)) {
    if (!store.deleteFromFavorite(item.newsID, owner)) return kFailed;
    // Reached only after the deletion succeeded, so the delegate isn't told of a removal that
    // didn't take place.
    if (delegate_) delegate_->removeFromFavorite(item, false);
    return kRemoved;
  }
  // Needed before the insert, as the table may not exist yet. Its result isn't read here; the
  // insert's own outcome decides what is returned.
  store.createRssFavoriteTable();
  // Names 22 columns but takes 21 arguments, because favoriteOrder is written as a plain 0 in
  // ninth place. Values are bound and not joined into the text, so quotes in a title can't break
  // the statement; the table name can't be bound and is quoted instead.
  const std::string sql =
      "INSERT INTO " + SqlText::quotedIdentifier(store.rssFavoriteTableName()) +
      " (newsID, title, cover, pubDate, article, abstract, insertTime, owner, favoriteOrder, type, author, remoteUrl,"
      " lauguageType, ISBN, pages, originateFrom, keyWords, year, issue, interfaceFlag, newsLink, siteType)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  const std::string insertTime = DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd HH:mm:ss");
  // The order must follow the column list, leaving out favoriteOrder: owner is the eighth value
  // and item.type comes right after it. A new column needs its name, its question mark and its
  // value in the same position.
  const SqlArgs args = {textOrNull(item.newsID),        textOrNull(item.newsTitle),  textOrNull(item.newsCover),
                        textOrNull(item.newsPubDate),   item.newsFullText,           textOrNull(item.newsAbastract),
                        insertTime,                     owner,                       item.type,
                        textOrNull(item.author),        textOrNull(item.detailUrl),  item.languageType,
                        textOrNull(item.isbn),          textOrNull(item.pages),      textOrNull(item.originateFrom),
                        textOrNull(item.keyWords),      textOrNull(item.year),       textOrNull(item.issue),
                        item.interfaceFlag,             textOrNull(item.newsLink),   item.siteType};
  // An insert that didn't complete returns before the delegate is called, so its list doesn't show
  // an item that wasn't stored.
  if (!store.runOnce(sql, args).completed) return kFailed;
  if (delegate_) delegate_->addNewsToFavorite(item);
  return kAdded;
}

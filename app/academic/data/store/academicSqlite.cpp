/*
 * Stores two things in one SQLite file: the scanned books, and the search words of each user and
 * channel. Scan rows are written and read by position, through a column list and a list of book
 * members that must run in parallel; reading them fills arrayData. The search-word methods check
 * the channel and the user before they touch the table.
 */
#include "app/academic/data/store/academicSqlite.h"

#include <cstdlib>

#include "app/foundation/SearchWordList.h"
#include "app/foundation/SqliteSession.h"
#include "app/pagebook/data/records/book_info.h"

namespace {

// Tells SearchWordList which table and columns to use; the names must match those in
// createSearchRecordTable.
constexpr SearchWordList::Table kAcademicSearchRecords{"search_record", "user_uuid", "channel_type", "search_content"};

// Serves both the INSERT and the SELECT. The order must be that of scanTextFields, and the INSERT
// needs one placeholder for each of the 20 names.
constexpr const char* kScanColumns =
    "title, author, isbn, rzid, pages, fvnum, publisher, publishdate, introduce, coverurl, commenturl, "
    "wenzhaiurl, downurl, epuburl, othergcurl, purchaseUrl, readurl, firsturl, gcurl, detailUrl";

// The text fields of a book, in the order of the scan-history columns from
// `author` on (`pages` is handled apart).
std::vector<std::string book_info::*> scanTextFields() {
  // The null entry holds the place of `pages`, which is a number in the book. Following it would
  // be undefined, so a loop must test for kPagesColumn first. The `firsturl` column is paired with
  // m_deliverurl.
  return {&book_info::m_book_name,        &book_info::m_book_auth,  &book_info::m_isbn,
          &book_info::m_rzid,             nullptr,                  &book_info::m_fvid,
          &book_info::m_publisher,        &book_info::m_publish_date, &book_info::m_introduce,
          &book_info::m_remote_cover_url, &book_info::m_commenturl, &book_info::m_wenzhaiurl,
          &book_info::m_downurl,          &book_info::m_epuburl,    &book_info::m_othergcurl,
          &book_info::m_purchaseUrl,      &book_info::m_readurl,    &book_info::m_deliverurl,
          &book_info::m_gcUrl,            &book_info::m_datail_url};
}

// Zero-based place of `pages` in kScanColumns: title 0, author 1, isbn 2, rzid 3, pages 4. It
// moves if a column is put in before it.
constexpr int kPagesColumn = 4;

}  // namespace

academicSqlite::academicSqlite() : academicSqlite(kFileName) {}

academicSqlite::academicSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

// Scan history.

bool academicSqlite::createTableScanHistoryList() {
  const bool created = exec_sql(
      "CREATE TABLE IF NOT EXISTS scanhistory(ID INTEGER PRIMARY KEY AUTOINCREMENT,title VARCHAR ,author VARCHAR , "
      "isbn VARCHAR ,rzid VARCHAR ,pages VARCHAR,fvnum VARCHAR ,publisher VARCHAR ,publishdate VARCHAR ,introduce "
      "VARCHAR ,coverurl VARCHAR ,commenturl VARCHAR ,wenzhaiurl VARCHAR ,downurl VARCHAR ,epuburl VARCHAR "
      ",othergcurl VARCHAR ,purchaseUrl VARCHAR ,readurl VARCHAR ,firsturl VARCHAR ,gcurl VARCHAR ,detailUrl "
      "VARCHAR)");
  // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a table without this column
  // gets it only here. The method's result reports the CREATE alone.
  addFieldToTable("scanhistory", "detailUrl", "VARCHAR");
  return created;
}

// A plain INSERT with no check for an earlier row: a book saved twice has two rows, and deleting
// by its rzid removes both.
bool academicSqlite::saveBookInforToScanHistoryList(const book_info& book) {
  SqlArgs args;
  const auto fields = scanTextFields();
  for (size_t column = 0; column < fields.size(); ++column) {
    if (column == kPagesColumn) {
      args.emplace_back(std::to_string(book.m_n_pages));
    } else {
      args.emplace_back(textOrNull(book.*fields[column]));
    }
  }
  return runOnce(std::string("INSERT INTO scanhistory(") + kScanColumns +
                     ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 args)
      .prepared;
}

bool academicSqlite::deleteBookInFromHistoryList(const book_info& book) {
  // The result is the statement's prepared flag, not a count of the rows removed.
  return runOnce("delete from scanhistory where rzid=?", {book.m_rzid}).prepared;
}

bool academicSqlite::enumInforOfScanHistoryList() {
  if (!databaseFileExists()) return false;
  // Cleared before the query, so a query that fails does not leave the former list behind. When
  // the database file is missing, the method has already returned and arrayData keeps its content.
  arrayData.clear();
  const auto fields = scanTextFields();
  // ID leads the selection and grows with each insert, so descending order puts the latest scan
  // first.
  return forEachRow(std::string("SELECT ID, ") + kScanColumns + " FROM scanhistory ORDER BY ID DESC", {},
                    [&](const SqliteStatement& row) {
                      auto book = std::make_shared<book_info>();
                      for (size_t column = 0; column < fields.size(); ++column) {
                        // Result column 0 is the ID, hence the shift by one: `pages`, index 4 in
                        // the list, is read from column 5.
                        std::string text = row.text(static_cast<int>(column) + 1);
                        // An empty column leaves the new book's initial value in place.
                        if (text.empty()) continue;
                        if (column == kPagesColumn) {
                          // strtol gives 0 for a text that does not start with a number.
                          book->m_n_pages = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
                        } else {
                          (*book).*fields[column] = std::move(text);
                        }
                      }
                      arrayData.push_back(std::move(book));
                    });
}

// Search words.

bool academicSqlite::createSearchRecordTable() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS search_record (ID INTEGER PRIMARY KEY AUTOINCREMENT, user_uuid VARCHAR, "
      "channel_type INTEGER, search_content VARCHAR)");
}

bool academicSqlite::saveSearchRecord(const std::string& word, const std::string& userID, int32_t channel) {
  // Stays in scope until the method returns, so it covers the whole save below.
  const SqliteSession session(*this);
  if (!session) return false;
  // The checks run from left to right and stop at the first failure, so an empty word, an empty
  // user or an unknown channel returns false without reaching the table.
  const bool saved = !word.empty() && !userID.empty() && isChannel(channel) &&
                     SearchWordList::save(*this, kAcademicSearchRecords, word, userID, channel);
  return saved;
}

std::vector<std::string> academicSqlite::getSearchRecordWithChannelType(int32_t channel, const std::string& userID) {
  std::vector<std::string> words;
  // An empty list has several causes: an unknown channel, no user, no stored words, or a query
  // that failed, whose result is not passed on.
  if (!isChannel(channel) || userID.empty()) return words;
  forEachRow("SELECT search_content FROM search_record WHERE user_uuid = ? AND channel_type = ? ORDER BY ID DESC",
             {userID, int64_t{channel}}, [&](const SqliteStatement& row) {
               // Rows that yield no text are skipped, so the list holds only words that were
               // really stored.
               if (auto word = row.optionalText(0)) words.push_back(std::move(*word));
             });
  return words;
}

bool academicSqlite::deleteSearchRecordWithChannelType(int32_t channel, const std::string& userID) {
  if (!databaseFileExists()) return false;
  // With no valid channel or user there is nothing to delete, which counts as success. The missing
  // file is tested first and still gives false.
  if (!isChannel(channel) || userID.empty()) return true;
  return runOnce("DELETE FROM search_record WHERE user_uuid = ? AND channel_type = ?", {userID, int64_t{channel}})
      .prepared;
}

bool academicSqlite::deleteSearchRecordWithChannelType(int32_t channel, const std::string& userID,
                                                       const std::string& word) {
  // Same checks and results as the overload above, but only rows whose content equals `word` are
  // removed; the user's other words in the channel stay.
  if (!databaseFileExists()) return false;
  if (!isChannel(channel) || userID.empty()) return true;
  return runOnce("DELETE FROM search_record WHERE user_uuid = ? AND channel_type = ? AND search_content = ?",
                 {userID, int64_t{channel}, word})
      .prepared;
}

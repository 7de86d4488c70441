/*
 * Turns the shelf's rows into cloud records, either for all books or only for those held on the
 * device. Both public calls share one loop, which takes the rows from allLocalBook and locates
 * each file through getBookPath. A fingerprint missing from a row is computed and written back, so
 * later calls can read it instead of hashing the file again.
 */
#include <memory>
#include <string>

#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/foundation/QMResFileEncryption.h"
#include "app/foundation/SqliteSession.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"

namespace book_file_resources_detail {

std::string lastComponent(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void storeFingerprint(book_info& book, const std::string& fingerprint) {
  book.m_file_md5 = fingerprint;
  fvBookSQLite shelf;  // the update is an inner operation: it runs on an open connection
  if (SqliteSession session(shelf); session) shelf.updateFileMd5WithInfo(book);
}

}  // namespace book_file_resources_detail

BookFileManager::ResourceList BookFileManager::allLocalResInfor() { return localResources(false); }

BookFileManager::ResourceList BookFileManager::allLocalResInforDownloaded() { return localResources(true); }

BookFileManager::ResourceList BookFileManager::localResources(bool onDeviceOnly) {
  using namespace book_file_resources_detail;
  ResourceList records;
  const auto books = allLocalBook();
  if (!books) return records;
  for (const auto& book : *books) {
    if (!book) continue;
    // State 1 is a finished download and -1 an import; for other states no fingerprint is
    // computed.
    const bool onDevice = book->m_n_status == 1 || book->m_n_status == -1;
    if (onDeviceOnly && !onDevice) continue;
    auto record = std::make_shared<CSResourceInfor>();
    record->resName = book->m_book_name;
    const std::string path = getBookPath(book.get()).value_or("");
    const std::string name = lastComponent(path);
    const size_t dot = name.rfind('.');
    record->resFilePath = path;
    // "a.b.pdf" gives the name "a.b" and the suffix "pdf". Without a file both stay empty and the
    // size is 0.
    record->resFileName = dot == std::string::npos ? name : name.substr(0, dot);
    record->resFileSuffix = dot == std::string::npos ? "" : name.substr(dot + 1);
    record->resTotalSize = path.empty() ? 0 : QMResFileEncryption::fileSizeAtPath(path);
    // Division rounds down: 2047 bytes show as "1KB" and 1023 as "0KB".
    record->resFileSize = std::to_string(record->resTotalSize / 1024) + "KB";
    record->resCRC = book->m_file_md5;
    if (record->resCRC.empty() && onDevice && !path.empty()) {
      if (auto fingerprint = QMResFileEncryption::clacFileMd5(path)) {
        record->resCRC = *fingerprint;
        storeFingerprint(*book, *fingerprint);
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

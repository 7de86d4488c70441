/*
 * Brings files from the Documents folder onto the shelf and later finds, measures and deletes
 * them. An import reads the book's details, checks that its names are usable and new, stores the
 * row, then moves the file into a folder named by the book's id. Later lookups rebuild that
 * location from the record: the state picks the root, the id the folder and the type code the
 * extension, so these must stay in step with what an import wrote. The two reader hooks are shared
 * by the whole process and must be set before containers or EPUB covers are handled.
 */
#include "app/shelf/data/files/BookFileManager.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "app/foundation/QMResFileEncryption.h"
#include "app/foundation/SqliteSession.h"
#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "app/shelf/data/sqlite/epubConfigurate.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SafePath.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/PixelBuffer.h"

namespace fs = std::filesystem;

namespace {

std::string bfmLower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values, which the
  // bytes of a non-ASCII file name would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string bfmLastComponent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text after the last "."; nothing when the name has none.
std::optional<std::string> bfmExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  // "a.b.txt" gives "txt", while "name." gives an empty string, which callers must tell apart from
  // having no extension.
  return name.substr(dot + 1);
}

// Replaces an existing file. The parent folder must already exist, since opening a stream creates
// no directories; without it the result is false.
bool bfmWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// These kinds also stand in kBfmImportOrder, in getBookTypeWithExtension and in getBookExtension,
// and a new one has to go into all four. Missing here, getBookPath cannot find the file; missing
// from the import order, the arriving file is ignored; missing from the type table, it gets type
// -1, for which there is no extension and so no path.
constexpr const char* kBfmBookExtensions[] = {"txt", "pdf", "pdz", "epub", "pdzx", "doc",
                                              "docx", "ppt", "pptx", "xls", "xlsx"};

// The kinds in the order an import compares them.
constexpr const char* kBfmImportOrder[] = {"pdz", "pdf", "txt", "epub", "pdzx", "ppt",
                                           "pptx", "doc", "docx", "xls", "xlsx"};

// Waits for the clock to reach `deadline`: the calling thread's own loop runs
// meanwhile (on the main thread a nested run, so virtual time moves in tests).
void bfmWaitUntil(double deadline) {
  // A run of the loop can end before its time, so the clock is checked again after each one.
  while (Clock::nowSeconds() < deadline) {
    const double left = deadline - Clock::nowSeconds();
    if (RunLoop::isMainThread()) {
      // The main loop is given the seconds that remain, the other loops the absolute deadline;
      // swapping the two would wait for a wholly different time.
      RunLoop::main().runMode(NSDefaultRunLoopMode, [] { return false; }, left);
    } else {
      RunLoop::current().runMode(NSDefaultRunLoopMode, deadline);
    }
  }
}

BookFileManager::ContainerReader& bfmContainerReader() {
  // Allocated once and never destroyed, so the hook remains usable while other static objects are
  // torn down at exit.
  static auto* reader = new BookFileManager::ContainerReader();
  return *reader;
}

}  // namespace

std::string BookFileManager::documentsFolder() { return AppHome::documentsPath(); }

std::string BookFileManager::privateFolder() {
  return AppHome::libraryPath() + "/" + BookFolders::kPrivateFolder;
}

std::string BookFileManager::baseFolder(const book_info& book) {
  // State -1 stands for an imported book. Changing the state of a record in memory moves it to the
  // other root, so path lookups and deletion need a record whose state matches where its folder
  // is.
  return book.m_n_status == -1 ? documentsFolder() : privateFolder();
}

std::shared_ptr<BookFileManager::BookList> BookFileManager::allLocalBook() {
  fvBookSQLite store;
  auto books = store.EnumLocalBook();
  // A failed query and an empty shelf both come back as null, so callers need a single test.
  if (!books || books->empty()) return nullptr;
  return books;
}

// --- Import -----------------------------------------------------------------------

void BookFileManager::importBookWithFilePath(const std::string& path) {
  // Only the name is taken from the path; the file itself is always looked for in Documents,
  // whatever folder the caller gave.
  const std::string name = bfmLastComponent(path);
  if (!SafePath::component(name)) return;
  const auto extension = bfmExtension(name);
  if (!extension) {
    // A finished download's item that arrived by name: it goes to the Caches folder.
    if (!checkFVID(name, 1)) return;
    // skip
    std::error_code error;
    fs::rename(documentsFolder() + "/" + name, AppHome::cachesPath() + "/" + name, error);
    if (error) Log::warning("import: could not move " + name + ": " + error.message());
    reportSuccess(name);
    return;
  }
  const std::string lower = bfmLower(*extension);
  const auto match = std::find_if(std::begin(kBfmImportOrder), std::end(kBfmImportOrder),
                                  [&](const char* kind) { return lower == kind; });
  // A file of another kind is left where it is, and the delegate gets no call.
  if (match == std::end(kBfmImportOrder)) return;
  // "Novel.EPUB" becomes "Novel.epub": the first 6 of its 10 characters are kept, dot included,
  // and the lowered extension is added. The file is renamed to match because getBookPath later
  // compares extensions exactly, in lower case.
  const std::string lowerName = name.substr(0, name.size() - extension->size()) + lower;
  if (lowerName != name) {
    std::error_code ignored;
    fs::rename(documentsFolder() + "/" + name, documentsFolder() + "/" + lowerName, ignored);
  }
  if (lower == "pdz") return importPdzFile(lowerName);
  if (lower == "pdzx") return importPdzxFile(lowerName);
  if (lower == "pdf") return importPdfFile(lowerName);
  if (lower == "epub") return importEpubFile(lowerName);
  if (lower == "txt") return importTxtFile(lowerName);
  importOfficeFile(lowerName);
}

// Runs the steps shared by all kinds. Up to the insert a refusal leaves no folder and no row
// behind, and a file that is refused for its details or names is deleted from Documents. Once the
// row is in, trouble with the cover or the move no longer turns the import into a failure.
void BookFileManager::importFile(const std::string& name, int kind) {
  const std::string path = documentsFolder() + "/" + name;
  std::shared_ptr<book_info> book;
  switch (kind) {
    case book_info_kind::kPdz: book = getBookInfo(path); break;
    case book_info_kind::kPdzx: book = getPdzxBookInfo(path); break;
    case book_info_kind::kPdf: book = getPdfBookInfo(path); break;
    // EPUB, text and office files share this path, and the extension decides the type: "Plan.docx"
    // is stored as 22.
    default: book = getNamedBookInfo(path, getBookTypeWithExtension(bfmExtension(name).value_or(""))); break;
  }
  std::error_code ignored;
  if (!book) {
    fs::remove(path, ignored);
    return reportFailure(kNoBookInformation);
  }
  // Taken while the file is still at its arrival path. If it cannot be computed the field stays
  // empty, and localResources fills it in when it next lists the book.
  book->m_file_md5 = QMResFileEncryption::clacFileMd5(path).value_or("");

  // The file's name in its folder: containers' ids and titles come from the file's
  // own metadata, so both must be usable names.
  const bool container = kind == book_info_kind::kPdz || kind == book_info_kind::kPdzx;
  std::string target;
  if (kind == book_info_kind::kPdz) {
    target = book->m_fvid + ".pdz";
  } else if (kind == book_info_kind::kPdzx) {
    target = book->m_book_name + ".pdzx";
  } else {
    // The title keeps its place in the file name because bfmOwnFile later rebuilds the name of an
    // imported EPUB from title and extension.
    target = book->m_book_name + "." + bfmExtension(name).value_or("");
  }
  const auto folderName = SafePath::component(book->m_fvid);
  if (!folderName || !SafePath::component(target)) {
    fs::remove(path, ignored);
    return reportFailure(kTransferFailed);
  }
  const std::string folder = documentsFolder() + "/" + *folderName;
  // An existing folder is refused so that the move below cannot overwrite another book's file.
  // Containers need the row check as well: their id comes from the file, so the same book can
  // arrive twice, whereas a time-based id was already checked when it was made.
  if (fs::exists(folder, ignored) || (container && checkFVID(book->m_fvid))) {
    fs::remove(path, ignored);
    return reportFailure(kTransferFailed);
  }
  // Deletion finds both the rows and the folder through this value, so it has to equal the folder
  // name used here.
  book->m_file_dir = book->m_fvid;
  if (!insertImportBook(*book)) {
    // The file stays where it is; the caller hears that nothing was imported.
    return reportFailure(kTransferFailed);
  }
  // The folder comes first because the cover writer and the move both need it to exist.
  fs::create_directories(folder, ignored);
  addSkipBackupAttributeToItemAtURL(folder);
  // A PDF's cover is drawn from the arrival path and so must precede the move. EPUB covers are the
  // reverse: their reader is given the path inside the book's folder, so they wait until the file
  // is there.
  if (kind == book_info_kind::kPdf) createPdfCoverFile(path, book->m_fvid);
  std::error_code moveError;
  fs::rename(path, folder + "/" + target, moveError);
  if (moveError) Log::warning("import: could not move " + name + ": " + moveError.message());
  if (kind == book_info_kind::kPdzx) {
    // The EPUB has to be extracted first, since the cover is read from it and not from the
    // container.
    savePdzxToEpub(*book);
    getEpubBookCover(*book);
  } else if (kind == book_info_kind::kEpub) {
    getEpubBookCover(*book);
  }
  reportSuccess(book->m_fvid);
}

void BookFileManager::reportSuccess(const std::string& fvid) {
  // The delegate is held weakly; the locked copy keeps it alive for the length of the call, and
  // one that is already gone is skipped.
  if (auto listener = delegate()) listener->didImportBookWithFVID(fvid);
}

void BookFileManager::reportFailure(const std::string& message) {
  if (auto listener = delegate()) listener->failedImportBookWithError(message);
}

bool BookFileManager::insertImportBook(book_info& book) {
  // Marks the book as complete before it is stored, as an import has nothing left to download.
  book.m_f_progress = 1.0f;
  book.m_n_order_tag = 0;
  fvBookSQLite store;
  // The insert reports only that it prepared; the row itself tells whether it went in.
  return store.addBookWithInfor(book) && checkFVID(book.m_fvid);
}

bool BookFileManager::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return BackupExclusion::setExcluded(path);
}

// --- Book information ------------------------------------------------------------

std::shared_ptr<book_info> BookFileManager::containerInfo(const std::string& path, bool pdzx) {
  const auto& reader = bfmContainerReader();
  // With no reader set the result is null, which importFile treats like unreadable metadata: it
  // deletes the file and reports the failure.
  auto book = reader.bookInfo ? reader.bookInfo(path, pdzx) : nullptr;
  // Set here whatever the reader returned, because this state makes baseFolder choose Documents,
  // where the import puts the file.
  if (book) book->m_n_status = -1;
  return book;
}

std::shared_ptr<book_info> BookFileManager::getBookInfo(const std::string& path) { return containerInfo(path, false); }

std::shared_ptr<book_info> BookFileManager::getPdzxBookInfo(const std::string& path) {
  return containerInfo(path, true);
}

std::shared_ptr<book_info> BookFileManager::getPdfBookInfo(const std::string& path) {
  const std::string fvid = getTimeBasedFVID();
  const auto document = PdfKitDocument::openFile(path);
  if (!document || !document->isValid()) return nullptr;
  const std::string title = titleOfFile(path);
  // A PDF with the same title already on the shelf counts as a duplicate, and the null makes
  // importFile delete the new arrival.
  if (checkPdfName(title)) return nullptr;
  auto book = std::make_shared<book_info>();
  book->m_fvid = fvid;
  book->m_book_name = title;
  book->m_n_pages = document->pageCount();
  book->m_n_bookType = book_info::kTypePdf;
  book->m_n_status = -1;
  return book;
}

std::shared_ptr<book_info> BookFileManager::getNamedBookInfo(const std::string& path, int32_t type) {
  const std::string fvid = getTimeBasedFVID();
  const std::string title = titleOfFile(path);
  // Title and type are compared together, so "Notes.txt" and "Notes.epub" can both be on the
  // shelf, but a second "Notes.txt" cannot.
  if (checkNameOfImportFile(title, type)) return nullptr;
  auto book = std::make_shared<book_info>();
  book->m_fvid = fvid;
  book->m_book_name = title;
  book->m_n_bookType = type;
  book->m_n_status = -1;
  return book;
}

std::string BookFileManager::titleOfFile(const std::string& path) {
  const std::string name = bfmLastComponent(path);
  const auto extension = bfmExtension(name);
  if (!extension) return name;
  // Cuts at the first place where the dot and extension occur: "a.b.txt" gives "a.b", and
  // "a.txt.txt" gives "a".
  return name.substr(0, name.find("." + *extension));
}

// --- Checks and ids -------------------------------------------------------------

bool BookFileManager::checkPdfName(const std::string& title) {
  fvBookSQLite store;
  return store.exist_in_sql("SELECT 1 FROM local_book WHERE title = ? AND booktype = 10", {title});
}

bool BookFileManager::checkNameOfImportFile(const std::string& title, int32_t type) {
  fvBookSQLite store;
  return store.exist_in_sql("SELECT 1 FROM local_book WHERE title = ? AND booktype = ?", {title, int64_t(type)});
}

bool BookFileManager::checkFVID(const std::string& fvid) {
  fvBookSQLite store;
  return store.exist_in_sql("SELECT 1 FROM local_book WHERE fvid = ?", {fvid});
}

bool BookFileManager::checkFVID(const std::string& fvid, int32_t status) {
  fvBookSQLite store;
  return store.exist_in_sql("SELECT 1 FROM local_book WHERE fvid = ? AND status = ?", {fvid, int64_t(status)});
}

std::string BookFileManager::timeBasedId(const std::string& prefix, double seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  char digits[32];
  // The digits run from year down to second, so ids with the same prefix sort by local time; a
  // time of 14:07:09 ends in 140709. Two calls within the same second give the same id, which is
  // why getTimeBasedFVID checks the shelf.
  std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", &local);
  return prefix + digits;
}

std::string BookFileManager::getTimeBasedFVID(const std::string& prefix) {
  for (;;) {
    const double now = Clock::nowSeconds();
    std::string id = timeBasedId(prefix, now);
    if (!checkFVID(id)) return id;
    // Ids change once a second, so the wait runs to the next whole one: from 100.7 it lasts until
    // 101. This blocks the caller, and on the main thread other work can run meanwhile.
    bfmWaitUntil(static_cast<double>(static_cast<int64_t>(now) + 1));
  }
}

// --- Types and extensions ------------------------------------------------------------

std::string BookFileManager::getBookExtension(const book_info& book) {
  switch (book.m_n_bookType) {
    case 0: case 1: return ".zip";
    // Three codes share this extension, so the mapping does not reverse: getBookTypeWithExtension
    // gives 31 for "pdz", never 2 or 3.
    case 2: case 3: case 31: return ".pdz";
    case 10: return ".pdf";
    case 4: return ".epub";
    case 5: return ".txt";
    case 6: return ".pdzx";
    case 21: return ".doc";
    case 22: return ".docx";
    case 23: return ".ppt";
    case 24: return ".pptx";
    case 25: return ".xls";
    case 26: return ".xlsx";
    default: return "";
  }
}

int32_t BookFileManager::getBookTypeWithExtension(const std::string& extension) {
  static const std::pair<const char*, int32_t> kTypes[] = {
      {"pdz", 31}, {"pdf", 10}, {"epub", 4}, {"txt", 5},  {"pdzx", 6},  {"doc", 21},
      {"docx", 22}, {"ppt", 23}, {"pptx", 24}, {"xls", 25}, {"xlsx", 26}};
  const std::string lower = bfmLower(extension);
  for (const auto& [name, code] : kTypes) {
    if (lower == name) return code;
  }
  return -1;
}

bool BookFileManager::isKindOfSupportedBook(const std::string& fileName) {
  const auto extension = bfmExtension(fileName);
  if (!extension) return false;
  const std::string lower = bfmLower(*extension);
  return std::any_of(std::begin(kBfmBookExtensions), std::end(kBfmBookExtensions),
                     [&](const char* kind) { return lower == kind; });
}

// --- Paths, sizes, states ----------------------------------------------------------

std::optional<std::string> BookFileManager::getBookPathByFVID(const std::string& fvid) {
  fvBookSQLite store;
  const auto book = store.getLocolBookInfoByFVID(fvid);
  return getBookPath(book.get());
}

// Searches the book's folder instead of composing a name, because the file may be called after the
// title or the id. Gives nothing for a null book, a type without an extension, an unusable id or a
// folder that cannot be opened; otherwise the first match wins, in whatever order the directory is
// listed.
std::optional<std::string> BookFileManager::getBookPath(const book_info* book) {
  if (!book) return std::nullopt;
  std::string extension = getBookExtension(*book);
  if (extension.empty()) return std::nullopt;
  // Drops the leading dot, as ".pdf" must become "pdf" to compare equal with what bfmExtension
  // returns.
  extension.erase(0, 1);
  const auto folderName = SafePath::component(book->m_fvid);
  if (!folderName) return std::nullopt;
  const fs::path folder = baseFolder(*book) + "/" + *folderName;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
  if (error) return std::nullopt;
  for (auto it = walk; it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) {
      Log::warning("book path: " + error.message());
      error.clear();
      continue;
    }
    const std::string name = it->path().filename().string();
    if (!name.empty() && name[0] == '.') {
      // Hidden folders are not entered, so a file inside a download's ".temp" is not taken for the
      // book.
      if (it->is_directory(error)) it.disable_recursion_pending();
      continue;
    }
    if (isKindOfSupportedBook(name) && bfmExtension(name) == extension) return it->path().string();
  }
  return std::nullopt;
}

uint64_t BookFileManager::getBookSize(const book_info* book) {
  const auto path = getBookPath(book);
  if (!path) return 0;
  std::error_code error;
  const auto size = fs::file_size(*path, error);
  return error ? 0 : size;
}

int32_t BookFileManager::getBookDownloadStatusByBookFVID(const std::string& fvid) {
  if (fvid.empty()) return -1;
  fvBookSQLite store;
  // The session keeps the database open for the status query; when it cannot be opened the answer
  // is the same -1 as for a book that is not on the shelf.
  SqliteSession session(store);
  if (!session) return -1;
  const auto status = store.GetBookStatus(fvid);
  if (!status) return -1;
  return *status == "1" ? 1 : 2;
}

void BookFileManager::setBooksDowloadStatus(BookList& books) {
  fvBookSQLite store;
  // One session serves the whole list instead of one for each book. If it cannot be opened, the
  // books keep the states they had.
  SqliteSession session(store);
  if (!session) return;
  for (const auto& book : books) {
    if (!book) continue;
    const auto status = store.GetBookStatus(book->m_fvid);
    book->m_n_status = !status ? -1 : (*status == "1" ? 1 : 2);
  }
}

// --- Deletion ------------------------------------------------------------------------

bool BookFileManager::deleteBookByFVID(const std::string& fvid) {
  if (fvid.empty()) return false;
  fvBookSQLite store;
  // The row is read before anything is deleted, since the folder name, the root and the type used
  // below are all known only from it.
  const auto book = store.getLocolBookInfoByFVID(fvid);
  if (!book) return false;
  const std::string dir = book->m_file_dir;
  store.exec_sql("DELETE FROM local_book WHERE file_name = ?", {dir});
  store.exec_sql("DELETE FROM recent_book WHERE file_name = ?", {dir});
  // The folder (its cover, files and a download's ".temp" with it), only when the
  // stored name is one folder right below the book's root.
  if (SafePath::component(dir)) {
    const std::string base = baseFolder(*book);
    std::error_code ignored;
    fs::remove(base + "/" + dir + "/Cover" + dir + ".jpg", ignored);
    SafePath::removeUnderRoot(base, dir);
  } else {
    Log::warning("delete book: refused folder name");
  }
  const int32_t type = book->m_n_bookType;
  // Reflowable books keep their bookmarks under the id, together with a reading configuration; the
  // other types keep theirs under the folder name.
  if (type == book_info::kTypeEpub || type == book_info::kTypeTxt || type == book_info::kTypePdzx) {
    epubBookmarkController().deleteAllBookmark(book->m_fvid);
    epubConfigurate().deleteConfiurationOfBook(*book);
  } else {
    bookMark().deleteBookMarkByName(dir);
  }
  return true;
}

// --- Covers --------------------------------------------------------------------------

namespace {
// <base>/<fvid>/<name>.<extension> of a book, the name being the title for an
// imported book and the id otherwise.
std::optional<std::string> bfmOwnFile(const book_info& book, const std::string& extension) {
  const auto folder = SafePath::component(book.m_fvid);
  // An imported book titled "Notes" gives "Notes.epub", a downloaded one with id X gives "X.epub".
  // The extension is joined on before the check, so the whole file name is what gets tested.
  const auto name = SafePath::component((book.m_n_status == -1 ? book.m_book_name : book.m_fvid) + extension);
  if (!folder || !name) return std::nullopt;
  return BookFileManager::baseFolder(book) + "/" + *folder + "/" + *name;
}

BookFileManager::EpubCoverReader& bfmEpubCoverReader() {
  static auto* reader = new BookFileManager::EpubCoverReader();
  return *reader;
}
}  // namespace

void BookFileManager::setEpubCoverReader(EpubCoverReader reader) { bfmEpubCoverReader() = std::move(reader); }
void BookFileManager::setContainerReader(ContainerReader reader) { bfmContainerReader() = std::move(reader); }

bool BookFileManager::getEpubBookCover(const book_info& book) {
  const auto epub = bfmOwnFile(book, ".epub");
  const auto folder = SafePath::component(book.m_fvid);
  const auto& reader = bfmEpubCoverReader();
  // An unset std::function tests false, and calling it would throw, so this check has to come
  // before the call.
  if (!epub || !folder || !reader) return false;
  const auto bytes = reader(*epub, kCoverWidth, kCoverHeight);
  if (bytes.empty()) return false;
  return bfmWriteFile(baseFolder(book) + "/" + *folder + "/Cover" + *folder + ".jpg", bytes);
}

bool BookFileManager::savePdzxToEpub(const book_info& book) {
  const auto container = bfmOwnFile(book, ".pdzx");
  const auto epub = bfmOwnFile(book, ".epub");
  if (!container || !epub) return false;
  std::error_code ignored;
  // An EPUB that is already there counts as success and is not extracted again.
  if (fs::exists(*epub, ignored)) return true;
  const auto& reader = bfmContainerReader();
  return reader.saveEpub && reader.saveEpub(*container, *epub, book.m_n_bookType);
}

std::vector<uint8_t> BookFileManager::createPDFCover(const std::string& pdfPath, int width, int height) {
  const auto document = PdfKitDocument::openFile(pdfPath);
  if (!document || !document->isValid()) return {};
  const auto geometry = document->pageGeometry(1);
  // Page numbers start at 1 here. An empty media box is turned away because its sides are divisors
  // just below.
  if (!geometry || geometry->media.width <= 0 || geometry->media.height <= 0) return {};
  // The smaller factor makes the whole page fit and keeps its proportions. A 612 by 792 page in
  // 180 by 250 gives about 0.294 and 0.316; 0.294 is used, so the page is drawn at about 21 dpi
  // and comes out near 180 by 233.
  const double scale = std::min(width / geometry->media.width, height / geometry->media.height);
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(document);
  const auto page = rasterizer.displayPage(1, 72.0 * scale, 72.0 * scale);
  if (!page || page->width <= 0 || page->height <= 0) return {};
  std::vector<uint32_t> argb(static_cast<size_t>(page->width) * page->height);
  for (int y = 0; y < page->height; ++y) {
    const uint8_t* row = page->row(y);
    for (int x = 0; x < page->width; ++x) {
      // Packs three bytes into one opaque pixel: 0x12, 0x34, 0x56 become 0xFF123456. Each row is
      // fetched through row(y), so no assumption is made about padding between rows, while the
      // packed copy has none.
      argb[static_cast<size_t>(y) * page->width + x] =
          0xFF000000u | (uint32_t(row[3 * x]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x + 2];
    }
  }
  return ImageEncoder::jpeg(PixelView{argb.data(), page->width, page->height, size_t(page->width)}, 1.0);
}

bool BookFileManager::createPdfCoverFile(const std::string& pdfPath, const std::string& fvid) {
  const auto folder = SafePath::component(fvid);
  if (!folder) return false;
  const auto bytes = createPDFCover(pdfPath, kCoverWidth, kCoverHeight);
  if (bytes.empty()) return false;
  // Writes below Documents without asking for the state, so it suits imported books only, and the
  // book's folder must already exist.
  return bfmWriteFile(documentsFolder() + "/" + *folder + "/Cover" + *folder + ".jpg", bytes);
}

// --- Sizes and the online-reading cache ------------------------------------------

uint64_t BookFileManager::getAllFilesSizeInPath(const std::string& folder) {
  uint64_t total = 0;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
  // A folder that is missing or cannot be opened counts as 0 bytes; a walk that breaks off later
  // returns the sum reached so far.
  if (error) return 0;
  for (auto it = walk; it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    if (it->is_regular_file(error)) total += it->file_size(error);
  }
  return total;
}

uint64_t BookFileManager::getOnlineBookReadCacheSize() {
  std::error_code error;
  if (!fs::is_directory(privateFolder(), error)) return 0;
  uint64_t total = 0;
  for (const auto& entry : fs::directory_iterator(privateFolder(), error)) {
    // The marker may stand anywhere in the name, and only entries directly below the private
    // folder are looked at.
    if (entry.path().filename().string().find("onlinecache_") != std::string::npos && entry.is_directory(error)) {
      total += getAllFilesSizeInPath(entry.path().string());
    }
  }
  return total;
}

bool BookFileManager::removeOnlineBookReadCacheSize() {
  std::error_code error;
  if (!fs::is_directory(privateFolder(), error)) return true;
  // The names are collected first and deleted afterwards, because removing entries during a
  // directory walk leaves it unspecified what the iterator still sees.
  std::vector<fs::path> caches;
  for (const auto& entry : fs::directory_iterator(privateFolder(), error)) {
    if (entry.path().filename().string().find("onlinecache_") != std::string::npos) caches.push_back(entry.path());
  }
  for (const auto& cache : caches) {
    std::error_code removeError;
    fs::remove_all(cache, removeError);
    // One folder that cannot be removed does not stop the rest; the failure goes to the log and
    // the result stays true.
    if (removeError) Log::warning("could not delete Directory: " + cache.string());
  }
  return true;
}

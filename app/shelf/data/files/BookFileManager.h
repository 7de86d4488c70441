#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSResourceInfor;
class book_info;

// What an importer tells its caller. Both are optional.
class BookFileManagerDelegate {
 public:
  virtual ~BookFileManagerDelegate() = default;
  virtual void didImportBookWithFVID(const std::string& fvid) { (void)fvid; }
  virtual void failedImportBookWithError(const std::string& message) { (void)message; }
};

// The one place that knows where book files live: imports a file that arrived in
// the Documents folder as a shelf book (state -1), finds, measures and deletes
// shelf books' files, writes covers and maps extensions to type codes. Callers make
// one for each use, on their own thread; every database step opens and closes the
// shelf database. Imported books live in <Documents>/<fvid>/, downloaded ones in
// <Library>/private_document/<fvid>/; ids from outside become folder names only
// through SafePath, and deletion stays below those two roots.
class BookFileManager {
 public:
  using BookList = std::vector<std::shared_ptr<book_info>>;
  static constexpr const char* kNoBookInformation = "获取图书信息失败";
  static constexpr const char* kTransferFailed = "传递失败";
  static constexpr int kCoverWidth = 180;
  static constexpr int kCoverHeight = 250;

  void setDelegate(std::weak_ptr<BookFileManagerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<BookFileManagerDelegate> delegate() const { return delegate_.lock(); }

  static std::string documentsFolder();
  static std::string privateFolder();
  // Documents for an imported book (state -1), the private folder otherwise.
  static std::string baseFolder(const book_info& book);

  std::shared_ptr<BookList> allLocalBook();
  // The shelf's books as cloud records (name, path, file name and suffix, size,
  // fingerprint), in shelf order; a downloaded or imported book without a stored
  // fingerprint gets one computed and stored. Any thread.
  using ResourceList = std::vector<std::shared_ptr<CSResourceInfor>>;
  ResourceList allLocalResInfor();
  // The same, for downloaded or imported books only.
  ResourceList allLocalResInforDownloaded();
  // Imports the file named by the last component of `path` from the Documents folder.
  void importBookWithFilePath(const std::string& path);
  bool deleteBookByFVID(const std::string& fvid);
  std::optional<std::string> getBookPathByFVID(const std::string& fvid);
  std::optional<std::string> getBookPath(const book_info* book);
  uint64_t getBookSize(const book_info* book);
  static std::string getBookExtension(const book_info& book);
  static int32_t getBookTypeWithExtension(const std::string& extension);
  // -1 not on the shelf, 1 complete, 2 any other state.
  int32_t getBookDownloadStatusByBookFVID(const std::string& fvid);
  void setBooksDowloadStatus(BookList& books);
  static bool isKindOfSupportedBook(const std::string& fileName);

  // The kind-specific imports of a file name in the Documents folder.
  void importPdfFile(const std::string& name) { importFile(name, book_info_kind::kPdf); }
  void importPdzFile(const std::string& name) { importFile(name, book_info_kind::kPdz); }
  void importPdzxFile(const std::string& name) { importFile(name, book_info_kind::kPdzx); }
  void importEpubFile(const std::string& name) { importFile(name, book_info_kind::kEpub); }
  void importTxtFile(const std::string& name) { importFile(name, book_info_kind::kTxt); }
  void importOfficeFile(const std::string& name) { importFile(name, book_info_kind::kOffice); }

  // Reads an EPUB's cover as JPEG bytes that fit the size; empty when it has none.
  using EpubCoverReader = std::function<std::vector<uint8_t>(const std::string& path, int width, int height)>;
  // The EPUB reader gives its cover reader at start (the book files know no EPUB
  // engine); without one an imported EPUB gets no cover file.
  static void setEpubCoverReader(EpubCoverReader reader);
  // What the book files read of a PDZ or PDZX container: its record (nothing when
  // its metadata cannot be read) and the EPUB a PDZX container holds. The page
  // engines give theirs at start; without one a container does not import.
  struct ContainerReader {
    std::function<std::shared_ptr<book_info>(const std::string& path, bool pdzx)> bookInfo;
    std::function<bool(const std::string& container, const std::string& epub, int32_t bookType)> saveEpub;
  };
  static void setContainerReader(ContainerReader reader);
  // The EPUB's cover written as the cover file.
  bool getEpubBookCover(const book_info& book);
  // A container's EPUB, written next to it once.
  bool savePdzxToEpub(const book_info& book);
  bool insertImportBook(book_info& book);
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);

  // Book information of a file (full path): nothing when it cannot be read or the
  // same book is on the shelf.
  std::shared_ptr<book_info> getBookInfo(const std::string& path);  // PDZ
  std::shared_ptr<book_info> getPdzxBookInfo(const std::string& path);
  std::shared_ptr<book_info> getPdfBookInfo(const std::string& path);
  // EPUB, TXT and office files: the title from the name, the type from the extension.
  std::shared_ptr<book_info> getNamedBookInfo(const std::string& path, int32_t type);

  // The first page as a JPEG fitted into width × height; empty without one.
  static std::vector<uint8_t> createPDFCover(const std::string& pdfPath, int width, int height);
  bool createPdfCoverFile(const std::string& pdfPath, const std::string& fvid);

  bool checkPdfName(const std::string& title);
  bool checkNameOfImportFile(const std::string& title, int32_t type);
  bool checkFVID(const std::string& fvid);
  bool checkFVID(const std::string& fvid, int32_t status);

  // "local" and 14 digits of the local time (24-hour clock); when a shelf row has
  // the id already, waits for the next second and takes another.
  std::string getTimeBasedFVID() { return getTimeBasedFVID("local"); }
  std::string getTimeBasedFVID(const std::string& prefix);
  static std::string timeBasedId(const std::string& prefix, double seconds);

  static uint64_t getAllFilesSizeInPath(const std::string& folder);
  uint64_t getOnlineBookReadCacheSize();
  bool removeOnlineBookReadCacheSize();

  // The title of an imported file: from after the last "/" up to the first ".".
  static std::string titleOfFile(const std::string& path);

 private:
  struct book_info_kind {
    static constexpr int kPdf = 0, kPdz = 1, kPdzx = 2, kEpub = 3, kTxt = 4, kOffice = 5;
  };
  void importFile(const std::string& name, int kind);
  ResourceList localResources(bool onDeviceOnly);
  std::shared_ptr<book_info> containerInfo(const std::string& path, bool pdzx);
  void reportSuccess(const std::string& fvid);
  void reportFailure(const std::string& message);

  std::weak_ptr<BookFileManagerDelegate> delegate_;
};

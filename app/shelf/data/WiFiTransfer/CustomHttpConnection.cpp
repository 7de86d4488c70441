/*
 * Answers one browser connection of the book transfer. An upload's body goes through the multipart
 * parser, whose callbacks write each file part into Caches and, at the part's end, move it to
 * Documents and hand it to the shelf importer. prepareForRequest must come first to create the
 * parser, then processBodyData feeds it, and responseForRequest reports the result. The steps
 * share parser, storeFile and uploadingFile; the last carries the import's outcome to the answer.
 * Other requests are answered from the shelf, the host name or the base class.
 */
#include "app/shelf/data/WiFiTransfer/CustomHttpConnection.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/WiFiTransfer/UploadingFile.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/SafePath.h"
#include "platform/net/UploadFile.h"

// Hears the importer of one received file and fills the upload's record.
class CustomHttpConnection::ImportListener : public BookFileManagerDelegate {
 public:
  explicit ImportListener(std::shared_ptr<UploadingFile> record) : record_(std::move(record)) {}
  // The fvid is the mark of success that didReceiveBook and uploadResponse test later. Received
  // size is raised to the total before the update, so this is the step that reports 1.0.
  void didImportBookWithFVID(const std::string& fvid) override {
    record_->setFvid(fvid);
    record_->setReceivedSize(record_->totalSize());
    record_->updateProgress();
    NSNotificationCenter::defaultCenter().postNotificationName(kWifiUploadBookDoneEvent);
  }
  void failedImportBookWithError(const std::string& message) override {
    // An empty message leaves the error unset, so uploadResponse falls back to
    // kUploadFailedMessage.
    if (!message.empty()) record_->setUploadError(message);
  }

 private:
  std::shared_ptr<UploadingFile> record_;
};

CustomHttpConnection::CustomHttpConnection(Config config) : DeviceHttpConnection(std::move(config)) {}

// A connection going away in the middle of a file leaves no half file behind.
CustomHttpConnection::~CustomHttpConnection() {
  if (storeFile) storeFile->discard();
}

bool CustomHttpConnection::isUpload(const HttpServer::Request& request) {
  return request.method == "POST" && request.target.starts_with(kUploadPath);
}

int CustomHttpConnection::prepareForRequest(const HttpServer::Request& request) {
  if (!isUpload(request)) return 0;
  const std::optional<std::string> boundary =
      MultipartStreamParser::boundaryFromContentType(request.headers.value("Content-Type"));
  // Without a boundary the parts cannot be told apart, so the upload is refused with 400 and no
  // parser is made.
  if (!boundary) return 400;
  parser = std::make_unique<MultipartStreamParser>(*boundary, *this);
  const std::string length = request.headers.value("Content-Length");
  const long long parsed = length.empty() ? 0 : std::strtoll(length.c_str(), nullptr, 10);
  // A missing, unreadable or negative length becomes 1, which keeps the total above zero. With a
  // total of 1 the ceiling in partData is 0, so progress stays at 0 until the import succeeds.
  contentLength_ = parsed > 0 ? parsed : 1;
  return 0;
}

int CustomHttpConnection::processBodyData(std::string_view bytes) {
  if (!parser) return 0;  // a body nobody reads is dropped
  return parser->append(bytes) ? 0 : 400;
}

void CustomHttpConnection::partBegan(const MultipartStreamParser::PartHead& head) {
  // A part that is not a file, or whose name is not one plain file name, is
  // passed over with its content.
  if (head.fileName.empty() || !SafePath::component(head.fileName)) {
    if (!head.fileName.empty()) Log::warning("Refused upload name: " + head.fileName);
    return;
  }
  if (storeFile) storeFile->close();
  const std::string cachePath = AppHome::cachesPath() + "/" + head.fileName;
  storeFile = UploadFile::create(AppHome::cachesPath(), head.fileName);
  if (!storeFile) {
    Log::warning("Could not create file at path: " + cachePath);
    return;
  }
  // Each accepted file gets a new record in place of the previous one, so a request with several
  // files is answered for the last record made.
  uploadingFile = UploadingFile::initWithFileName(head.fileName);
  uploadingFile->setTotalSize(contentLength_);
  // The notification carries a raw pointer while uploadingFile owns the record; an observer that
  // keeps it needs a shared_ptr of its own.
  NSNotificationCenter::defaultCenter().postNotificationName(kDidStartNewUpload, uploadingFile.get());
}

void CustomHttpConnection::partData(std::string_view bytes) {
  // A part that partBegan passed over has no open file, so its bytes are dropped here.
  if (!storeFile) return;
  if (!storeFile->write(bytes)) Log::warning("Could not write file at path: " + storeFile->path());
  if (!uploadingFile) return;
  // The total counts the whole body, so the fraction stays below 1 until the
  // import has taken the file.
  const int64_t ceiling = std::max<int64_t>(0, uploadingFile->totalSize() - 1);
  // With a total of 1000 and 990 received, a piece of 50 bytes gives min(1040, 999) = 999,
  // reported as 0.999.
  uploadingFile->setReceivedSize(
      std::min<int64_t>(uploadingFile->receivedSize() + static_cast<int64_t>(bytes.size()), ceiling));
  uploadingFile->updateProgress();
}

void CustomHttpConnection::partEnded() {
  if (!storeFile) return;
  // The name is copied first because the file object is gone by the time didReceiveBook needs it.
  // Closing comes before the move, which works on the path.
  const std::string name = storeFile->name();
  storeFile->close();
  storeFile.reset();
  if (uploadingFile) didReceiveBook(name);
}

// Returns nothing: the outcome is left in the record, where a set fvid means a book was made.
void CustomHttpConnection::didReceiveBook(const std::string& name) {
  const std::string from = AppHome::cachesPath() + "/" + name;
  const std::string to = AppHome::documentsPath() + "/" + name;
  auto& files = NSFileManager::defaultManager();
  bool isFolder = false;
  // A file of that name waiting in Documents gives way; a folder never does.
  if (files.fileExistsAtPath(to, isFolder) && !isFolder) files.removeItemAtPath(to);
  if (!files.moveItemAtPath(from, to)) {
    Log::warning("Could not move file at path: " + from);
    // The cached copy is removed when the move fails. No fvid was set, so uploadResponse will
    // report a failure.
    files.removeItemAtPath(from);
    return;
  }
  // This local keeps the listener alive through the import. The fvid test below relies on the
  // importer having called it before importBookWithFilePath returns.
  auto listener = std::make_shared<ImportListener>(uploadingFile);
  BookFileManager importer;
  importer.setDelegate(listener);
  importer.importBookWithFilePath(to);
  // A file the shelf did not take leaves nothing behind.
  if (!uploadingFile->fvid() && files.fileExistsAtPath(to, isFolder) && !isFolder)
    files.removeItemAtPath(to);
}

HttpServer::Response CustomHttpConnection::uploadResponse() {
  parser.reset();
  // No record means that no file of this request was accepted; the page then gets an empty body
  // rather than an error object.
  if (!uploadingFile) return emptyResponse();
  // Moving the record out leaves the member null, so a later connectionDidDie does not report this
  // upload as failed.
  const std::shared_ptr<UploadingFile> record = std::move(uploadingFile);
  if (record->fvid()) {
    Json answer = makeResponseJSONWithErrorMessage();
    answer["fvid"] = *record->fvid();
    answer["bookName"] = record->fileName();
    return jsonResponse(answer);
  }
  // The delegate is told later on the main queue; the queued block holds its own reference to the
  // record.
  record->uploadFailed();
  return jsonResponse(makeResponseJSONWithErrorMessage(record->uploadError().value_or(kUploadFailedMessage)));
}

HttpServer::Response CustomHttpConnection::responseForRequest(const HttpServer::Request& request) {
  const std::string& target = request.target;
  const bool get = request.method == "GET" || request.method == "HEAD";
  if (isUpload(request)) return uploadResponse();
  if (get && target.starts_with(kListPath)) {
    const std::optional<Json> list = getFilesList();
    // An empty shelf is answered with an empty body, whereas a shelf whose books are all filtered
    // out gives "[]".
    return list ? jsonResponse(*list) : emptyResponse();
  }
  if (get && target.starts_with(kDownloadPath)) {
    const std::optional<std::string> fvid = getFVIDFormURL(target);
    const std::optional<std::string> path = fvid ? BookFileManager().getBookPathByFVID(*fvid) : std::nullopt;
    // A missing id, an id without a path and a path whose file is gone all end in the same
    // not-found answer.
    if (!path || !NSFileManager::defaultManager().fileExistsAtPath(*path)) return notFoundResponse();
    return fileResponse(*path, true);
  }
  if (get && target.starts_with(kClientNamePath)) {
    const std::string name = deviceName();
    if (!name.empty()) return jsonResponse(Json{{"result", 1}, {"clientName", name}});
    // Without a host name the request is handled as one for a document of the page's folder.
    return documentResponse(request);
  }
  if (get && target.starts_with(kProgressPath)) {
    Log::info(request.target + ":progress");
    return documentResponse(request);
  }
  if (request.method == "POST" && target.starts_with(kDeletePath)) {
    const std::optional<std::string> fvid = getFVIDFormURL(target);
    // The importer checks the id and removes only below a shelf root.
    if (fvid && BookFileManager().deleteBookByFVID(*fvid)) return jsonResponse(makeResponseJSONWithErrorMessage());
    // A missing id or a refused deletion gives an empty body, so only a JSON answer means the book
    // was deleted.
    return emptyResponse();
  }
  return DeviceHttpConnection::responseForRequest(request);
}

void CustomHttpConnection::connectionDidDie(const HttpServer::Request& request) {
  // An upload already answered has no record left, so only an unanswered one is reported as
  // failed. Its partial file is discarded before the pointer is dropped.
  if (uploadingFile && isUpload(request)) {
    Log::warning("超时");
    if (storeFile) storeFile->discard();
    storeFile.reset();
    uploadingFile->uploadFailed();
  }
  uploadingFile.reset();
  parser.reset();
}

std::optional<std::string> CustomHttpConnection::getFVIDFormURL(const std::string& target) {
  static constexpr std::string_view kMarker = "?fvid=";
  const size_t at = target.find(kMarker);
  if (at == std::string::npos) return std::nullopt;
  // "/book_down?fvid=12&x=1" gives "12&x=1", and a target ending in "?fvid=" gives an empty
  // string, not nullopt.
  return target.substr(at + kMarker.size());
}

Json CustomHttpConnection::makeResponseJSONWithErrorMessage(const std::optional<std::string>& message) {
  // The test is for presence, not content: an empty message still gives "result" 0.
  if (!message) return Json{{"result", 1}, {"errorMsg", ""}};
  return Json{{"result", 0}, {"errorMsg", *message}};
}

std::string CustomHttpConnection::fileSizeText(uint64_t bytes) {
  // The first division is on integers and drops the rest: 1,572,864 bytes are 1536 KiB and give
  // "1.50M", while 1023 bytes give "0.00M".
  return stringWithFormat("%.2fM", static_cast<double>(bytes / 1024) / 1024.0);
}

std::optional<Json> CustomHttpConnection::getFilesList() {
  BookFileManager files;
  const std::shared_ptr<BookFileManager::BookList> books = files.allLocalBook();
  if (!books || books->empty()) return std::nullopt;
  Json list = Json::array();
  for (const auto& book : *books) {
    // Null entries and books with a status other than -1 or 1 are left out.
    if (!book || (book->m_n_status != -1 && book->m_n_status != 1)) continue;
    Json entry = Json::object();
    entry["bookName"] =
        book->m_book_name.empty() ? std::string(kUnknownBookName) : book->m_book_name + BookFileManager::getBookExtension(*book);
    // "bookCover" and "fileSize" are left out when unknown, so a reader of the list must cope with
    // entries that lack them.
    if (!book->m_remote_cover_url.empty()) entry["bookCover"] = book->m_remote_cover_url;
    if (const uint64_t size = files.getBookSize(book.get()); size != 0) entry["fileSize"] = fileSizeText(size);
    entry["fvid"] = book->m_fvid;
    list.push_back(std::move(entry));
  }
  return list;
}

std::string CustomHttpConnection::deviceName() {
  // The buffer starts zeroed and its last byte is withheld from the call, because gethostname need
  // not terminate a name it cuts short.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

HttpServer::Response CustomHttpConnection::jsonResponse(const Json& body) {
  return dataResponse(body.dump(), "application/json; charset=utf-8");
}

HttpServer::Response CustomHttpConnection::emptyResponse() { return dataResponse("", "text/plain; charset=utf-8"); }

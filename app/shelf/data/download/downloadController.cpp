/*
 * Takes a shelf book from its stored address to a running transfer and carries the transfer's
 * notices back to the row and the view. startDownload queues download_work, which either starts
 * the transfer at once or asks the path server first. A reply code of 300 leads to
 * getBookProtocol, which searches for a new address, stores it and queues the work again, within
 * the limit kept in retries_. The book must be set and initDownloader called before a start, since
 * without a downloader startTransfer reports a failure.
 */
#include "app/shelf/data/download/downloadController.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "app/foundation/SignedInAccount.h"
#include "app/foundation/ServiceHosts.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/download/DownloadDelegate.h"
#include "app/shelf/data/download/RequestFV2path.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/kits/document/CGPDFDocument.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"

namespace {

bool controllerIsDirectType(int32_t type, bool bookAddress) {
  if (type == book_info::kTypeEpub || type == book_info::kTypeTxt || type == book_info::kTypePdf ||
      (type >= book_info::kTypeDoc && type <= book_info::kTypeXlsx)) {
    return true;
  }
  return !bookAddress && (type == book_info::kTypePdzx || type == book_info::kTypeListedPdz);
}

// The search resumes behind the inserted text, so a replacement is never scanned again:
// "&amp;amp;" becomes "&amp;" and not "&". `from` must not be empty, or the loop would not end.
void controllerReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The parts of a book address: the server address before "?" ("book:" as "http:")
// and the key=value pairs after it.
struct ControllerBookAddress {
  std::string server;
  std::string ua, dun;
  int32_t epubFlag = 0;

  explicit ControllerBookAddress(const std::string& url) {
    const size_t mark = url.find('?');
    if (mark == std::string::npos) {
      server = url;
      return;
    }
    server = url.substr(0, mark);
    if (server.rfind("book:", 0) == 0) server = "http:" + server.substr(5);
    size_t start = mark + 1;
    // The last pair sets start to size + 1, which ends the loop. A trailing "&" yields one empty
    // pair, which is skipped for lack of "=".
    while (start <= url.size()) {
      size_t end = url.find('&', start);
      if (end == std::string::npos) end = url.size();
      const std::string pair = url.substr(start, end - start);
      const size_t equals = pair.find('=');
      if (equals != std::string::npos) {
        const std::string key = pair.substr(0, equals), value = pair.substr(equals + 1);
        if (key == "ua") ua = value;
        else if (key == "dun") dun = value;
        else if (key == "req_book_type") epubFlag = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
      }
      start = end + 1;
    }
  }
};

}  // namespace

// The constructor is private, which rules out make_shared. The object must live in a shared_ptr
// because startDownload and initDownloader take shared and weak pointers to it.
std::shared_ptr<downloadController> downloadController::create() {
  return std::shared_ptr<downloadController>(new downloadController());
}

downloadController::~downloadController() = default;

std::string downloadController::extensionForType(int32_t type) {
  switch (type) {
    case book_info::kTypePdzx: return ".pdzx";
    case book_info::kTypeEpub: return ".epub";
    case book_info::kTypePdf: return ".pdf";
    case book_info::kTypeTxt: return ".txt";
    case book_info::kTypeDoc: return ".doc";
    case book_info::kTypeDocx: return ".docx";
    case book_info::kTypePpt: return ".ppt";
    case book_info::kTypePptx: return ".pptx";
    case book_info::kTypeXls: return ".xls";
    case book_info::kTypeXlsx: return ".xlsx";
    default: return ".pdz";
  }
}

// A book "12" of the PDF type gives "12/12.pdf". Since the type is part of the name, a changed
// type also changes the file.
std::string downloadController::relativeBookFile(const book_info& book) {
  const auto folder = SafePath::component(book.m_fvid);
  const auto file = SafePath::component(book.m_fvid + extensionForType(book.m_n_bookType));
  if (!folder || !file) return "";
  return *folder + "/" + *file;
}

bool downloadController::needsBookPath(const std::string& url, int32_t type) {
  return !controllerIsDirectType(type, url.rfind("book://", 0) == 0);
}

std::string downloadController::searchUrl(const book_info& book) {
  std::string host = NSUserDefaults::standardUserDefaults().stringForKey(kBookDomainDefaultsKey).value_or("");
  if (host.empty()) host = ServiceHosts::hostForKey(kBookHostKey);
  if (!host.empty() && host.find("://") == std::string::npos) host = "http://" + host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  QueryBuilder query;
  query.add("json", "mjson")
      .add("rzNumber", book.m_rzid)
      .add("unitid", std::to_string(book.m_unitid))
      .add("d", book.m_key_d)
      .add("showdown", "1");
  return query.appendedTo(host + kSearchPath);
}

std::string downloadController::addressOfSearchReply(const std::string& epuburl, const std::string& downurl) {
  std::string address = epuburl.empty() ? downurl : epuburl;
  controllerReplaceAll(address, "&amp;", "&");
  return address;
}

// Gives a fresh retry allowance, then reuses an existing Download after resetting it. The delegate
// is handed over as a weak pointer, so the two objects do not keep each other alive.
void downloadController::initDownloader() {
  retries_.store(0);
  if (!downloader_) {
    downloader_ = Download::create();
    downloader_->setDelegate(weak_from_this());
  } else {
    downloader_->resetData();
  }
}

void downloadController::setUserUUID(std::string uuid) {
  std::lock_guard lock(mutex_);
  userUUID_ = std::move(uuid);
}

void downloadController::setM_bookList(std::shared_ptr<book_info> book) {
  std::lock_guard lock(mutex_);
  bookList_ = std::move(book);
}

std::shared_ptr<book_info> downloadController::m_bookList() const {
  std::lock_guard lock(mutex_);
  return bookList_;
}

void downloadController::setM_viewDelegate(std::weak_ptr<DownloadDelegate> delegate) {
  std::lock_guard lock(mutex_);
  viewDelegate_ = std::move(delegate);
}

// Returns a strong pointer, or null once the view is gone, so callers test it. The mutex is
// released before the delegate is called, which lets a delegate use the setters here without
// locking the same mutex twice.
std::shared_ptr<DownloadDelegate> downloadController::viewDelegate() const {
  std::lock_guard lock(mutex_);
  return viewDelegate_.lock();
}

// Row updates.

namespace {
// One column of the book's row; the REAL column takes the progress as decimal text.
bool controllerUpdate(const std::shared_ptr<book_info>& book, const std::string& column, SqlArg value) {
  // The column name is joined into the SQL text, so it must stay a literal from the wrappers
  // below; the value and the fvid are bound.
  if (!book) return false;
  return fvBookSQLite().exec_sql("UPDATE local_book SET " + column + " = ? WHERE fvid = ?",
                                 {std::move(value), book->m_fvid});
}
}  // namespace

bool downloadController::updateSqlBookType(int32_t type) {
  return controllerUpdate(m_bookList(), "booktype", static_cast<int64_t>(type));
}
bool downloadController::updateTotalPagesOfPdf(int64_t pages) {
  return controllerUpdate(m_bookList(), "page_num", pages);
}
bool downloadController::updateSqlStatus(int32_t status) {
  return controllerUpdate(m_bookList(), "status", static_cast<int64_t>(status));
}
bool downloadController::updateSqlProgress(float progress) {
  return controllerUpdate(m_bookList(), "download_progress", std::to_string(static_cast<double>(progress)));
}
bool downloadController::updateBookProtocol(const std::string& url) {
  return controllerUpdate(m_bookList(), "pathUrl", url);
}

// Takes just the folder from relativeBookFile and builds the name with ".pdf" itself, so the
// record's type does not matter. An unusable fvid gives 0 before a file is opened.
int64_t downloadController::getPdfPagesNum(const book_info& book) {
  const std::string relative = relativeBookFile(book);
  const std::string file = relative.empty() ? "" : Download::privateFolder() + "/" +
                                                       std::filesystem::path(relative).parent_path().string() + "/" +
                                                       book.m_fvid + ".pdf";
  if (file.empty()) return 0;
  const CGPDFDocumentRef document = CGPDFDocumentCreateWithURL(file);
  return document ? static_cast<int64_t>(CGPDFDocumentGetNumberOfPages(document)) : 0;
}

// Starting, pausing, resuming.

void downloadController::startDownload() {
  const auto book = m_bookList();
  // Without a book or an fvid the call ends silently. Otherwise the queued task holds a shared
  // pointer to the controller, which keeps it alive until the work is done.
  if (!book || book->m_fvid.empty()) return;
  // A download blocks its worker for its length; the shutdown cancels its requests and waits for it.
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Background),
                                [self = shared_from_this()] { self->download_work(); });
}

// Raises the stop flag and leaves the row alone; the view hears of a pause through the kStopped
// notice.
void downloadController::pauseDownload() {
  if (downloader_) downloader_->setM_bStop(true);
}

// The stop flag is lowered before the work is queued, or the worker could find the transfer still
// stopped. The address is then resolved anew, with the full number of retries.
void downloadController::resumeDownload() {
  retries_.store(0);
  if (downloader_) downloader_->setM_bStop(false);
  updateSqlStatus(2);
  startDownload();
}

void downloadController::checkDownload() {
  if (downloader_) downloader_->runCheck();
}

// Calls the delegate on the current thread, which is the worker's when download_work or
// getBookProtocol reports.
void downloadController::reportFailure(const std::string& errorMsg, const std::string& extraInfo) {
  if (auto delegate = viewDelegate()) delegate->didErrorDownloadWithErrorMsg(errorMsg, extraInfo, m_bookList());
}

void downloadController::download_work() {
  const auto book = m_bookList();
  if (!book) return;
  const std::string url = book->m_remote_book_url;
  if (!needsBookPath(url, book->m_n_bookType)) {
    startTransfer(book);
    return;
  }
  const ControllerBookAddress address(url);
  RequestFV2path request;
  {
    // The lock covers just the copy of the uuid. Holding it through the request, which may wait
    // for seconds, would block the setters on the main thread.
    std::lock_guard lock(mutex_);
    request.setUserUUID(userUUID_);
  }
  request.setStrUA(address.ua);
  request.setStrDownloadUserName(address.dun);
  request.setEpubFlag(address.epubFlag);
  request.request(address.server, book->m_fvid, RequestFV2path::kOperationDownload);

  // With a limit of 3, the counts 0, 1 and 2 lead to a new search; at 3 a further 300 falls
  // through to the failure report at the end. The count is shared with the sign-in retry in
  // getBookProtocol.
  if (request.responseErrorCode == 300 && !book->m_rzid.empty() && retries_.load() < kMaxRetries) {
    retries_.fetch_add(1);
    getBookProtocol();
    return;
  }
  if (request.responseErrorCode < 1) {
    const auto reply = request.bookInfo;
    // The reply is a fresh record that replaces the shelf record in the transfer, so the chosen
    // download mode has to be carried over.
    if (reply) reply->m_n_download_mode = book->m_n_download_mode;
    if (reply && !reply->m_remote_book_url.empty()) {
      updateSqlBookType(reply->m_n_bookType);
      // Must precede startTransfer, which derives the file name from the shelf record's type: a
      // reply of PDF turns "12/12.pdz" into "12/12.pdf".
      book->m_n_bookType = reply->m_n_bookType;
      startTransfer(reply);
      return;
    }
    // A reply without an address ends here. The message is composed when there is an error text or
    // a status other than 0 and 200; otherwise the view gets an empty one.
    if (!request.strErrorMsg.empty() || (request.nStatusCode != 0 && request.nStatusCode != 200)) {
      reportFailure(stringWithFormat("can't reach path server exception:error:%@,code:%d", request.strErrorMsg,
                                     request.nStatusCode),
                    url);
    } else {
      reportFailure("", url);
    }
    return;
  }
  reportFailure(stringWithFormat("can't reach path server exception:code:%d,error:%@", request.responseErrorCode,
                                 request.strErrorMsg),
                url);
}

// Two records meet here: the shelf book names the file, and `record`, which may be the path
// server's reply, supplies the address.
void downloadController::startTransfer(const std::shared_ptr<book_info>& record) {
  const auto book = m_bookList();
  const std::string file = relativeBookFile(*book);
  if (file.empty() || !downloader_) {
    reportFailure("", record->m_remote_book_url);
    return;
  }
  // The error_code overload keeps a file system error from throwing on the worker thread; a folder
  // that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(Download::privateFolder() + "/" + std::filesystem::path(file).parent_path().string(),
                                      ec);
  downloader_->setBookInfo(record);
  downloader_->download(record->m_remote_book_url, file, true);
}

void downloadController::getBookProtocol() {
  const auto book = m_bookList();
  if (!book) return;
  const std::string address = searchUrl(*book);
  HttpRequest request(address);
  request.setHeader("Cache-Control", "no-cache");
  const HttpResponse response = HttpClient::shared().send(request);
  const auto json = parseJsonLenient(response.bodyText());
  if (response.failed() || response.statusCode != 200 || !json || !json->is_object()) {
    reportFailure("", "");
    return;
  }
  // A missing member or one without a text value reads as "", so the checks below need no null
  // case.
  auto field = [&](const char* key) {
    const Json* value = DictionaryValues::member(*json, key);
    return value ? JsonValues::text(*value).value_or("") : std::string();
  };
  const std::string url = addressOfSearchReply(field("epuburl"), field("downurl"));
  if (url.empty()) {
    // The failure is reported before a sign-in retry is considered, so the view may get an error
    // and still see the download start afterwards.
    reportFailure("can't parse interface", address);
    const std::string error = field("error");
    const Json* flagValue = DictionaryValues::member(*json, "flag");
    // A missing flag counts as 0 and so still allows the sign-in retry.
    const int64_t flag = flagValue ? JsonValues::integer(*flagValue) : 0;
    if (error == "验证错误" && flag == 0) {
      // Authorization is attempted before the count is checked. The recursion is bounded by the
      // shared limit; when sign-in fails or the limit is reached, the view is asked to start a
      // login.
      if (SignedInAccount::authorize(1) && retries_.load() < kMaxRetries) {
        retries_.fetch_add(1);
        getBookProtocol();
      } else if (auto delegate = viewDelegate()) {
        delegate->triggerLoginEventForBookinfo(book);
      }
    }
    return;
  }
  const size_t at = url.find("book://");
  if (at == std::string::npos) {
    reportFailure("can't parse interface", address);
    return;
  }
  // The record is changed before the restart because download_work reads the address from it, and
  // the row keeps it for later. retries_ is not reset here, which stops an endless round of search
  // and 300 replies.
  book->m_remote_book_url = url.substr(at);
  updateBookProtocol(book->m_remote_book_url);
  startDownload();
}

// The transfer's notices (main thread).

void downloadController::getDownloadMsg(int32_t code, const std::string& errorMsg, const std::string& extraInfo) {
  const auto book = m_bookList();
  const auto delegate = viewDelegate();
  switch (code) {
    case kComplete:
      // The row is brought up to date before the delegate is told, so a view that reads it in the
      // callback finds the finished state.
      updateSqlStatus(1);
      updateSqlProgress(1.0f);
      if (book && book->m_n_bookType == book_info::kTypePdf) updateTotalPagesOfPdf(getPdfPagesNum(*book));
      if (delegate) delegate->didDownloadedForBookinfo(book);
      break;
    case kFailed:
      if (delegate) delegate->didErrorDownloadWithErrorMsg(errorMsg, extraInfo, book);
      break;
    case kStopped:
      if (delegate) delegate->didPauseDownloadForBookinfo(book);
      break;
    case kNoSpace:
      if (delegate) delegate->didUnEnoughSpaceToDownload(static_cast<int32_t>(totalBytes_.load()), book);
      break;
    default:
      break;
  }
}

void downloadController::didReceiveData(Download& download) {
  // Each counter is atomic by itself, so the getters need no lock, but a reader may see values
  // from two different notices. The total is also what the kNoSpace notice passes on.
  rateBytes_.store(static_cast<uint64_t>(download.m_rateByteLength()));
  receiveBytes_.store(static_cast<uint64_t>(download.m_recievedLength()));
  totalBytes_.store(static_cast<uint64_t>(download.m_totalLength()));
}

// Reaches the view alone; the row's progress is not written at this point.
void downloadController::setProgress(float progress) {
  if (auto delegate = viewDelegate()) delegate->didMoveProgressBar(progress, m_bookList());
}

// Passes the notice on and starts nothing itself.
void downloadController::reStartDownload() {
  if (auto delegate = viewDelegate()) delegate->reStartDownloadForBookinfo(m_bookList());
}

void downloadController::didStartDownloadBook() {
  if (auto delegate = viewDelegate()) delegate->didStartDownloadBookForBookinfo(m_bookList());
}

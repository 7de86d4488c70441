/*
 * Runs the downloads of the shelf's books and carries their events to the rows, the database and
 * the listener. InitDownloader() makes the controllers, keyed by book id, and they report back
 * through the callbacks, which set the book's status: 0 paused or stopped, 1 finished, 2
 * downloading. Rows and listener are held weakly, so an event for a book that is not showing still
 * updates its state and skips the drawing. Covers are fetched or extracted on a worker and handed
 * to the row in a reply on the main queue.
 */
#include "app/shelf/data/lists/ShelfListDownloads.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/foundation/CatalogueLogins.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/download/downloadController.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace fs = std::filesystem;

namespace {

// Shared by all lists in the process. It goes up before the work is queued and down at the end of
// the reply, so 0 means the rows have been given their covers too.
std::atomic<int> sldCoverWork{0};

// <base>/<fvid>/Cover<fvid>.jpg; nothing for an unusable id.
std::optional<std::string> sldCoverFile(const book_info& book, bool createFolder) {
  const auto folder = SafePath::component(book.m_fvid);
  if (!folder) return std::nullopt;
  const std::string dir = BookFileManager::baseFolder(book) + "/" + *folder;
  if (createFolder) {
    std::error_code ignored;
    fs::create_directories(dir, ignored);
  }
  return dir + "/Cover" + *folder + ".jpg";
}

}  // namespace

ShelfListDownloads::~ShelfListDownloads() {
  if (timer_) timer_->invalidate();
}

// Can be called again for a changed list: books that have a controller are passed over and the
// timer is made once.
void ShelfListDownloads::InitDownloader(const BookList& dataSource) {
  for (const auto& entry : dataSource) {
    if (!entry || entry->type != 0) continue;
    // A paused book (0) gets a controller as well, so that a later tap has something to resume; it
    // is just not started.
    if (entry->m_n_status != 0 && entry->m_n_status != 2) continue;
    if (downloadControllers_.count(entry->m_fvid)) continue;
    auto controller = downloadController::create();
    controller->setUserUUID(userUUID_);
    controller->setM_bookList(entry);
    controller->setM_viewDelegate(weak_from_this());
    // Registered before it is initialised and started, so a callback that arrives during those
    // calls finds it through controllerFor().
    downloadControllers_[entry->m_fvid] = controller;
    controller->initDownloader();
    if (entry->m_n_status == 2) controller->startDownload();
  }
  if (!timer_) {
    timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [weak = weak_from_this()](NSTimer&) {
      if (auto self = weak.lock()) self->runTimer();
    });
  }
}

// The tick count is common to all controllers. Ticks 5, 10, 15 ... store progress; tick 30 stores
// it and then checks the download. Progress from didMoveProgressBar() stays in memory until such a
// tick or a pause.
void ShelfListDownloads::runTimer() {
  ++escTime_;
  // A copy: a check may end a download and its controller.
  const auto controllers = downloadControllers_;
  for (const auto& [fvid, controller] : controllers) {
    const auto book = controller->m_bookList();
    if (!book || (book->m_n_status != 2 && book->m_n_status != 5)) continue;
    if (escTime_ % 5 == 0) controller->updateSqlProgress(book->m_f_progress);
    if (escTime_ % 30 == 0) controller->checkDownload();
  }
}

// With a controller present the status is not changed here; the pause and restart callbacks write
// it together with the row and the database. A finished book (1) is left alone.
void ShelfListDownloads::toggleDownload(const std::shared_ptr<book_info>& book) {
  if (!book) return;
  auto controller = controllerFor(book->m_fvid);
  if (book->m_n_status == 2 || book->m_n_status == 5) {
    if (controller) controller->pauseDownload();
    return;
  }
  if (book->m_n_status != 0) return;
  if (!controller) {
    book->m_n_status = 2;
    return;
  }
  controller->resumeDownload();
}

std::shared_ptr<downloadController> ShelfListDownloads::controllerFor(const std::string& fvid) const {
  const auto it = downloadControllers_.find(fvid);
  return it == downloadControllers_.end() ? nullptr : it->second;
}

void ShelfListDownloads::removeController(const std::string& fvid) {
  auto it = downloadControllers_.find(fvid);
  if (it == downloadControllers_.end()) return;
  // The local reference keeps the controller alive through the pause. It leaves the map first, so
  // a pause callback finds no controller and writes nothing for the deleted book.
  auto controller = it->second;
  downloadControllers_.erase(it);
  controller->pauseDownload();
}

std::shared_ptr<ShelfBookRow> ShelfListDownloads::rowFor(const book_info& book) const {
  const auto it = showCellDictionary.find(book.m_fvid);
  return it == showCellDictionary.end() ? nullptr : it->second.lock();
}

void ShelfListDownloads::setRowCover(const std::string& fvid, const std::vector<uint8_t>& bytes) {
  // Looked up when the cover arrives, not when it was requested, so the bytes go to the row
  // showing the book now, or nowhere if it has scrolled away.
  const auto it = showCellDictionary.find(fvid);
  if (it == showCellDictionary.end()) return;
  if (auto row = it->second.lock()) row->setCover(bytes);
}

// --- Callbacks --------------------------------------------------------------------

void ShelfListDownloads::didStartDownloadBookForBookinfo(const Book& book) {
  if (!book) return;
  if (auto listener = delegate()) listener->didStartDownloadBook(*book);
  if (!book->m_remote_cover_url.empty()) {
    ++sldCoverWork;
    MainQueueReply::run(
        DispatchQueue::global(), [book] { return downloadCover(book); },
        [book, weak = weak_from_this()](std::vector<uint8_t> bytes) {
          if (auto self = weak.lock(); self && !bytes.empty()) self->setRowCover(book->m_fvid, bytes);
          // Lowered even when the list is gone, because the counter outlives it.
          --sldCoverWork;
        });
  }
}

void ShelfListDownloads::didMoveProgressBar(float progress, const Book& book) {
  if (!book) return;
  book->m_f_progress = progress;
  if (auto row = rowFor(*book)) row->setProgressBar(progress, true);
}

void ShelfListDownloads::didDownloadedForBookinfo(const Book& book) {
  if (!book) return;
  book->m_n_status = 1;
  if (auto row = rowFor(*book)) row->hideMask();
  // Erasing the controller or calling the listener may release the last outside reference to this
  // list; this one holds it to the end of the method.
  auto keep = shared_from_this();
  downloadControllers_.erase(book->m_fvid);
  if (auto listener = delegate()) listener->didDownloaded(*book);
  const int32_t type = book->m_n_bookType;
  if ((type == book_info::kTypeEpub || type == book_info::kTypePdzx) && book->m_n_bookSource == 5) {
    // The worker gets its own copy of the fields it needs, so it does not read a book that the
    // main thread may be changing.
    auto record = std::make_shared<book_info>();
    record->m_book_name = book->m_book_name;
    record->m_file_md5 = book->m_file_md5;
    record->m_n_bookType = type;
    record->m_fvid = book->m_fvid;
    record->m_remote_book_url = book->m_remote_book_url;
    record->m_n_bookSource = book->m_n_bookSource;
    record->m_n_status = 1;
    ++sldCoverWork;
    MainQueueReply::run(
        DispatchQueue::global(),
        [record] {
          BookFileManager files;
          // A PDZX book has to be converted before the EPUB cover step can work on it.
          if (record->m_n_bookType == book_info::kTypePdzx) files.savePdzxToEpub(*record);
          files.getEpubBookCover(*record);
          std::vector<uint8_t> bytes;
          if (const auto path = sldCoverFile(*record, false)) {
            // If no cover was extracted the stream doesn't open and the bytes stay empty, which
            // leaves the row's picture as it is.
            std::ifstream in(*path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
          }
          return bytes;
        },
        [record, weak = weak_from_this()](std::vector<uint8_t> bytes) {
          if (auto self = weak.lock(); self && !bytes.empty()) self->setRowCover(record->m_fvid, bytes);
          --sldCoverWork;
        });
  }
}

void ShelfListDownloads::didPauseDownloadForBookinfo(const Book& book) {
  if (!book) return;
  book->m_n_status = 0;
  if (auto row = rowFor(*book)) row->setMaskViewByState(0);
  if (auto controller = controllerFor(book->m_fvid)) {
    controller->updateSqlStatus(0);
    // Stored at once, as runTimer() skips paused books and would not save the last few seconds of
    // progress.
    controller->updateSqlProgress(book->m_f_progress);
  }
  if (auto listener = delegate()) listener->putDownloadStatus(*book, false, "", "");
}

void ShelfListDownloads::didErrorDownloadWithErrorMsg(const std::string& errorMsg, const std::string& extraInfo,
                                                      const Book& book) {
  if (!book) return;
  // The strings and the book are captured by value because the caller's references may be gone
  // when the main queue gets to this.
  DispatchQueue::main().async([weak = weak_from_this(), errorMsg, extraInfo, book] {
    auto self = weak.lock();
    if (!self) return;
    book->m_n_status = 0;
    if (auto row = self->rowFor(*book)) row->setMaskViewByState(-1);
    if (auto controller = self->controllerFor(book->m_fvid)) controller->updateSqlStatus(0);
    if (auto listener = self->delegate()) listener->putDownloadStatus(*book, false, errorMsg, extraInfo);
  });
}

void ShelfListDownloads::didUnEnoughSpaceToDownload(int32_t, const Book& book) {
  if (!book) return;
  book->m_n_status = 0;
  if (auto row = rowFor(*book)) row->setMaskViewByState(0);
  if (auto controller = controllerFor(book->m_fvid)) {
    // Storing 0 keeps InitDownloader() from starting the book by itself the next time it is
    // loaded.
    controller->updateSqlStatus(0);
    controller->pauseDownload();
  }
  if (auto listener = delegate()) listener->showNoSpaceAlert(kNoSpaceMessage);
}

void ShelfListDownloads::reStartDownloadForBookinfo(const Book& book) {
  if (!book) return;
  book->m_n_status = 2;
  if (auto row = rowFor(*book)) row->setMaskViewByState(1);
  // With 2 in the database, a download cut off by the app's end is started again by
  // InitDownloader().
  if (auto controller = controllerFor(book->m_fvid)) controller->updateSqlStatus(2);
  if (auto listener = delegate()) listener->putDownloadStatus(*book, true, "", "");
}

void ShelfListDownloads::triggerLoginEventForBookinfo(const Book& book) {
  if (!book) return;
  const std::string title = book->m_book_name;
  DispatchQueue::main().async([weak = weak_from_this(), title] {
    if (auto self = weak.lock()) {
      if (auto listener = self->delegate()) listener->showNeedLoginMessageWithBookTitle(title);
    }
  });
}

// --- Covers -----------------------------------------------------------------------

bool ShelfListDownloads::isCoverAddress(const std::string& url) {
  // Lower-cased first, so "HTTPS" passes as well as "http"; an empty address fails.
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("http") != std::string::npos;
}

int ShelfListDownloads::runningCoverWork() { return sldCoverWork; }

// Blocks until the server answers, so it belongs on a worker. An empty result stands for no usable
// address, a reply other than 200, an empty body or an unusable id.
std::vector<uint8_t> ShelfListDownloads::downloadCover(std::shared_ptr<book_info> book) {
  if (!book || !isCoverAddress(book->m_remote_cover_url)) return {};
  HttpRequest request(book->m_remote_cover_url);
  // A catalogue's cover reaches the catalogue's server with its kept login, as the
  // book's download does.
  if (book->m_n_bookSource == Download::kCatalogueSource) {
    // The login is looked up by the cover's own address; without a match the request goes out with
    // no credential.
    if (const auto login = CatalogueLogins::loginFor(book->m_remote_cover_url)) {
      request.setCredential(login->user, login->password, login->basic);
    }
  }
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return {};
  const auto path = sldCoverFile(*book, true);
  if (!path) return {};
  // Replaces an earlier cover of the same book. The bytes are returned for the row whether or not
  // the write succeeds.
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(response.body.data()), static_cast<std::streamsize>(response.body.size()));
  return response.body;
}

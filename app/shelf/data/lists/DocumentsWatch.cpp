/*
 * Finds book files dropped into the Documents folder and feeds them through the importer to the
 * shelf. A timer tick queues a scan, the scan gives a new file a watcher, the watcher's
 * fileDidTranslation() queues the import, and didImportBookWithFVID() brings the result back to
 * the main queue. Scans and imports hold separate locks, so a long import does not hold up
 * scanning. They share fileList_, the paths being watched or imported, under a third lock. The
 * object must be owned by a shared_ptr, because the queued work and the callbacks take their
 * references from it.
 */
#include "app/shelf/data/lists/DocumentsWatch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/shelf/data/lists/ShelfStructure.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"

namespace fs = std::filesystem;

namespace {

// Compared with a lower-cased extension, so entries are lower case and have no dot. Taking a kind
// out makes searchDocZip() delete such files instead of importing them.
constexpr const char* kDwImportedKinds[] = {"pdz", "pdf", "txt", "epub", "pdzx", "ppt",
                                            "pptx", "doc", "docx", "xls", "xlsx"};

}  // namespace

DocumentsWatch::DocumentsWatch(ShelfStructure& shelf, std::function<bool()> isInWindow,
                               std::function<void()> reloadAll)
    : shelf_(shelf), isInWindow_(std::move(isInWindow)), reloadAll_(std::move(reloadAll)) {}

DocumentsWatch::~DocumentsWatch() {
  if (fileSearchTimer_) fileSearchTimer_->invalidate();
  if (wifiObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(wifiObserver_);
}

void DocumentsWatch::start() {
  if (fileSearchTimer_) return;
  // The timer and the observer get a weak reference; a strong one would keep the object alive and
  // its destructor would not run to stop them.
  std::weak_ptr<DocumentsWatch> weak = weak_from_this();
  fileSearchTimer_ = NSTimer::scheduledTimerWithTimeInterval(kScanInterval, true, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->fileSearchTimerFired();
  });
  wifiObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kWifiUploadBookDoneEvent, nullptr, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->didImportBookWithFVID("");
      });
}

void DocumentsWatch::startThread(std::function<void()> work) {
  // Counted before queueing, so runningThreads() includes work that still waits for a worker. The
  // captured self keeps the raw this inside the work valid until it ends.
  ++running_;
  // On the shared workers, which the shutdown waits for.
  MainQueueReply::runUnanswered(DispatchQueue::global(), [self = shared_from_this(), work = std::move(work)] {
    work();
    --self->running_;
  });
}

void DocumentsWatch::fileSearchTimerFired() {
  if (isWifiUploading_) return;
  startThread([this] { searchDocZip(); });
}

void DocumentsWatch::searchDocZip() {
  std::lock_guard<std::mutex> scan(fileSearchLock_);
  const std::string folder = AppHome::documentsPath();
  std::error_code error;
  std::vector<std::string> names;
  // The names are collected first because the loop below deletes files from the same folder. A
  // folder that can't be opened gives no names.
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  for (const auto& name : names) {
    if (name.find('/') != std::string::npos) continue;
    // The last dot decides: "a.b.PDF" counts as "pdf", and a name without a dot is left alone.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) continue;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::string path = folder + "/" + name;
    if (std::any_of(std::begin(kDwImportedKinds), std::end(kDwImportedKinds),
                    [&](const char* kind) { return extension == kind; })) {
      {
        std::lock_guard<std::mutex> list(fileListLock_);
        // The path stays listed until its import ends, so the scans in between don't give the file
        // a second watcher.
        if (!fileList_.insert(path).second) continue;
      }
      auto watcher = std::make_shared<fileObserver>();
      watcher->setDelegate(weak_from_this());
      watcher->startObserver(path);
    } else if (extension != "plist") {
      // Only plain files: the books' own folders (named by their ids) have no kind.
      if (fs::is_regular_file(fs::symlink_status(path, error))) fs::remove(path, error);
    }
  }
}

void DocumentsWatch::fileDidTranslation(const std::string& path) {
  startThread([this, path] { TraversalDocZip(path); });
}

void DocumentsWatch::TraversalDocZip(const std::string& path) {
  // Also keeps m_bImporting true to its name: with two imports at once, the first to end would
  // clear it under the other.
  std::lock_guard<std::mutex> import(fileTransLock_);
  m_bImporting = true;
  BookFileManager importer;
  importer.setDelegate(weak_from_this());
  importer.importBookWithFilePath(path);
  {
    std::lock_guard<std::mutex> list(fileListLock_);
    // Dropped after the import, not before, or a scan running meanwhile would watch the file
    // again. A file still in the folder is picked up by the next scan.
    fileList_.erase(path);
  }
  m_bImporting = false;
}

void DocumentsWatch::didImportBookWithFVID(const std::string&) {
  // Imports end on a worker, while the shelf's lists and the screen belong to the main thread. The
  // id is not used, since the whole top level is renumbered.
  DispatchQueue::main().async([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    self->shelf_.setBookOrderAfterBookInfo();
    if (self->isInWindow_ && self->isInWindow_()) {
      if (self->reloadAll_) self->reloadAll_();
    } else {
      self->needReloadWhenAppear_ = true;
    }
  });
}

bool DocumentsWatch::isWatched(const std::string& path) const {
  std::lock_guard<std::mutex> list(fileListLock_);
  return fileList_.count(path) > 0;
}

size_t DocumentsWatch::watchedCount() const {
  std::lock_guard<std::mutex> list(fileListLock_);
  return fileList_.size();
}

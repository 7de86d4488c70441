#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/lists/fileObserver.h"
#include "platform/core/NSNotificationCenter.h"

class NSTimer;
class ShelfStructure;

// The shelf's Documents folder watch: every 6 s (while no Wi-Fi upload runs) a scan
// on a worker thread deletes files of other kinds, leaves plist files and gives each
// new book file a watcher; a file that stopped growing is imported on a worker
// thread, one import at a time; after an import the shelf renumbers and reloads (or
// reloads when it next appears). The shutdown waits for scans and imports.
class DocumentsWatch : public fileObserverDelegate,
                       public BookFileManagerDelegate,
                       public std::enable_shared_from_this<DocumentsWatch> {
 public:
  static constexpr double kScanInterval = 6.0;
  static constexpr const char* kWifiUploadBookDoneEvent = "wifiUploadBookDoneEvent";

  // `shelf` must outlive the watch; `isInWindow` and `reloadAll` are the screen's.
  DocumentsWatch(ShelfStructure& shelf, std::function<bool()> isInWindow, std::function<void()> reloadAll);
  ~DocumentsWatch() override;

  // Main thread: starts the 6-second scan timer once and listens for Wi-Fi imports.
  void start();
  void fileSearchTimerFired();
  // The scan itself (a worker thread in the running shelf).
  void searchDocZip();
  // The import of one file (a worker thread in the running shelf).
  void TraversalDocZip(const std::string& path);

  void didStartWifiUploadEvent() { isWifiUploading_ = true; }
  void didFinishWifiUploadEvent() { isWifiUploading_ = false; }

  void fileDidTranslation(const std::string& path) override;
  void didImportBookWithFVID(const std::string& fvid) override;

  bool isImporting() const { return m_bImporting; }
  bool isWatched(const std::string& path) const;
  size_t watchedCount() const;
  bool needReloadWhenAppear() const { return needReloadWhenAppear_; }
  void setNeedReloadWhenAppear(bool need) { needReloadWhenAppear_ = need; }
  // Scans and imports started and not yet finished.
  int runningThreads() const { return running_; }

 private:
  void startThread(std::function<void()> work);

  ShelfStructure& shelf_;
  std::function<bool()> isInWindow_;
  std::function<void()> reloadAll_;
  std::shared_ptr<NSTimer> fileSearchTimer_;
  std::mutex fileSearchLock_;
  std::mutex fileTransLock_;
  mutable std::mutex fileListLock_;
  std::set<std::string> fileList_;
  std::atomic<bool> m_bImporting{false};
  std::atomic<bool> isWifiUploading_{false};
  std::atomic<bool> needReloadWhenAppear_{false};
  std::atomic<int> running_{0};
  NSNotificationCenter::ObserverToken wifiObserver_;
};

/*
 * Brings each kind of open down to one book record, then builds the reader for the record's type
 * and hands it to the face. A local file is first copied into the cache, a book link is resolved
 * on a background thread, and a web file is downloaded unless a cached copy exists. The roads that
 * end in a reader meet in openRecord, which posts prepareReader to the main queue. Work posted to
 * a queue holds the opener weakly and does nothing once it is gone. The face hears openerFailed
 * from feedBackError alone, which lets a visible hint fade first.
 */
#include "app/pagebook/screens/entry/ResourceOpener.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/entry/BookPathResolution.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "app/pagebook/data/ResourceAddress.h"
#include "app/pagebook/data/ResourceRecords.h"
#include "app/pagebook/screens/entry/UIPreviewViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetError.h"
#include "platform/net/QueuedRequest.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace fs = std::filesystem;

namespace {

// With an error_code the check does not throw; a path that cannot be examined counts as missing.
bool resourceOpenerExists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// Makes the folder when missing and marks it for no backup.
void resourceOpenerMakeFolder(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return;
  // create_directories returns true when it made the folder, so the backup mark is set at creation
  // and an existing folder is left as it is.
  if (fs::create_directories(path, error)) ResourceOpener::addSkipBackupAttributeToItemAtURL(path);
}

// A range test: it relies on the office types being numbered together, with kTypeDoc lowest and
// kTypeXlsx highest.
bool resourceOpenerIsOffice(int32_t type) { return type >= book_info::kTypeDoc && type <= book_info::kTypeXlsx; }

bool resourceOpenerIsEpub(int32_t type) {
  return type == book_info::kTypeEpub || type == book_info::kTypeTxt || type == book_info::kTypePdzx;
}

// The openers by name: the readers they open tell them of their release by it.
struct ResourceOpenerNames {
  std::mutex mutex;
  // Weak pointers, so being listed here does not keep an opener alive. A second opener of the same
  // name takes the place of the first.
  std::map<std::string, std::weak_ptr<ResourceOpener>> openers;
};

ResourceOpenerNames& resourceOpenerNames() {
  static ResourceOpenerNames* names = new ResourceOpenerNames();
  return *names;
}

// The hint fades out, then `done` runs with it (none once it is gone).
void fadeHint(const std::shared_ptr<UIView>& shown, std::function<void(const std::shared_ptr<UIView>&)> done) {
  // The animation holds the hint weakly, so both blocks must cope with a view that went away
  // during the fade.
  std::weak_ptr<UIView> hint = shown;
  UIView::animateWithDuration(
      ResourceOpener::kHintFade,
      [hint] {
        if (auto view = hint.lock()) view->setAlpha(0);
      },
      [hint, done = std::move(done)](bool) { done(hint.lock()); });
}

}  // namespace

std::shared_ptr<ResourceOpener> ResourceOpener::create(ResourceOpenerFace& face, Manner manner) {
  // Copied before manner is moved into the opener; afterwards manner.name could no longer be
  // relied on.
  const std::string name = manner.name;
  auto opener = std::make_shared<ResourceOpener>(face, std::move(manner));
  if (!name.empty()) {
    ResourceOpenerNames& names = resourceOpenerNames();
    std::lock_guard lock(names.mutex);
    names.openers[name] = opener;
  }
  return opener;
}

std::shared_ptr<ResourceOpener> ResourceOpener::openerNamed(const std::string& name) {
  ResourceOpenerNames& names = resourceOpenerNames();
  std::lock_guard lock(names.mutex);
  const auto it = names.openers.find(name);
  // An entry whose opener has been destroyed stays in the map, and lock() turns it into null just
  // like an unknown name.
  return it == names.openers.end() ? nullptr : it->second.lock();
}

ResourceOpener::ResourceOpener(ResourceOpenerFace& face, Manner manner) : face_(face), manner_(std::move(manner)) {}

ResourceOpener::~ResourceOpener() {
  // The request may be held elsewhere and outlive the opener, so it is cut off from its delegate
  // here.
  if (download_) download_->clearDelegatesAndCancel();
}

std::string ResourceOpener::privateDocumentFolder() {
  return AppHome::libraryPath() + "/" + BookFolders::kPrivateFolder;
}

bool ResourceOpener::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return BackupExclusion::setExcluded(path);
}

std::string ResourceOpener::userUID() const {
  // The lock is needed because resolveBookPath reads the id on a background thread while the main
  // thread may set it. The caller gets a copy, not a reference.
  std::lock_guard lock(userMutex_);
  return userUID_;
}

void ResourceOpener::setUserUID(const std::string& uid) {
  std::lock_guard lock(userMutex_);
  userUID_ = uid;
}

void ResourceOpener::storeUser(const std::string& userUID, bool loginStatus) {
  setUserUID(userUID);
  loginStatus_ = loginStatus;
}

// Opening a record.

void ResourceOpener::openLocalResourceWithBookInfo(std::shared_ptr<book_info> book, const std::string& userUID,
                                                   bool loginStatus) {
  openRecord(std::move(book), 0, false, userUID, loginStatus);
}

void ResourceOpener::openRemoteResourceWithBookInfo(std::shared_ptr<book_info> book, bool rangeLimited,
                                                    const std::string& userUID, bool loginStatus) {
  openRecord(std::move(book), 1, rangeLimited, userUID, loginStatus);
}

void ResourceOpener::openRecord(std::shared_ptr<book_info> book, int32_t source, bool rangeLimited,
                                const std::string& userUID, bool loginStatus) {
  // A new open clears the mark of an earlier cancel; otherwise feedBackError and prepareReader
  // would return at once.
  cancelled_ = false;
  if (!book || !ResourceRecords::isKindOfSupportedType(book->m_n_bookType)) {
    feedBackError(kUnsupportedType);
    return;
  }
  storeUser(userUID, loginStatus);
  // The source is 0 from openLocalResourceWithBookInfo and 1 from openRemoteResourceWithBookInfo.
  book->m_n_book_source = source;
  showMessage(kLoadingText);
  std::weak_ptr<ResourceOpener> weak = weak_from_this();
  // The reader is built in a later turn of the main queue, where prepareReader looks at cancelled_
  // again. The block shares ownership of the record until then.
  DispatchQueue::main().async(
      [weak, book, rangeLimited] {
        if (auto self = weak.lock()) self->prepareReader(book, rangeLimited);
      });
}

// Opening a file on the device: a copy in the online cache is opened.

void ResourceOpener::openLocalResource(const std::string& name, int64_t type, const std::string& resourceUID,
                                       const std::string& filePath, const std::string& userUID, bool loginStatus) {
  cancelled_ = false;
  if (!ResourceRecords::isKindOfSupportedType(type)) {
    feedBackError(kUnsupportedType);
    return;
  }
  storeUser(userUID, loginStatus);
  if (!resourceOpenerExists(filePath)) {
    feedBackError(kOpenFailed);
    return;
  }
  // The id becomes part of a folder name and a file name, so it must be a single plain path
  // component before any path is built from it.
  if (!SafePath::component(resourceUID)) {
    feedBackError(kBadAddress);
    return;
  }
  const std::string folderName = kCachePrefix + resourceUID;
  const std::string folder = privateDocumentFolder() + "/" + folderName;
  resourceOpenerMakeFolder(folder);
  const std::string target = folder + "/" + resourceUID + ResourceRecords::fileExtension(type);
  std::error_code error;
  // skip_existing keeps a copy already cached under this id. Success is judged by the target being
  // there rather than by error, so an earlier copy is enough to go on.
  fs::copy_file(filePath, target, fs::copy_options::skip_existing, error);
  if (!resourceOpenerExists(target)) {
    feedBackError(kOpenFailed);
    return;
  }
  auto book = ResourceRecords::recordForFile(type, manner_.recordFromGivenFile ? filePath : target);
  if (!book) {
    feedBackError(kOpenFailed);
    return;
  }
  // The caller's name and id replace whatever the record builder put there, and the folder is
  // stored relative to the private document folder.
  book->m_book_name = name;
  book->m_file_dir = folderName;
  book->m_fvid = resourceUID;
  if (cancelled_) return;
  showMessage(kLoadingText);
  openLocalResourceWithBookInfo(book, userUID, loginStatus);
}

// Opening by address.

void ResourceOpener::openRemoteResource(const std::string& name, int64_t type, const std::string& resourceUID,
                                        const std::string& url, bool rangeLimited, const std::string& userUID,
                                        bool loginStatus) {
  cancelled_ = false;
  // Without an id, one is derived from the address as given, before cleaning. It later names the
  // cache folder, so the same derived id finds the same cached file.
  const std::string uid = resourceUID.empty() ? ResourceAddress::defaultResourceUID(url) : resourceUID;
  if (!ResourceRecords::isKindOfSupportedType(type)) {
    feedBackError(kUnsupportedType);
    return;
  }
  storeUser(userUID, loginStatus);
  ResourceJob job;
  job.name = name;
  job.url = ResourceAddress::cleaned(url);
  job.resourceUID = uid;
  job.type = type;
  job.rangeLimited = rangeLimited;
  // The road is chosen from the address as given, while the job carries the cleaned one.
  switch (ResourceAddress::road(url, type)) {
    case ResourceAddress::Road::kBookPath: {
      showMessage(kLoadingText);
      std::weak_ptr<ResourceOpener> weak = weak_from_this();
      // The resolving answers on the main thread itself.
      MainQueueReply::runUnanswered(DispatchQueue::global(), [weak, job] {
        if (auto self = weak.lock()) self->resolveBookPath(job);
      });
      return;
    }
    case ResourceAddress::Road::kDownload:
      // The id names a cache folder and a file: only a plain name will do.
      if (!SafePath::component(uid)) {
        feedBackError(kBadAddress);
        return;
      }
      showMessage(kLoadingText);
      startDownload(std::move(job));
      return;
    case ResourceAddress::Road::kUnsupportedType: feedBackError(kUnsupportedType); return;
    case ResourceAddress::Road::kBadAddress: feedBackError(kBadAddress); return;
  }
}

// Background thread.
void ResourceOpener::resolveBookPath(const ResourceJob& job) {
  const ResourceAddress::BookLink link = ResourceAddress::parseBookLink(job.url);
  BookPathResolution::Query query;
  query.serviceUrl = link.serviceUrl;
  query.bookNumber = link.bookNumber;
  query.ua = link.ua;
  query.dun = link.dun;
  // Read once, so the request, the rule file and the open that follows all use the same user even
  // if the id is changed meanwhile.
  query.userUUID = userUID();
  const BookPathResolution::Answer answer = BookPathResolution::request(query);
  const std::shared_ptr<book_info>& book = answer.book;
  // The book's id names its folder: only a plain name will do.
  const bool usableId = book && SafePath::component(book->m_fvid).has_value();
  // This blocks until the fetch is over, and it comes before the open is posted, so a rule file
  // that could be fetched is on disk before the reader is made.
  if (usableId && book->m_n_bookType == book_info::kTypePdzRuleNamed) fetchRuleFile(*book, query.userUUID);
  // An answer counts when its code is below 1, its id is usable and its page count is not zero.
  // Answer starts with code 1, so one that was not filled in is refused.
  if (answer.responseErrorCode < 1 && usableId && book->m_n_pages != 0) {
    book->m_file_dir = book->m_fvid;
    if (job.rangeLimited) {
      // atoi gives 0 for text that does not start with a number: "12" becomes page 12, an empty
      // value page 0. m_start_page keeps the text itself.
      book->m_n_current_page_type = std::atoi(link.pageType.c_str());
      book->m_n_current_page = std::atoi(link.pageNum.c_str());
      book->m_start_page = link.pageNum;
    }
    std::weak_ptr<ResourceOpener> weak = weak_from_this();
    const bool rangeLimited = job.rangeLimited;
    const std::string uid = query.userUUID;
    const bool status = loginStatus_;
    DispatchQueue::main().async(
        [weak, book, rangeLimited, uid, status] {
          if (auto self = weak.lock()) self->openRemoteResourceWithBookInfo(book, rangeLimited, uid, status);
        });
    return;
  }
  // The service's own message is preferred; the general text stands in when it is empty.
  reportOnMain(!answer.errorMsg.empty() ? answer.errorMsg : std::string(kBookInfoFailed));
}

// The page-name rule file of a rule-named book read online; a failed fetch is silent.
void ResourceOpener::fetchRuleFile(const book_info& book, const std::string& userUUID) {
  const std::string folder = privateDocumentFolder() + "/" + book.m_fvid;
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string path = folder + "/" + kRuleFileName;
  // A rule file already there is kept, so it is fetched once per book folder.
  if (resourceOpenerExists(path)) return;
  const std::string& pageUrl = book.m_remote_pdg_url;
  const size_t slash = pageUrl.rfind('/');
  // The last part of the page address is replaced: "a/b/0001" gives "a/b/InfoRule.dat". An address
  // without a slash gives the bare file name.
  const std::string url = (slash == std::string::npos ? std::string() : pageUrl.substr(0, slash + 1)) + kRuleFileName;
  const auto bytes = BookPathResolution::fetchRuleFile(book, url, userUUID);
  if (!bytes) return;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    // A partly written file must go, because the exists check above would take it for a complete
    // one next time. The stream is closed before the removal.
    if (!out) {
      out.close();
      fs::remove(path, error);
      return;
    }
  }
  addSkipBackupAttributeToItemAtURL(path);
}

// The download into the online cache.

void ResourceOpener::startDownload(ResourceJob job) {
  // For the id "42" the folder is "onlinecache_42", the partial file is "temp/42" inside it, and
  // the finished file is "42" plus the extension of the type.
  job.fileDir = kCachePrefix + job.resourceUID;
  const std::string folder = privateDocumentFolder() + "/" + job.fileDir;
  resourceOpenerMakeFolder(folder);
  resourceOpenerMakeFolder(folder + "/temp");
  job.savePath = folder + "/" + job.resourceUID + ResourceRecords::fileExtension(job.type);
  // Being there is taken as being complete. That holds for downloads because downloadFailed
  // removes the whole folder.
  if (resourceOpenerExists(job.savePath)) {
    if (manner_.opensDownloadedFile) {
      recordFromFile(job);
    } else {
      // The host's opener builds the record, takes the hint away, then hands the file over.
      std::weak_ptr<ResourceOpener> weak = weak_from_this();
      MainQueueReply::run(
          DispatchQueue::global(), [job] { ResourceRecords::recordForFile(job.type, job.savePath); },
          [weak, job] {
            auto self = weak.lock();
            if (!self || self->cancelled_) return;
            self->dismissMessageView();
            self->face_.openerFinishedDownload(job);
          });
    }
    return;
  }
  // The earlier request is silenced before downloadJob_ is overwritten, so it cannot report
  // against the new job.
  if (download_) download_->clearDelegatesAndCancel();
  face_.openerWillStartDownload();
  HttpRequest request(job.url);
  request.setTimeout(kDownloadTimeout);
  auto download = QueuedRequest::createDownload(std::move(request), job.savePath, folder + "/temp/" + job.resourceUID);
  download->setAllowsResume(false);
  download->setDelegate(std::static_pointer_cast<QueuedRequestDelegate>(shared_from_this()));
  std::weak_ptr<ResourceOpener> weak = weak_from_this();
  // The opener owns the request and the request owns this receiver; a strong pointer here would
  // keep both alive in a cycle.
  download->setDownloadProgressReceiver([weak](double fraction) {
    auto self = weak.lock();
    if (self && !self->cancelled_) self->face_.openerDownloadProgress(float(fraction));
  });
  // Job and request are stored before start, because the callbacks compare against download_ and
  // read downloadJob_.
  downloadJob_ = std::move(job);
  download_ = download;
  download->start();
}

void ResourceOpener::requestFinished(QueuedRequest& request) {
  // A call from a request that was replaced or cancelled no longer matches download_ and is
  // ignored.
  if (&request != download_.get()) return;
  // A server error also arrives as a finished request, so the status decides; a 404, say, is
  // handled as a network error and its saved body is removed.
  if (request.response().statusCode != 200) {
    downloadFailed(false);
    return;
  }
  download_.reset();
  downloadFinished();
}

void ResourceOpener::requestFailed(QueuedRequest& request) {
  if (&request != download_.get()) return;
  // The error code is read before downloadFailed resets download_, which may be the last owner of
  // the request.
  downloadFailed(request.response().errorCode == NetError::kTimedOut);
}

void ResourceOpener::downloadFinished() {
  // A copy, because the face may start another open from the call below and so overwrite
  // downloadJob_.
  const ResourceJob job = downloadJob_;
  face_.openerFinishedDownload(job);
  if (manner_.opensDownloadedFile) {
    recordFromFile(job);
    return;
  }
  std::weak_ptr<ResourceOpener> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(), [job] { ResourceRecords::recordForFile(job.type, job.savePath); },
      [weak] {
        if (auto self = weak.lock()) self->dismissMessageView();
      });
}

void ResourceOpener::downloadFailed(bool timedOut) {
  download_.reset();
  // Nothing of the resource stays behind: no partial file, no error page.
  SafePath::removeUnderRoot(privateDocumentFolder(), downloadJob_.fileDir);
  // The screen gets two calls for one failure: the download's own first, then openerFailed with
  // the text.
  face_.openerFailedDownload();
  feedBackError(timedOut ? kTimedOut : kNetworkError);
}

void ResourceOpener::recordFromFile(const ResourceJob& job) {
  std::weak_ptr<ResourceOpener> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(), [job] { return ResourceRecords::recordForFile(job.type, job.savePath); },
      [weak, job](std::shared_ptr<book_info> book) {
        auto self = weak.lock();
        // The file stays in the cache after a cancel; just the opening is dropped.
        if (!self || self->cancelled_) return;
        if (!book) {
          self->feedBackError(kOpenFailed);
          return;
        }
        book->m_book_name = job.name;
        book->m_file_dir = job.fileDir;
        book->m_fvid = job.resourceUID;
        // From here the file counts as a local one, so its record gets source 0 although it came
        // by address.
        self->openLocalResourceWithBookInfo(book, self->userUID(), self->loginStatus_);
      });
}

// The reader for the book type.

void ResourceOpener::prepareReader(const std::shared_ptr<book_info>& book, bool rangeLimited) {
  if (cancelled_) return;
  // This starts the fade and returns at once; the reader is built while the hint is still
  // disappearing.
  dismissMessageView();
  std::shared_ptr<UIViewController> reader;
  const int32_t type = book->m_n_bookType;
  if (resourceOpenerIsOffice(type)) {
    auto preview = std::make_shared<UIPreviewViewController>();
    preview->setBookinfor(book);
    reader = preview;
  } else if (resourceOpenerIsEpub(type)) {
    reader = ScreenMakers::make(EpubReaderRequest{book, manner_.name});
  } else {
    reader = ScreenMakers::make(PageReaderRequest{book, rangeLimited, userUID(), loginStatus_});
  }
  face_.openerPreparedReader(reader);
  // The check runs right after the face's call, so the screen must have pushed or presented the
  // reader within that call for it to be kept.
  if (resourceOpenerIsEpub(type)) keepEpubReaderIfShown(reader);
}

void ResourceOpener::keepEpubReaderIfShown(const std::shared_ptr<UIViewController>& reader) {
  UINavigationController* stack = reader->navigationController();
  // A stack of one means the reader is the root, which does not count as pushed.
  const bool pushed = stack && stack->viewControllers().size() > 1;
  if (pushed || reader->presentingViewController()) keptReader_ = reader;
}

void ResourceOpener::viewCanRelease(const UIViewController& reader) {
  // Compared by identity, so a late call from an older reader does not release the one kept now.
  if (keptReader_.get() == &reader) keptReader_.reset();
}

// Failures, the hint and the cancel.

void ResourceOpener::reportOnMain(const std::string& message) {
  std::weak_ptr<ResourceOpener> weak = weak_from_this();
  DispatchQueue::main().async(
      [weak, message] {
        if (auto self = weak.lock()) self->feedBackError(message);
      });
}

void ResourceOpener::feedBackError(const std::string& message) {
  if (cancelled_) return;
  // With no hint on screen the failure is told at once; otherwise it waits for the half-second
  // fade.
  if (!isMessageShowing()) {
    working_ = false;
    face_.openerFailed(message);
    return;
  }
  fadeHint(messageView_, [weak = weak_from_this(), message](const std::shared_ptr<UIView>& view) {
    if (view) view->removeFromSuperview();
    auto self = weak.lock();
    if (!self) return;
    self->working_ = false;
    // Checked again because the user may cancel during the fade.
    if (!self->cancelled_) self->face_.openerFailed(message);
  });
}

bool ResourceOpener::isMessageShowing() const {
  return messageView_ && messageView_->alpha() != 0 && messageView_->superview() != nullptr;
}

void ResourceOpener::showMessage(const std::string& text) {
  // Set before the window check, so the opener counts as working even when there is no place for a
  // hint.
  working_ = true;
  const auto& windows = UIApplication::sharedApplication().windows();
  UIViewController* host = windows.empty() ? nullptr : windows.front()->rootViewController().get();
  if (!host) return;
  UIView* hostView = host->view();
  // Made on first use and then reused. It cannot be made in the constructor, since
  // shared_from_this needs an opener already owned by a shared_ptr.
  if (!messageView_) {
    messageView_ = MessageView::create(hostView->bounds());
    messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(shared_from_this()));
    messageView_->m_messageCenterView()->setShowIndicator(true);
  }
  // The root controller may have changed since the last hint, so the view moves to the present one
  // and takes its size.
  if (messageView_->superview() != hostView) {
    messageView_->removeFromSuperview();
    messageView_->setFrame(hostView->bounds());
    hostView->addSubview(messageView_);
  }
  hostView->bringSubviewToFront(messageView_.get());
  messageView_->showMessage(text);
}

void ResourceOpener::dismissMessageView() {
  if (!messageView_) {
    working_ = false;
    return;
  }
  fadeHint(messageView_, [weak = weak_from_this()](const std::shared_ptr<UIView>& view) {
    auto self = weak.lock();
    // A hint shown again meanwhile stays.
    if (view && view->alpha() == 0) view->removeFromSuperview();
    // The same alpha test guards the flag: a hint that is visible again belongs to a newer step,
    // which still needs working_ to be true.
    if (self && (!view || view->alpha() == 0)) self->working_ = false;
  });
}

void ResourceOpener::clearDelegatesAndCancel() {
  // Set first, so that results which check the flag on the main thread are dropped.
  cancelled_ = true;
  working_ = false;
  if (download_) {
    download_->clearDelegatesAndCancel();
    download_.reset();
  }
  // The delegate goes before the hint does, so the screen hears nothing during the fade.
  face_.openerDropDelegate();
  dismissMessageView();
}

void ResourceOpener::clearDataCache() {
  const std::string folder = privateDocumentFolder();
  std::error_code error;
  std::vector<std::string> names;
  // A missing or unreadable folder sets error and ends the loop. Names are gathered first and
  // deleted afterwards, so the folder does not change while it is being read.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The lowered copy is for matching alone, so "OnlineCache_7" is found too; the name is kept in
    // its real case for the removal.
    if (lower.find("onlinecache") != std::string::npos) names.push_back(name);
  }
  for (const auto& name : names) SafePath::removeUnderRoot(folder, name);
}

#include "app/pagebook/entry/CommonReaderController.h"

#include "app/pagebook/records/book_info.h"

CommonReaderController& CommonReaderController::sharedController() {
  // Made once, under the lock of a function-local static, and never destroyed.
  static CommonReaderController* shared = new CommonReaderController();
  return *shared;
}

CommonReaderController::CommonReaderController()
    : core_(ResourceOpener::create(*this, ResourceOpener::Manner{true, false, "CommonReaderController"})) {}

void CommonReaderController::openLocalResourceWithBookInfo(std::shared_ptr<book_info> book,
                                                           const std::string& userUID, bool loginStatus) {
  core_->openLocalResourceWithBookInfo(std::move(book), userUID, loginStatus);
}

void CommonReaderController::openRemoteResourceWithBookInfo(std::shared_ptr<book_info> book, bool rangeLimite,
                                                            const std::string& userUID, bool loginStatus) {
  core_->openRemoteResourceWithBookInfo(std::move(book), rangeLimite, userUID, loginStatus);
}

void CommonReaderController::openLocalResource(const std::string& name, int64_t type, const std::string& resourceUID,
                                               const std::string& filePath, const std::string& userUID,
                                               bool loginStatus) {
  core_->openLocalResource(name, type, resourceUID, filePath, userUID, loginStatus);
}

void CommonReaderController::openRemoteResource(const std::string& name, int64_t type,
                                                const std::string& resourceUID, const std::string& url,
                                                bool rangeLimite, const std::string& userUID, bool loginStatus) {
  core_->openRemoteResource(name, type, resourceUID, url, rangeLimite, userUID, loginStatus);
}

void CommonReaderController::openerPreparedReader(const std::shared_ptr<UIViewController>& reader) {
  if (auto d = delegate()) d->commonReaderControllerDidPrepparedReaderViewController(reader);
}

void CommonReaderController::openerFailed(const std::string& message) {
  if (auto d = delegate()) d->commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(message);
}

void CommonReaderController::openerWillStartDownload() {
  if (auto d = delegate()) d->commonReaderControllerWillStartDownloadResource();
}

void CommonReaderController::openerDownloadProgress(float fraction) {
  if (auto d = delegate()) d->commonReaderControllerResourceDownloadingProgress(fraction);
}

void CommonReaderController::openerFinishedDownload(const ResourceJob&) {
  if (auto d = delegate()) d->commonReaderControllerDidFinishedDownloadResource();
}

void CommonReaderController::openerFailedDownload() {
  if (auto d = delegate()) d->commonReaderControllerDidFailedDownLoadResource();
}

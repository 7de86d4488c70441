/*
 * Passes the opener's events on to a delegate. ResourceOpenerEntry is set up with this class's
 * manner, and each override turns one event into one delegate call. The delegate is asked for anew
 * at every event, and an event that finds none is dropped.
 */
#include "app/pagebook/entry/CommonReaderController.h"

#include "app/pagebook/records/book_info.h"

CommonReaderController& CommonReaderController::sharedController() {
  // Made once, under the lock of a function-local static, and never destroyed.
  static CommonReaderController* shared = new CommonReaderController();
  // As the instance is never destroyed, this reference stays valid even while other static objects
  // are torn down at exit.
  return *shared;
}

CommonReaderController::CommonReaderController()
    : ResourceOpenerEntry(ResourceOpener::Manner{true, false, "CommonReaderController"}) {}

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

// The job is not handed on: the delegate learns only that the download has finished.
void CommonReaderController::openerFinishedDownload(const ResourceJob&) {
  if (auto d = delegate()) d->commonReaderControllerDidFinishedDownloadResource();
}

void CommonReaderController::openerFailedDownload() {
  if (auto d = delegate()) d->commonReaderControllerDidFailedDownLoadResource();
}

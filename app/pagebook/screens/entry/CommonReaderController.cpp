/*
 * Sets up the shared opener entry for the reader: a downloaded file is opened, and a local file's
 * record is built from its cached copy. The base class gets five delegate calls as member
 * pointers, while the end of a download is passed on by hand.
 */
#include "app/pagebook/screens/entry/CommonReaderController.h"

#include "app/pagebook/data/records/book_info.h"

CommonReaderController& CommonReaderController::sharedController() {
  // Made once, under the lock of a function-local static, and never destroyed.
  static CommonReaderController* shared = new CommonReaderController();
  return *shared;
}

using ReaderDelegate = CommonReaderControllerDelegate;

CommonReaderController::CommonReaderController()
    : ResourceOpenerEntry(ResourceOpener::Manner{true, false, "CommonReaderController"},
                          {&ReaderDelegate::commonReaderControllerDidPrepparedReaderViewController,
                           &ReaderDelegate::commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg,
                           &ReaderDelegate::commonReaderControllerWillStartDownloadResource,
                           &ReaderDelegate::commonReaderControllerResourceDownloadingProgress,
                           &ReaderDelegate::commonReaderControllerDidFailedDownLoadResource}) {}

// In this manner the core calls it after a status 200 and before the record is built. A file found
// in the cache skips it.
void CommonReaderController::openerFinishedDownload(const ResourceJob&) {
  if (auto d = delegate()) d->commonReaderControllerDidFinishedDownloadResource();
}


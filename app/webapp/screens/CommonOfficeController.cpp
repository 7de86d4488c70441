/*
 * Connects the document opener core to a delegate: the constructor gives the base class the
 * delegate methods to call, and the override at the end turns a finished job into a dictionary for
 * the delegate. The static methods keep no state and pass their work on to ResourceRecords and
 * ResourceOpener.
 */
#include "app/webapp/screens/CommonOfficeController.h"

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/ResourceRecords.h"

CommonOfficeController& CommonOfficeController::sharedController() {
  // Made once, under the lock of a function-local static, and never destroyed.
  static CommonOfficeController* shared = new CommonOfficeController();
  return *shared;
}

using OfficeDelegate = CommonOfficeControllerDelegate;

// The finished-download callback is the one delegate method not listed here, because
// openerFinishedDownload delivers it with a dictionary. Keep the order of the list: the start and
// the failed-download callbacks have the same signature, so a swap is easy to miss.
CommonOfficeController::CommonOfficeController()
    : ResourceOpenerEntry(ResourceOpener::Manner{false, true, "CommonOfficeController"},
                          {&OfficeDelegate::CommonOfficeControllerDidPrepparedReaderViewController,
                           &OfficeDelegate::CommonOfficeControllerDidFailedToPrepparReaderViewControllerWithErrorMsg,
                           &OfficeDelegate::CommonOfficeControllerWillStartDownloadResource,
                           &OfficeDelegate::CommonOfficeControllerResourceDownloadingProgress,
                           &OfficeDelegate::CommonOfficeControllerDidFailedDownLoadResource}) {}

std::shared_ptr<book_info> CommonOfficeController::getBookInforWithResourceType(int64_t type,
                                                                                const std::string& path) {
  return ResourceRecords::recordForFile(type, path);
}

std::string CommonOfficeController::getFileExtensionWithResourceType(int64_t type) {
  return ResourceRecords::fileExtension(type);
}

bool CommonOfficeController::isKindOfSupportedType(int64_t type) { return ResourceRecords::isKindOfSupportedType(type); }

bool CommonOfficeController::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return ResourceOpener::addSkipBackupAttributeToItemAtURL(path);
}

Json CommonOfficeController::resourceDictionary(const ResourceJob& job) {
  // "type" carries the file extension looked up from the job's numeric type, not the number
  // itself.
  return Json{{"name", job.name},
              {"file", job.url},
              {"resourceUID", job.resourceUID},
              {"type", ResourceRecords::fileExtension(job.type)},
              {"rangeLimited", job.rangeLimited},
              {"resourcefileDir", job.fileDir},
              {"resourceSavePath", job.savePath}};
}

void CommonOfficeController::openerFinishedDownload(const ResourceJob& job) {
  // Without a delegate the dictionary is not even built and the finished job goes unreported.
  if (auto d = delegate()) d->CommonOfficeControllerDidFinishedDownloadResource(resourceDictionary(job));
}


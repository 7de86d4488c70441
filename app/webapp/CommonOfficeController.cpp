/*
 * Gives the app one shared entry for opening resources and reports the progress to a delegate.
 * Questions about records, extensions and supported types go to ResourceRecords, while the opening
 * itself is the base class's work. The base's events arrive in the opener methods, which pass each
 * one to the delegate, or drop it if none is set.
 */
#include "app/webapp/CommonOfficeController.h"

#include "app/pagebook/records/book_info.h"
#include "app/pagebook/entry/ResourceRecords.h"

CommonOfficeController& CommonOfficeController::sharedController() {
  // Made once, under the lock of a function-local static, and never destroyed.
  static CommonOfficeController* shared = new CommonOfficeController();
  return *shared;
}

CommonOfficeController::CommonOfficeController()
    : ResourceOpenerEntry(ResourceOpener::Manner{false, true, "CommonOfficeController"}) {}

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

// Describes a job for the delegate. "type" holds the file extension derived from the job's type,
// not the number itself, so readers of the dictionary must compare strings.
Json CommonOfficeController::resourceDictionary(const ResourceJob& job) {
  return Json{{"name", job.name},
              {"file", job.url},
              {"resourceUID", job.resourceUID},
              {"type", ResourceRecords::fileExtension(job.type)},
              {"rangeLimited", job.rangeLimited},
              {"resourcefileDir", job.fileDir},
              {"resourceSavePath", job.savePath}};
}

// The delegate is looked up anew for each event, so one that is replaced or removed during a
// download affects the events that follow.
void CommonOfficeController::openerPreparedReader(const std::shared_ptr<UIViewController>& reader) {
  if (auto d = delegate()) d->CommonOfficeControllerDidPrepparedReaderViewController(reader);
}

void CommonOfficeController::openerFailed(const std::string& message) {
  if (auto d = delegate()) d->CommonOfficeControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(message);
}

void CommonOfficeController::openerWillStartDownload() {
  if (auto d = delegate()) d->CommonOfficeControllerWillStartDownloadResource();
}

void CommonOfficeController::openerDownloadProgress(float fraction) {
  if (auto d = delegate()) d->CommonOfficeControllerResourceDownloadingProgress(fraction);
}

// The delegate receives the dictionary, not the job, so a job field it needs must be added to
// resourceDictionary.
void CommonOfficeController::openerFinishedDownload(const ResourceJob& job) {
  if (auto d = delegate()) d->CommonOfficeControllerDidFinishedDownloadResource(resourceDictionary(job));
}

// Unlike openerFailed, this report carries no message.
void CommonOfficeController::openerFailedDownload() {
  if (auto d = delegate()) d->CommonOfficeControllerDidFailedDownLoadResource();
}

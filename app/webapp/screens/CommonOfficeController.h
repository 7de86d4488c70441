#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/pagebook/screens/entry/ResourceOpenerEntry.h"
#include "platform/core/Json.h"

class book_info;
class UIViewController;

// The web-app host's screen that opens documents through the document opener.
// Every call comes on the main thread.
class CommonOfficeControllerDelegate {
 public:
  virtual ~CommonOfficeControllerDelegate() = default;
  virtual void CommonOfficeControllerDidPrepparedReaderViewController(
      const std::shared_ptr<UIViewController>& reader) = 0;
  virtual void CommonOfficeControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(
      const std::string& message) = 0;
  virtual void CommonOfficeControllerWillStartDownloadResource() {}
  // The file is in the cache: {"name", "file", "resourceUID", "type" (its extension,
  // ".ppt"), "rangeLimited", "resourcefileDir", "resourceSavePath"}.
  virtual void CommonOfficeControllerDidFinishedDownloadResource(const Json& resource) { (void)resource; }
  virtual void CommonOfficeControllerDidFailedDownLoadResource() {}
  virtual void CommonOfficeControllerResourceDownloadingProgress(float fraction) { (void)fraction; }
};

// The document opener of the web-app host: the reader entry's twin on the same
// core, except that a downloaded file goes to the delegate and is not opened.
// One instance for the process.
class CommonOfficeController : public ResourceOpenerEntry<CommonOfficeControllerDelegate> {
 public:
  static CommonOfficeController& sharedController();

  // The record builders and the type table the opener shares with the reader entry.
  static std::shared_ptr<book_info> getBookInforWithResourceType(int64_t type, const std::string& path);
  static std::string getFileExtensionWithResourceType(int64_t type);
  static bool isKindOfSupportedType(int64_t type);
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);

  bool isMessageShowing() const { return core().isMessageShowing(); }

  // The resource dictionary the delegate receives for a cached file.
  static Json resourceDictionary(const ResourceJob& job);

  void openerFinishedDownload(const ResourceJob& job) override;

 private:
  CommonOfficeController();
};

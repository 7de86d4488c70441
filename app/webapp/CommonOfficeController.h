#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/pagebook/entry/ResourceOpener.h"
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
class CommonOfficeController : public ResourceOpenerFace {
 public:
  static CommonOfficeController& sharedController();

  void openRemoteResource(const std::string& name, int64_t type, const std::string& resourceUID,
                          const std::string& url, bool rangeLimite, const std::string& userUID, bool loginStatus);
  void openRemoteResourceWithBookInfo(std::shared_ptr<book_info> book, bool rangeLimite, const std::string& userUID,
                                      bool loginStatus);
  void openLocalResource(const std::string& name, int64_t type, const std::string& resourceUID,
                         const std::string& filePath, const std::string& userUID, bool loginStatus);
  void openLocalResourceWithBookInfo(std::shared_ptr<book_info> book, const std::string& userUID, bool loginStatus);
  void clearDelegatesAndCancel() { core_->clearDelegatesAndCancel(); }
  void tapToCancel() { core_->tapToCancel(); }
  static void clearDataCache() { ResourceOpener::clearDataCache(); }
  void viewCanRelease(const UIViewController& reader) { core_->viewCanRelease(reader); }

  // The record builders and the type table the opener shares with the reader entry.
  static std::shared_ptr<book_info> getBookInforWithResourceType(int64_t type, const std::string& path);
  static std::string getFileExtensionWithResourceType(int64_t type);
  static bool isKindOfSupportedType(int64_t type);
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);

  bool isWorking() const { return core_->isWorking(); }
  bool isMessageShowing() const { return core_->isMessageShowing(); }
  std::shared_ptr<CommonOfficeControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CommonOfficeControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  ResourceOpener& core() { return *core_; }

  // The resource dictionary the delegate receives for a cached file.
  static Json resourceDictionary(const ResourceJob& job);

  void openerPreparedReader(const std::shared_ptr<UIViewController>& reader) override;
  void openerFailed(const std::string& message) override;
  void openerWillStartDownload() override;
  void openerDownloadProgress(float fraction) override;
  void openerFinishedDownload(const ResourceJob& job) override;
  void openerFailedDownload() override;
  void openerDropDelegate() override { delegate_.reset(); }

 private:
  CommonOfficeController();
  std::shared_ptr<ResourceOpener> core_;
  std::weak_ptr<CommonOfficeControllerDelegate> delegate_;
};

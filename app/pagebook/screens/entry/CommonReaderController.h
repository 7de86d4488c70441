#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/pagebook/screens/entry/ResourceOpenerEntry.h"

class book_info;
class UIViewController;

// The screen that opens books through the reader entry. Every call comes on the
// main thread; exactly one of the two required calls ends an open that was not
// cancelled.
class CommonReaderControllerDelegate {
 public:
  virtual ~CommonReaderControllerDelegate() = default;
  // The reader is ready: the screen shows it (the office preview modally).
  virtual void commonReaderControllerDidPrepparedReaderViewController(
      const std::shared_ptr<UIViewController>& reader) = 0;
  virtual void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(
      const std::string& message) = 0;
  // A file download starts (not for a file already cached).
  virtual void commonReaderControllerWillStartDownloadResource() {}
  virtual void commonReaderControllerResourceDownloadingProgress(float fraction) { (void)fraction; }
  // The download ended with status 200.
  virtual void commonReaderControllerDidFinishedDownloadResource() {}
  virtual void commonReaderControllerDidFailedDownLoadResource() {}
};

// The one entry through which the app opens a book or document in the right
// reader: a record of a book on the device or read online, a file on the device,
// or an address ("book://" links through the book-path request, "http://" and
// "https://" files downloaded into the online cache). One instance for the process.
class CommonReaderController : public ResourceOpenerEntry<CommonReaderControllerDelegate> {
 public:
  static CommonReaderController& sharedController();

  std::string userUID() const { return core().userUID(); }
  void setUserUID(const std::string& uid) { core().setUserUID(uid); }
  bool userLoginStatus() const { return core().userLoginStatus(); }
  void setUserLoginStatus(bool status) { core().setUserLoginStatus(status); }

  void openerFinishedDownload(const ResourceJob& job) override;

 private:
  CommonReaderController();
};

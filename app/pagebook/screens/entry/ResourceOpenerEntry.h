#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/pagebook/screens/entry/ResourceOpener.h"

class book_info;
class UIViewController;

// A process-wide opener on the shared core that tells one screen, its `Delegate`,
// how an open goes: the four ways in, the cancel, the release of a shown reader and
// the delegate itself. The reader entry and the web-app host's document opener are
// two of these; each names its delegate's calls for the core's news (`Calls`) and
// tells a finished download itself.
template <class Delegate>
class ResourceOpenerEntry : public ResourceOpenerFace {
 public:
  struct Calls {
    void (Delegate::*prepared)(const std::shared_ptr<UIViewController>& reader);
    void (Delegate::*failed)(const std::string& message);
    void (Delegate::*willStartDownload)();
    void (Delegate::*downloadProgress)(float fraction);
    void (Delegate::*failedDownload)();
  };

  void openLocalResourceWithBookInfo(std::shared_ptr<book_info> book, const std::string& userUID, bool loginStatus) {
    core_->openLocalResourceWithBookInfo(std::move(book), userUID, loginStatus);
  }
  void openRemoteResourceWithBookInfo(std::shared_ptr<book_info> book, bool rangeLimite, const std::string& userUID,
                                      bool loginStatus) {
    core_->openRemoteResourceWithBookInfo(std::move(book), rangeLimite, userUID, loginStatus);
  }
  void openLocalResource(const std::string& name, int64_t type, const std::string& resourceUID,
                         const std::string& filePath, const std::string& userUID, bool loginStatus) {
    core_->openLocalResource(name, type, resourceUID, filePath, userUID, loginStatus);
  }
  void openRemoteResource(const std::string& name, int64_t type, const std::string& resourceUID,
                          const std::string& url, bool rangeLimite, const std::string& userUID, bool loginStatus) {
    core_->openRemoteResource(name, type, resourceUID, url, rangeLimite, userUID, loginStatus);
  }
  void clearDelegatesAndCancel() { core_->clearDelegatesAndCancel(); }
  void tapToCancel() { core_->tapToCancel(); }
  static void clearDataCache() { ResourceOpener::clearDataCache(); }
  void viewCanRelease(const UIViewController& reader) { core_->viewCanRelease(reader); }

  bool isWorking() const { return core_->isWorking(); }
  std::shared_ptr<Delegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<Delegate> delegate) { delegate_ = std::move(delegate); }
  ResourceOpener& core() { return *core_; }
  const ResourceOpener& core() const { return *core_; }

  void openerPreparedReader(const std::shared_ptr<UIViewController>& reader) override { tell(calls_.prepared, reader); }
  void openerFailed(const std::string& message) override { tell(calls_.failed, message); }
  void openerWillStartDownload() override { tell(calls_.willStartDownload); }
  void openerDownloadProgress(float fraction) override { tell(calls_.downloadProgress, fraction); }
  void openerFailedDownload() override { tell(calls_.failedDownload); }
  void openerDropDelegate() override { delegate_.reset(); }

 protected:
  // The core is known by the manner's name (the EPUB reader's arguments name it).
  ResourceOpenerEntry(ResourceOpener::Manner manner, Calls calls)
      : core_(ResourceOpener::create(*this, std::move(manner))), calls_(calls) {}

  // The delegate's `call`, while there is a delegate.
  template <class Call, class... Arguments>
  void tell(Call call, Arguments&&... arguments) {
    if (auto d = delegate()) ((*d).*call)(std::forward<Arguments>(arguments)...);
  }

 private:
  std::shared_ptr<ResourceOpener> core_;
  Calls calls_;
  std::weak_ptr<Delegate> delegate_;
};

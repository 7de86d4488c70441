#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/pagebook/entry/ResourceOpener.h"

class book_info;
class UIViewController;

// A process-wide opener on the shared core that tells one screen, its `Delegate`,
// how an open goes: the four ways in, the cancel, the release of a shown reader and
// the delegate itself. The reader entry and the web-app host's document opener are
// two of these; each turns the core's news into its own delegate's calls.
template <class Delegate>
class ResourceOpenerEntry : public ResourceOpenerFace {
 public:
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

  void openerDropDelegate() override { delegate_.reset(); }

 protected:
  // The core is known by the manner's name (the EPUB reader's arguments name it).
  explicit ResourceOpenerEntry(ResourceOpener::Manner manner) : core_(ResourceOpener::create(*this, std::move(manner))) {}

 private:
  std::shared_ptr<ResourceOpener> core_;
  std::weak_ptr<Delegate> delegate_;
};

/*
 * Passes the reads and changes of a folder screen on to the link above it. Both directions hold
 * that link weakly and lock it just for the length of one call, so a chain never keeps the screens
 * above alive. A change is forwarded first and the callback runs after it returns, so a reload
 * started there finds the change already made. With links stacked, the callbacks therefore run
 * from the topmost link down to the one that was called.
 */
#include "app/subscriptions/screens/folders/MyFolderChainLink.h"

#include <utility>

MyFolderChainLink::MyFolderChainLink(std::weak_ptr<MyResInFolderViewDataSource> source,
                                     std::weak_ptr<MyResInFolderViewDelegate> delegate, int64_t folderID,
                                     std::function<void()> changed)
    : source_(std::move(source)), delegate_(std::move(delegate)), folderID_(folderID), changed_(std::move(changed)) {}

void MyFolderChainLink::afterChange() const {
  // The callback may be empty, in which case a change is just forwarded.
  if (changed_) changed_();
}

// --- reads ---

FolderResList MyFolderChainLink::getResInFolderWithFolderID(int64_t folderID) const {
  auto supplier = source_.lock();
  return supplier ? supplier->getResInFolderWithFolderID(folderID) : FolderResList();
}

FolderResList MyFolderChainLink::getAllResToBeSearch() const {
  auto supplier = source_.lock();
  return supplier ? supplier->getAllResToBeSearch() : FolderResList();
}

// The batch editor names no folder, so it gets the rows of the folder this link was built for.
FolderResList MyFolderChainLink::arrResDataInEditViewController() { return getResInFolderWithFolderID(folderID_); }

// --- changes ---

bool MyFolderChainLink::didTriggerDeleteEventInFolderWithInfo(const std::shared_ptr<QMResInfo>& res) {
  // Stays false when the link above is gone; the callback runs even then, so the screen still
  // reads its list again.
  bool handled = false;
  if (auto upward = delegate_.lock()) handled = upward->didTriggerDeleteEventInFolderWithInfo(res);
  afterChange();
  return handled;
}

void MyFolderChainLink::changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>& res) {
  if (auto upward = delegate_.lock()) upward->changeParentFolderWithInfo(res);
  afterChange();
}

void MyFolderChainLink::didTriggerConfirmOrderEvent() {
  if (auto upward = delegate_.lock()) upward->didTriggerConfirmOrderEvent();
  afterChange();
}

void MyFolderChainLink::exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& moved,
                                                            const std::shared_ptr<QMResInfo>& target) {
  if (auto upward = delegate_.lock()) upward->exchangeObjectInArrAllResWithObject(moved, target);
  afterChange();
}

void MyFolderChainLink::changeParentFolderWithArrInfo(const FolderResList& list) {
  if (auto upward = delegate_.lock()) upward->changeParentFolderWithArrInfo(list);
  afterChange();
}

void MyFolderChainLink::removeAllDataInArrInfo(const FolderResList& list) {
  if (auto upward = delegate_.lock()) upward->removeAllDataInArrInfo(list);
  afterChange();
}

bool MyFolderChainLink::didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  // Tested before anything else, so a null folder does not cause a reload either.
  if (!folder) return false;
  bool handled = false;
  if (auto upward = delegate_.lock()) handled = upward->didTriggerCreateNewFolderEventWithObject(folder);
  afterChange();
  return handled;
}

bool MyFolderChainLink::didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (!folder) return false;
  bool handled = false;
  if (auto upward = delegate_.lock()) handled = upward->didTriggerUpdateNewFolderEventWithObject(folder);
  afterChange();
  return handled;
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/subscriptions/screens/mine/MyResEditViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"

// One link of the chain of the user's folder screens: the data source and delegate a
// folder screen hands to the screens it opens (its sub-folders, the batch editor, the
// search). It owns no data: every read goes to the link above (in the end the
// my-subscriptions screen), every change too, and after a change `changed` runs so
// that its folder screen reads its list again. Without a link above, a read finds
// nothing and a change answers false.
class MyFolderChainLink : public MyResInFolderViewDataSource,
                          public MyResInFolderViewDelegate,
                          public MyResEditViewDataSource,
                          public MyResEditViewDelegate,
                          public MySubscribedSearchViewDataSource {
 public:
  // `folderID` is the folder of the link's own screen (the batch editor's rows).
  MyFolderChainLink(std::weak_ptr<MyResInFolderViewDataSource> source,
                    std::weak_ptr<MyResInFolderViewDelegate> delegate, int64_t folderID,
                    std::function<void()> changed);

  // --- reads ---
  FolderResList getResInFolderWithFolderID(int64_t folderID) const override;
  FolderResList getAllResToBeSearch() const override;
  FolderResList arrResDataInEditViewController() override;

  // --- changes: passed upwards, then `changed` ---
  bool didTriggerDeleteEventInFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override;
  void changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerConfirmOrderEvent() override;
  void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& moved,
                                           const std::shared_ptr<QMResInfo>& target) override;
  void changeParentFolderWithArrInfo(const FolderResList& list) override;
  void removeAllDataInArrInfo(const FolderResList& list) override;
  // A null folder is no change: false, and nothing is passed on.
  bool didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;
  bool didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;

 private:
  void afterChange() const;

  std::weak_ptr<MyResInFolderViewDataSource> source_;
  std::weak_ptr<MyResInFolderViewDelegate> delegate_;
  int64_t folderID_;
  std::function<void()> changed_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class FolderInfor;
class QMResInfo;
class ResFolderInfo;

using FolderResList = std::vector<std::shared_ptr<QMResInfo>>;

// Where a folder screen of the user reads its resources. The my-subscriptions
// screen answers for a top-level folder; a folder screen answers for the folder
// screens it opens by asking its own source, so a chain ends at the same rows.
class MyResInFolderViewDataSource {
 public:
  virtual ~MyResInFolderViewDataSource() = default;
  // The resources whose `parentFid` is `folderID`, in the supplier's order.
  virtual FolderResList getResInFolderWithFolderID(int64_t folderID) const = 0;
  // Every resource of the user except folders.
  virtual FolderResList getAllResToBeSearch() const = 0;
};

// Carries out the changes a folder screen of the user makes. Every operation is
// optional: a folder screen passes them upwards, the my-subscriptions screen acts.
class MyResInFolderViewDelegate {
 public:
  virtual ~MyResInFolderViewDelegate() = default;
  virtual bool didTriggerDeleteEventInFolderWithInfo(const std::shared_ptr<QMResInfo>&) { return false; }
  // One resource, already given its new folder and order and stored, was moved.
  virtual void changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>&) {}
  virtual void didTriggerConfirmOrderEvent() {}
  virtual void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>&,
                                                   const std::shared_ptr<QMResInfo>&) {}
  virtual void changeParentFolderWithArrInfo(const FolderResList&) {}
  virtual void removeAllDataInArrInfo(const FolderResList&) {}
  virtual bool didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) { return false; }
  virtual bool didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>&) { return false; }
};

// Opens the user's own folder (`MyResInFolderViewController`).
struct MyResInFolderRequest {
  static constexpr const char* kScreen = "MyResInFolderViewController";

  std::shared_ptr<FolderInfor> folderInfo;
  std::weak_ptr<MyResInFolderViewDataSource> dataSource;
  std::weak_ptr<MyResInFolderViewDelegate> delegate;

  Json toJson() const;
};

// Where another user's folder screen reads that user's rows: those with pin flag
// `topSign` in folder `folder`, in the list's order.
class UserResInFolderViewDelegate {
 public:
  virtual ~UserResInFolderViewDelegate() = default;
  virtual FolderResList arrListDataWithTopSignFlag(int64_t topSign, int64_t folder) const = 0;
};

// Opens another user's folder (`UserResInFolderViewController`).
struct UserResInFolderRequest {
  static constexpr const char* kScreen = "UserResInFolderViewController";

  std::shared_ptr<FolderInfor> folderInfo;
  std::string showUserName;
  std::string showUserUID;
  std::weak_ptr<UserResInFolderViewDelegate> delegate;

  Json toJson() const;
};

// Opens the recommendations of a market folder (`UserRecoInFolderViewController`).
struct UserRecoInFolderRequest {
  static constexpr const char* kScreen = "UserRecoInFolderViewController";

  std::shared_ptr<ResFolderInfo> resFolderInfor;

  Json toJson() const;
};

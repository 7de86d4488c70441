#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/store/RssStoreFile.h"

class ResControlInfo;

// The control records of the subscription database (table "subscription_control",
// one set for the whole client, in the order they were stored): per category how
// its resources open and log in.
class RssControlRecords : public RssStoreFile {
 public:
  static constexpr const char* kControlTable = "subscription_control";

  using RssStoreFile::RssStoreFile;

  bool createResControlTable();
  std::vector<std::shared_ptr<ResControlInfo>> allResControlInfors();
  std::shared_ptr<ResControlInfo> resControlInforWithCataIDString(const std::string& cateIdStr);
  bool saveResControlInfoInArrInfo(const std::vector<std::shared_ptr<ResControlInfo>>& list);
  // Drops the control table, makes it anew and stores the list, in one
  // transaction: a reader sees the old records or the new ones, never none, and a
  // failure keeps the old ones. False when anything failed.
  bool replaceResControlInfos(const std::vector<std::shared_ptr<ResControlInfo>>& list);

 private:
  // Inserts the control records on the open connection; false at the first
  // statement that does not prepare.
  bool insertControls(const std::vector<std::shared_ptr<ResControlInfo>>& list, bool stopAtFailedStep);
};

#include "app/subscriptions/folders/FolderRows.h"

#include "app/resource/records/QMResInfo.h"
#include "app/subscriptions/mine/MySubscribedResLists.h"

namespace FolderRows {

std::string reuseIdentifierFor(const QMResInfo& res) {
  if (res.cateIdStr == QMResInfo::kCateUserFolder) return "cellIdentifierfolder";
  if (res.cateIdStr == QMResInfo::kCateGroup) return "cellIdentifiergroup";
  return "cellIdentifierres";
}

double heightFor(const QMResInfo& res) { return MySubscribedResLists::rowHeightFor(res); }

}  // namespace FolderRows

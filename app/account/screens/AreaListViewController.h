#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/account/screens/PassportListViewController.h"
#include "app/account/data/records/RegionInfor.h"

// "全国省市": the cities of the passport service ("/org/allcity"); a city opens its
// unit list.
class AreaListViewController : public PassportListViewController {
 public:
  static constexpr const char* kAllCityPath = "/org/allcity";

  const std::vector<RegionInfor>& regionList() const { return regionList_; }

  void viewDidLoad() override;
  void getRegionInforlist();
  // The cities of a reply body; empty unless "result" is true and "citys" a non-empty array.
  static std::vector<RegionInfor> parseRegions(const std::string& body);

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(regionList_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

 protected:
  std::string screenTitle() const override { return "全国省市"; }

 private:
  std::vector<RegionInfor> regionList_;
};

/*
 * Fetches the list of cities from the passport service and shows it as a table, one row per city.
 * The load starts from viewDidLoad: the reply body is fetched and parsed in the background step,
 * and the finished list is then moved into regionList_, which the table callbacks read by row
 * number. A tap on a row creates the unit list screen, gives it the city's name and id and pushes
 * it.
 */
#include "app/account/screens/AreaListViewController.h"

#include "app/account/screens/FacilityListViewController.h"
#include "app/account/screens/PassportListViewControllerLoad.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"

void AreaListViewController::viewDidLoad() {
  PassportListViewController::viewDidLoad();
  getRegionInforlist();
}

// Takes only the body and touches no screen state, so the background step can call it without a
// screen. A body that does not parse, a false "result" and a missing "citys" array all give an
// empty list, and the caller treats them alike. No element of the array is skipped, so row numbers
// follow the order of the reply.
std::vector<RegionInfor> AreaListViewController::parseRegions(const std::string& body) {
  std::vector<RegionInfor> regions;
  auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object() || !DictionaryValues::flag(*reply, "result")) return regions;
  auto cities = reply->find("citys");
  if (cities == reply->end() || !cities->is_array()) return regions;
  for (const Json& city : *cities) {
    RegionInfor region;
    region.regionId = static_cast<int32_t>(DictionaryValues::integer(city, "id"));
    region.regionName = DictionaryValues::text(city, "name");
    regions.push_back(std::move(region));
  }
  return regions;
}

void AreaListViewController::getRegionInforlist() {
  regionList_.clear();
  regionList_.reserve(50);
  showMessage(kLoadingText);
  auto self = std::static_pointer_cast<AreaListViewController>(sharedController());
  // The load holds the screen weakly: if the user leaves before the reply arrives, lock() gives
  // null and the result is dropped.
  std::weak_ptr<AreaListViewController> weak = self;
  loadInBackground<std::vector<RegionInfor>>(
      [] {
        auto body = fetchList(kAllCityPath);
        return body ? parseRegions(*body) : std::vector<RegionInfor>();
      },
      [weak](std::vector<RegionInfor> list) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->regionList_ = std::move(list);
        screen->dismissMessageView();
        // An empty list stands for a failed request as well as for a reply without cities, so both
        // end in the network hint and the table is not reloaded.
        if (screen->regionList_.empty()) return showHint(*screen, kNetworkErrorText);
        screen->listTable_->reloadData();
      });
}

std::shared_ptr<UITableViewCell> AreaListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier("areaCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "areaCell");
  cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  cell->textLabel()->setFont(getDefaultFontWithSize(14));
  cell->textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  cell->textLabel()->setText(regionList_[static_cast<size_t>(indexPath.row)].regionName);
  return cell;
}

void AreaListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // The row is checked against the present list, because regionList_ is emptied whenever a load
  // starts.
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= regionList_.size()) return;
  const RegionInfor& region = regionList_[static_cast<size_t>(indexPath.row)];
  // Title and parent id are set before the push, since the unit screen builds its request from the
  // parent id as soon as its view loads.
  auto units = std::make_shared<FacilityListViewController>();
  units->setToolbarTitle(region.regionName);
  units->setParentId(region.regionId);
  if (auto* stack = navigationController()) stack->pushViewController(units, true);
}

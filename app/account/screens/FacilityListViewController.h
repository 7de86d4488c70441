/*
 * Declares the unit list screen, which is data source and delegate for two tables and also the
 * delegate of its search bar, search display and voice pop-up. The caller sets the title and
 * parent id before the view loads, because loading the view starts the request. Each table has its
 * own list of units and its own marked row, while the selected unit's id is shared by both.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/screens/PassportListViewController.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UISearchDisplayController.h"

// The units of one city ("/org/froms?cityid="), with a search field that also
// takes voice input. The user's current unit is marked; a choice goes back to the
// first login screen of the stack (`UserLoginViewController::setFacilityInfor`).
class FacilityListViewController : public PassportListViewController,
                                   public UISearchBarDelegate,
                                   public UISearchDisplayDelegate,
                                   public VoiceRecognizerPopViewDelegate {
 public:
  // The id is printed with %ld, so the argument has to be cast to long, as the caller does with
  // its 64-bit value. A parent id of 12 gives "/org/froms?cityid=12".
  static constexpr const char* kUnitsPathFormat = "/org/froms?cityid=%ld";
  // Used both to show the pop-up and to find it again for removal, so both calls must use this
  // same constant.
  static constexpr long kVoicePopViewTag = 78945;
  static constexpr const char* kCheckImageName = "rss_add_to_collection_done.png";
  static constexpr const char* kVoiceImageName = "voice_search_btn.png";

  FacilityListViewController();

  const std::string& toolbarTitle() const { return toolbarTitle_; }
  // Read back through screenTitle(), so the screen's title is the name of the city that was
  // tapped.
  void setToolbarTitle(const std::string& title) { toolbarTitle_ = title; }
  int64_t parentId() const { return parentId_; }
  // Setting it later does not reload the list; GetFacilityInfor has to be called again for a new
  // id.
  void setParentId(int64_t id) { parentId_ = id; }
  // Holds the user's stored unit at first and the last chosen unit after a tap; empty means that
  // no row is marked by id.
  const std::string& selectedFacilityId() const { return selectedFacilityId_; }
  const std::vector<std::shared_ptr<facility_Infor>>& facilityList() const { return facilityList_; }
  const std::vector<std::shared_ptr<facility_Infor>>& filteredList() const { return filteredList_; }
  // Empty until the selected unit's row has been drawn or tapped, so no value here does not mean
  // that the unit is absent from the list.
  const std::optional<NSIndexPath>& selectedIndexPathInListTable() const { return selectedInList_; }
  const std::optional<NSIndexPath>& selectedIndexPathInSearchTable() const { return selectedInSearch_; }
  // The screen keeps ownership of the objects behind these raw pointers; they are null until
  // viewDidLoad has run.
  UISearchBar* searchBar() const { return searchBar_.get(); }
  UISearchDisplayController* searchDisplay() const { return searchDisplay_.get(); }
  UIButton* voiceButton() const { return voiceButton_.get(); }

  void viewDidLoad() override;
  // Can be called again to reload: it empties the full list first, but leaves the filtered one as
  // it is until the next search.
  void GetFacilityInfor();
  // The units of a reply body: zero bytes dropped, then "result" true and "froms".
  static std::vector<std::shared_ptr<facility_Infor>> parseUnits(const std::string& body, int64_t parentId);
  // Every unit whose name contains the trimmed text, ignoring case and accents;
  // false (the results unchanged) when the trimmed text is empty.
  bool filterContentForSearchText(const std::string& text);
  void showVoiceRecognizerPopView();

  int64_t numberOfRowsInSection(UITableView& table, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 49; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

  bool searchBarShouldBeginEditing(UISearchBar& bar) override;
  void searchDisplayControllerWillBeginSearch(UISearchDisplayController& controller) override;
  void searchDisplayControllerDidEndSearch(UISearchDisplayController& controller) override;
  bool shouldReloadTableForSearchString(UISearchDisplayController& controller, const std::string& text) override;

  void recognizeResult(const std::string& text) override;
  void quitPopViewWithResult(bool hasResult) override;

 protected:
  std::string screenTitle() const override { return toolbarTitle_; }
  void btnBackPressed() override;

 private:
  bool isSearchTable(const UITableView& table) const;
  void showFacilityViewController(const std::shared_ptr<facility_Infor>& unit);
  void addVoicePopView();

  std::string toolbarTitle_;
  int64_t parentId_ = 0;
  std::vector<std::shared_ptr<facility_Infor>> facilityList_;
  // Shares its records with facilityList_ rather than copying them, so a change to a unit shows in
  // both lists.
  std::vector<std::shared_ptr<facility_Infor>> filteredList_;
  std::string selectedFacilityId_;
  // Row positions and not identities: each is valid only for the present content of its own table.
  std::optional<NSIndexPath> selectedInList_;
  std::optional<NSIndexPath> selectedInSearch_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UISearchDisplayController> searchDisplay_;
  std::shared_ptr<UIButton> voiceButton_;
};

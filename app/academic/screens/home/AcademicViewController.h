/*
 * Declares the academic home screen, which is its own delegate and data source for the search
 * field, channel bar, hot list and history drop-down. Hot hits and history words are held in two
 * arrays with one slot per channel, and channelType_ picks the slot in use. Loads run in the
 * background through a shared fetch object, each with a flag that drives the spinner. The view
 * members are null until viewDidLoad, so the accessors that return references may be used only
 * after it.
 */
#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/academic/data/AcademicHotLists.h"
#include "app/academic/screens/home/academicHotTableCell.h"
#include "app/academic/data/AcademicHit.h"
#include "app/academic/screens/search/AcademicMainPageSearchView.h"
#include "app/academic/screens/search/channelsListView.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/grids/UIScrollGridView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITextField.h"

class AcademicBrowseFetch;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class academicGridCell;
class academicSearchbar;

// The home of the academic search: the channel bar, the search field with each
// channel's history drop-down, the category entry "导航" and the hot list of the
// chosen channel. A search opens the results screen; the history is kept per
// channel and user.
class AcademicViewController : public QMViewController,
                               public UITextFieldDelegate,
                               public channelsListViewDelegate,
                               public UIGridCellDelegate,
                               public UIMyTableViewDataSource,
                               public UIMyTableViewDelegate,
                               public academicHotTableCellDelegate,
                               public AcademicMainPageSearchDelegate {
 public:
  static constexpr const char* kScreenName = AcademicHomeRequest::kScreen;
  static constexpr const char* kTitle = "学术资源";
  static constexpr const char* kCategoryTitle = "导航";
  // Row height for channel 5, the videos; the other channels use kRowHeight.
  static constexpr CGFloat kVideoRowHeight = 87;
  static constexpr CGFloat kRowHeight = 68;

  AcademicViewController();
  ~AcademicViewController() override;
  static void install();
  // The hosts the hot lists use in place of the settings (tests).
  void setHotHosts(const AcademicHotLists::Hosts& hosts) { hosts_ = hosts; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int64_t channelType() const { return channelType_; }
  // Channels count from 1 and slots from 0, so channel 5 is slot 4. The channel must be 1 to 6, as
  // the index isn't checked.
  const std::vector<AcademicHit>& hotList(int64_t channel) const { return channelHotData_[static_cast<size_t>(channel - 1)]; }
  // The same rule as hotList: 1 to 6, unchecked. The reference is to the memory copy, whose
  // content changes when readSearchRecords runs.
  const std::vector<std::string>& searchRecords(int64_t channel) const {
    return channelSearchRecordData_[static_cast<size_t>(channel - 1)];
  }
  // True from the start of the channel's load until its reply has been taken in. Channels without
  // a hot list give false.
  bool isLoadingHot(int64_t channel) const;
  academicSearchbar& searchbar() const { return *searchbar_; }
  channelsListView& channelListView() const { return *channelListView_; }
  UIMyTableView& tableView() const { return *tableView_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  AcademicMainPageSearchView& searchRecordView() const { return *searchRecordView_; }
  UIButton& navigationBtn() const { return *navigationBtn_; }
  // Hot-list reloads so far (tests).
  int reloads() const { return reloads_; }

  // Channel bar and grid cells.
  void didSelectItemAtIndex(int64_t index) override;
  void didSelectCellWithInfor(const std::any& infor, int32_t type) override;
  // Search field.
  bool textFieldShouldBeginEditing(UITextField&) override;
  bool textFieldShouldReturn(UITextField&) override;
  void searchWithWords(const std::string& words);
  void go_catagory();
  void goBackToMainPage();
  // History drop-down.
  void quitMainPageSearchView(bool byCancelButton) override;
  void cellSelectWithTitle(const std::string& word) override;
  void deleteSearchRecord() override;
  void deleteCellRecord(const std::string& word) override;
  void keyboardWillShow(double keyboardHeight);

  // Hot lists.
  void get_hot_info(int64_t channel);
  void reloadTableData();
  void showVideoList(const std::shared_ptr<seriesInfo>& series);
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  // The book page's detail address rebuilt from a hot book's "d" and "rzNumber".
  static std::string hotBookDetailUrl(const std::string& link, const std::string& bookDomain, const std::string& unitId);

 private:
  std::weak_ptr<AcademicViewController> weakSelf();
  void buildTitleBar();
  void buildSearchArea();
  void buildHotList();
  void readSearchRecords();
  void placeSearchbar(bool editing, bool animated);
  bool showsCategoryEntry(int64_t channel) const;
  // Returns the flag itself, so the same lookup serves for reading and for setting.
  bool& loadingFlag(int64_t channel);

  // The channel shown, from 1 to 6. It is used as an index (minus 1) without a check, so no other
  // value may be stored here.
  int64_t channelType_ = 1;
  // Slots 3 and 5, for channels 4 and 6, stay empty because get_hot_info turns those channels
  // away.
  std::array<std::vector<AcademicHit>, 6> channelHotData_;
  std::array<std::vector<std::string>, 6> channelSearchRecordData_;
  bool isLoadingHotBooks_ = false;
  bool isLoadingHotJournals_ = false;
  bool isloadingHotNewspaper_ = false;
  bool isLoadingHotVideos_ = false;
  // What loadingFlag returns for a channel without a hot list. It must stay false; get_hot_info
  // keeps it so by returning before it sets a flag for such a channel.
  bool noLoading_ = false;
  int reloads_ = 0;
  std::string keyboardObserver_;
  // Taken from the current settings in the constructor, unless setHotHosts replaces it.
  AcademicHotLists::Hosts hosts_;
  // Shared with the running loads, so it remains valid for them after the screen is destroyed.
  std::shared_ptr<AcademicBrowseFetch> fetch_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> navigationBtn_;
  std::shared_ptr<academicSearchbar> searchbar_;
  std::shared_ptr<channelsListView> channelListView_;
  std::shared_ptr<UIMyTableView> tableView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<AcademicMainPageSearchView> searchRecordView_;
  // The grid cell last marked as selected, kept so that the mark can be removed when another is
  // picked. Null until the first pick.
  std::shared_ptr<academicGridCell> currCellSelected_;
};

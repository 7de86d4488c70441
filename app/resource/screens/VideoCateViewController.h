#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/screens/SitePaging.h"
#include "app/resource/screens/SourceListCells.h"
#include "app/resource/screens/SourceSubscribingRows.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/VideoCateRequest.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class AudioBookSearch;
class FunctionAccessGate;
class MessageView;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;
class VideoCateMenuView;
class rssCatagoryInfo;
class rssSiteInfo;

// The video market (kind 2: its categories, each opening the category's series in a
// source list) and the audio-book market (kind 3: a category column beside the
// chosen category's series, 24 to a page, subscribable; a search with this user's
// history; the contribution upload). Answers after the screen is gone, and series
// pages of a category no longer chosen, are dropped.
class VideoCateViewController : public UIViewController,
                                public UIMyTableViewDataSource,
                                public UIMyTableViewDelegate,
                                public SourceSubscribingRows,
                                public UIAlertViewDelegate {
 public:
  static constexpr long kCategoryTag = 4000;
  static constexpr long kSeriesTag = 5000;
  static constexpr int64_t kPageSize = 24;
  static constexpr CGFloat kMenuWidth = 75;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNotLoggedInText = "您还没有登录，请登录后再试试吧";
  static constexpr const char* kSearchTitle = "有声读物搜索";

  explicit VideoCateViewController(VideoCateRequest request);
  ~VideoCateViewController() override;

  const VideoCateRequest& request() const { return request_; }
  bool isAudioBooks() const { return request_.cateType == 3; }
  std::string categoriesAddress() const;
  std::string seriesAddress(int64_t page) const;

  ToolbarWithTitle& toolbar() const { return *toolbar_; }
  MessageView& messageView() const { return *messageView_; }
  UIMyTableView* categoryTable() const { return categoryTable_.get(); }
  UIMyTableView* detailsTableView() const { return detailsTable_.get(); }
  VideoCateMenuView* menuView() const { return menuView_.get(); }
  UIButton* searchButton() const { return searchButton_.get(); }
  UIButton* uploadButton() const { return uploadButton_.get(); }
  // The search of the audio-book market (laid over both kinds, shown only by kind 3's button).
  AudioBookSearch& search() const { return *search_; }
  const std::vector<std::shared_ptr<rssCatagoryInfo>>& catagoryArray() const { return catagoryArray_; }
  const std::vector<std::shared_ptr<rssCatagoryInfo>>& menuItems() const { return menuItems_; }
  const std::vector<std::shared_ptr<rssSiteInfo>>& sitesArray() const { return sites_.items(); }
  int64_t currentMenuIndex() const { return currentMenuIndex_; }
  int64_t totalResultPages() const { return sites_.pageCount(); }
  int64_t currentResultPageIndex() const { return sites_.lastPage(); }
  bool isUpdating() const { return sites_.loading(); }
  bool isFetchingCategories() const { return fetchingCategories_; }
  bool hasLoadAllData() const { return hasLoadAllData_; }
  const std::shared_ptr<rssCatagoryInfo>& detailsCategoryInfo() const { return detailsCategoryInfo_; }

  void viewDidLoad() override;
  // The subscribed marks are read again after a news list, a player or a picker.
  void viewWillAppear(bool animated) override;

  void getVideoCatogory();
  void menuItemSelected(int64_t index);
  void didSelectedMenuAtIndex(int64_t index);
  void getRSSSiteList();
  void toggleGoBack();

  // Opens the audio-book search's list of the series found for `words`.
  void showSearchResults(const std::string& words);

  // --- the upload (kind 3) ---
  void uploadBook();
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // --- the lists ---
  int64_t numberOfRowsInSection(UITableView& table, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView& table, const NSIndexPath&) override;
  int64_t indentationLevelForRowAtIndexPath(UITableView& table, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void DidPullUpTriggerRefreshInTableView(UITableView& table) override;

  // --- subscribing (series rows) ---
  bool answersRemoveFromCollection() const override { return true; }

 private:
  std::shared_ptr<VideoCateViewController> self();
  void applyCategories(std::vector<std::shared_ptr<rssCatagoryInfo>> categories);
  void applySeriesPage(uint64_t generation, int64_t page, std::vector<std::shared_ptr<rssSiteInfo>> sites,
                       int64_t pages);
  void reloadDetailsTableView();
  void resetResCellSubscribedStatus();
  std::shared_ptr<SourceSubscribingRows> subscribingScreen() override { return self(); }
  void redrawSubscribedMarks() override { resetResCellSubscribedStatus(); }
  // A new subscription records the chosen category.
  std::optional<std::string> categoryOfNewSubscription() const override;

  VideoCateRequest request_;
  std::vector<std::shared_ptr<rssCatagoryInfo>> catagoryArray_;
  std::vector<std::shared_ptr<rssCatagoryInfo>> menuItems_;
  // The chosen category's series.
  SitePaging sites_;
  std::vector<std::shared_ptr<UIButton>> menuButtons_;
  std::shared_ptr<rssCatagoryInfo> detailsCategoryInfo_;
  int64_t currentMenuIndex_ = 0;
  uint64_t seriesGeneration_ = 0;
  bool fetchingCategories_ = false;
  bool hasLoadAllData_ = false;
  bool audioCateCellIsSelected_ = false;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> uploadButton_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<AudioBookSearch> search_;
  std::shared_ptr<UIMyTableView> categoryTable_;
  std::shared_ptr<VideoCateMenuView> menuView_;
  std::shared_ptr<UIMyTableView> detailsTable_;
};

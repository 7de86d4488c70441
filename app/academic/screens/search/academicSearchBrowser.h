#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/AcademicHit.h"
#include "app/academic/screens/search/AcademicHitOpening.h"
#include "app/academic/screens/search/AcademicSearchPanels.h"
#include "app/academic/screens/search/FilterSearchView.h"
#include "app/academic/screens/search/academicSearchView.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class AcademicSearchFetch;
class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UILabel;
struct AcademicSearchSites;

// The list of hits of one academic search or browse. The opener fills its state
// and pushes it; it fetches the first page at once, pages on with a pull-up, lets
// the user search again in any channel, search within the hits and filter, and
// opens a tapped hit as its channel requires.
class academicSearchBrowser : public QMViewController,
                              public UIMyTableViewDataSource,
                              public UIMyTableViewDelegate,
                              public FilterSearchViewDelegate,
                              public academicSearchViewDeletate {
 public:
  static constexpr const char* kScreenName = AcademicSearchBrowserRequest::kScreen;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kCancelledText = "已取消当前检索";
  static constexpr const char* kNothingFoundText = "没有找到检索内容\n换个关键词试试吧";
  static constexpr const char* kFilterTitle = "筛选";
  static constexpr const char* kNoResourceText = AcademicHitOpening::kNoResourceText;
  static constexpr const char* kNotOnlineText = AcademicHitOpening::kNotOnlineText;
  static constexpr const char* kBadBookLinkText = AcademicHitOpening::kBadBookLinkText;
  static constexpr const char* kNoBookInfoText = AcademicHitOpening::kNoBookInfoText;
  static constexpr double kPanelDuration = AcademicSearchPanels::kDuration;

  academicSearchBrowser();
  ~academicSearchBrowser() override;

  // The screen an opener hands over by name: {"channelType", "browseType",
  // "searchWords", "catagoryID", "searchCondition", "languageType", "title",
  // "totalRecords", "records" (book records of a ready list), "type" (m_nType)}.
  static std::shared_ptr<academicSearchBrowser> fromArguments(const Json& arguments);
  static std::shared_ptr<academicSearchBrowser> fromRequest(const AcademicSearchBrowserRequest& request);
  // Registers the screen and its name with the screen makers.
  static void install();

  academicSearchStatus& searchStatus() { return searchStatus_; }
  const academicSearchStatus& lastSearchStatus() const { return lastSearchStatus_; }
  void setTopToolbartitle(const std::string& title) { topToolbartitle_ = title; }
  const std::string& topToolbartitle() const { return topToolbartitle_; }
  std::vector<AcademicHit>& listdata() { return listdata_; }
  void setM_nType(int64_t type) { m_nType_ = type; }
  // Puts the hosts the fetches use in place of the settings (tests).
  void setSites(const AcademicSearchSites& sites);

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Search triggers.
  void triggerSearchEventWithWords(const std::string& words, int64_t channel) override;
  void triggerSearchEventInResultsWithWords(const std::string& words) override;
  void triggerFilterEventWithSearchField(int64_t field, int64_t sortedBy, int64_t languageIn) override;
  void hideFilterView() override;
  void changeCurrentChannelTo(int64_t channel);
  void CancelCurrentSearching();

  bool isSearching() const { return isSearching_; }
  bool fetching() const { return fetching_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  UIButton* filterButton() const { return filterButton_.get(); }
  UIButton& searchButton() const { return *searchButton_; }
  UILabel& countLine() const { return *countLine_; }
  UIMyTableView& list() const { return *list_; }
  // The search and filter panels, with their show and hide.
  AcademicSearchPanels& panels() const { return *panels_; }
  UIView& dimmingLayer() const { return panels_->dimmingLayer(); }
  academicSearchView& searchPanel() const { return panels_->searchPanel(); }
  FilterSearchView* filterPanel() const { return panels_->filterPanel(); }
  MessageCenterView& hintBox() const { return *hintBox_; }
  // What a tapped hit opens, and the document delivery it may start.
  AcademicHitOpening& opening() const { return *opening_; }

  // The list.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  static CGFloat rowHeightOfChannel(int64_t channel);

 private:
  std::weak_ptr<academicSearchBrowser> weakSelf();
  void buildTitleBar();
  void buildCountLine();
  void buildList();
  void buildBottomBar();
  void ensureFilterPanel();
  void get_search_result();
  // Sends the search log of the current keyword search on a global queue (channels
  // 1, 2, 3 and 6 only; the answer is ignored).
  void set_search_history();
  void didFinish(bool interruptedLog);
  void didFail();
  void setSearchInputEnabled(bool enabled);
  void setFilterInputEnabled(bool enabled);
  void updateCountLine();
  void showHint(const std::string& text);
  void showAlert(const std::string& text);
  void goBack();

  academicSearchStatus searchStatus_;
  academicSearchStatus lastSearchStatus_;
  std::string topToolbartitle_;
  std::vector<AcademicHit> listdata_;
  int64_t m_nType_ = 1;
  bool isSearching_ = false;
  bool userInterrupt_ = false;
  bool fetching_ = false;
  std::shared_ptr<AcademicSearchFetch> fetch_;
  std::shared_ptr<AcademicHitOpening> opening_;
  std::shared_ptr<AcademicSearchSites> sites_;

  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UILabel> readyListTitle_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIButton> filterButton_;
  std::shared_ptr<UILabel> countLine_;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UIView> bottomBar_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<AcademicSearchPanels> panels_;
};

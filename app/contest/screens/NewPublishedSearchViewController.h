/*
 * Declares a search screen that feeds one list of entries to both a tile grid and a detail viewer,
 * and hears the events of both. Loading is a chain of private steps from the request through the
 * reply to success or failure, driven by a page counter and a reported total. Entries are shared
 * pointers, so the grid and the viewer work on the same objects. Callers set the search words
 * first and then show the screen.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/NewPublishedItem.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class ContestPageInfo;
class LoadView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// The contest entries that match a word (unit, author or number), in the grid of
// tiles, paged 15 at a time; a tile opens the viewer over these results.
class NewPublishedSearchViewController : public UIViewController,
                                         public UIMyTableViewDataSource,
                                         public UIMyTableViewDelegate,
                                         public NewPublishedItemDelegate,
                                         public BeautifulCampusDetailViewControllerDataSource,
                                         public BeautifulCampusDetailViewControllerDelegate {
 public:
  static constexpr const char* kFailedText = "点击屏幕 重新加载";
  static constexpr const char* kNothingFoundText = "没有找到检索内容\n换个关键词试试吧";

  NewPublishedSearchViewController();
  ~NewPublishedSearchViewController() override;

  // Needed before viewDidLoad, which builds the title and sends the first request from it; nothing
  // is reloaded here.
  void setSearchWords(const std::string& words) { searchWords_ = words; }
  const std::string& searchWords() const { return searchWords_; }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override;

  // Goes on to the next page and appends its entries.
  void getMoreNewItemsSearchData();
  // Starts over at page 1, whose reply replaces the list.
  void refreshNewItemsSearchData();
  void GoBack();

  const std::vector<std::shared_ptr<ContestPageInfo>>& newItems() const { return newItems_; }
  int64_t currPageNum() const { return currPageNum_; }
  int64_t totalDataCount() const { return totalDataCount_; }
  // Reports requesting_, which covers every page request, and not the narrower isLoadingData_.
  bool isLoading() const { return requesting_; }
  UIMyTableView& npTable() const { return *npTable_; }
  LoadView& refreshView() const { return *refreshView_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  UIButton& backButton() const { return *backButton_; }
  const std::shared_ptr<BeautifulCampusDetailViewController>& detailViewController() const { return detail_; }

  // The grid.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  // dataIndex is the position in newItems_, not a row or a column.
  void didSelectedItemWithDataIndex(int64_t dataIndex) override;

  // The viewer.
  int64_t pageCountInBeautifulCampusDetailViewController(BeautifulCampusDetailViewController&) override;
  std::shared_ptr<ContestPageInfo> pageItemWithIndex(BeautifulCampusDetailViewController&, int64_t index) override;
  void detailViewExitWithIndex(BeautifulCampusDetailViewController&, int64_t index) override;
  void updateVoteCountAtIndex(BeautifulCampusDetailViewController&, int64_t index) override;
  void didTriggerLoadMoreAtIndex(BeautifulCampusDetailViewController&, int64_t index) override;

 private:
  void loadPage();
  // page is the one the request was sent for; 1 means replace, anything higher means append.
  void pageArrived(int64_t page, ContestReply reply);
  void loadSucceeded(int64_t page);
  // nothingFound separates an empty answer from a reply that never came; it decides the notice on
  // page 1.
  void loadFailed(int64_t page, bool nothingFound);
  void reloadRow(int64_t row);
  void scrollToRow(int64_t row);

  std::string searchWords_;
  std::vector<std::shared_ptr<ContestPageInfo>> newItems_;
  // The page last asked for, counted from 1; a failed later page sets it back by one.
  int64_t currPageNum_ = 1;
  // The total from the latest successful reply. It is 0 before the first one and after a refresh
  // starts, so with an empty list it equals the size and the viewer's call for more is refused.
  int64_t totalDataCount_ = 0;
  // Set by getMoreNewItemsSearchData alone, and cleared on success or failure.
  bool isLoadingData_ = false;
  bool requesting_ = false;
  std::shared_ptr<UIMyTableView> npTable_;
  std::shared_ptr<LoadView> refreshView_;
  std::shared_ptr<UIActivityIndicatorView> netIndicator_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> backButton_;
  // Stays set after the viewer is left, until another tile is tapped.
  std::shared_ptr<BeautifulCampusDetailViewController> detail_;
};

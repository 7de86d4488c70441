#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/me/screens/views/sideCellDefaultView.h"
#include "app/news/screens/FavoriteDetailViewController.h"
#include "app/news/screens/NewsDetailViewController.h"
#include "app/news/data/NewsPageFetch.h"
#include "app/news/screens/NewsSourceButtons.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/RefreshAndLoadMoreTableView.h"
#include "platform/core/Json.h"

class FunctionAccessGate;
class MessageView;
class ScreenDispatchHost;
class ToolbarWithTitle;
class UIButton;
struct NewsListRequest;
class rssNewsInfo;
class rssSiteInfo;

// The item list of one news source (`listStyle` 1: a web reading source or a
// newspaper, 20 items a page from the news service, kept in the source's news cache
// and paged from it while the service cannot be reached), or the current user's
// favourites (`listStyle` 2: read at once, shown 15 rows more at a time, deleted by
// a swipe). A row opens the news reader on its item, a favourite the favourites
// pager.
class NewsListViewController : public QMViewController,
                               public UITableViewDataSource,
                               public UITableViewRowEditing,
                               public UITableViewDelegate,
                               public RefreshAndLoadMoreDelegate,
                               public NewsDetailViewControllerDelegate,
                               public FavoriteDetailViewControllerDelegate,
                               public sideCellDefaultViewDelegate {
 public:
  static constexpr const char* kScreenName = "NewsListViewController";
  static constexpr const char* kNewsListPath = "/apis/rss/rssChannelItemList.jspx";
  static constexpr const char* kNewspaperListPath = "/apis/newspaper/getNpDetailList.jspx";
  static constexpr const char* kApiHostKey = "newsApiHost";
  static constexpr int64_t kNetworkPageSize = 20;
  static constexpr int64_t kShownPageSize = 15;
  static constexpr const char* kNoOfflineText = "没有找到离线缓存内容";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kSubscribeText = NewsSourceButtons::kSubscribeText;
  static constexpr const char* kDiscussText = NewsSourceButtons::kDiscussText;
  static constexpr const char* kFavouritesTitle = "收藏";
  static constexpr const char* kFavouritesSiteName = "我的收藏";
  static constexpr const char* kNoFavouritesText = "暂无收藏记录";
  static constexpr const char* kDeleteFailedText = "操作失败";
  static constexpr const char* kNoFavouritesDetail = "快去收藏自己喜欢的图书，期刊，报纸....";
  static constexpr int32_t kNewsStyle = 1;
  static constexpr int32_t kFavoritesStyle = 2;

  // The list the request names, on a copy of its source. A request read with faults
  // names no source: the list shows its no-cache notice.
  static std::shared_ptr<NewsListViewController> fromRequest(const NewsListRequest& request);

  NewsListViewController();
  ~NewsListViewController() override;

  void setSiteInfo(std::shared_ptr<rssSiteInfo> site) { siteInfo_ = std::move(site); }
  const std::shared_ptr<rssSiteInfo>& siteInfo() const { return siteInfo_; }
  void setListStyle(int32_t style) { listStyle_ = style; }
  int32_t listStyle() const { return listStyle_; }
  void setCategoryId(std::string cataID) { cataID_ = std::move(cataID); }

  // The request of a network page: page 1 of a newspaper with an empty revision,
  // later ones with the last revision of the page before.
  std::string pageAddress(int64_t page) const;
  // A source's page with a revision (the offline download asks for page 1 this way).
  static std::string pageAddressOf(const rssSiteInfo& site, int64_t page, const std::string& revision);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // --- state, for the reader and for tests ---
  size_t newsCount() const;
  int64_t currentResultPageIndex() const { return currentResultPageIndex_; }
  int64_t totalResultPages() const { return totalResultPages_; }
  bool hasLoadNewsFromNetWork() const { return hasLoadNewsFromNetWork_; }
  bool hasLoadAllData() const { return hasLoadAllData_; }
  bool isUpdating() const { return isUpdating_; }
  RefreshAndLoadMoreTableView& tableView() const { return *table_; }
  ToolbarWithTitle& toolbar() const { return *toolbar_; }
  MessageView& messageView() const { return *messageView_; }
  // The source's subscribe and discussion buttons (none on the favourites).
  NewsSourceButtons* sourceButtons() const { return sourceButtons_.get(); }
  sideCellDefaultView* placeholder() const { return placeholder_.get(); }

  // --- paging ---
  void getRssNewsWithPage();
  void loadLocalNews();
  void reloadTableView();
  void openRssFavorite();
  void goBack();

  // --- the table ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath&) override {
    return "删除";
  }
  // The rows place their own views; an indentation would move them all.
  int64_t indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 0; }
  void scrollViewWillBeginDragging(UIScrollView& s) override;
  void scrollViewDidScroll(UIScrollView& s) override;
  void scrollViewDidEndDragging(UIScrollView& s, bool decelerate) override;

  bool isRefreshing() override { return isRefreshing_; }
  bool isLoading() override { return isUpdating_; }
  void didTrigerRefresh() override;
  void didTrigerLoadMore() override { loadMoreNews(); }

  // --- the reader's and the pager's questions ---
  std::shared_ptr<rssNewsInfo> newsInfoAtIndex(int64_t index) override;
  std::shared_ptr<rssNewsInfo> getNewsInfoAtIndex(int64_t index) override { return newsInfoAtIndex(index); }
  void loadMoreNews() override;
  void reLoadCellOfNews(const rssNewsInfo& item) override;
  void willGoBack(const std::shared_ptr<rssNewsInfo>& item) override;
  void didChangedSubscribeState() override;
  void removeFromFavorite(const rssNewsInfo& item, bool animated) override;
  void addNewsToFavorite(const rssNewsInfo& item) override;
  void favoriteDetailWillGoBack(const std::shared_ptr<rssNewsInfo>& item) override;

  void PressdBtnInDefaultView() override {}

 private:
  std::shared_ptr<NewsListViewController> self();
  void applyFetch(int64_t page, NewsPageFetch::Page result);
  void showPlaceholder();
  int64_t favouritesShownCount() const;
  bool isFavourites() const { return listStyle_ == kFavoritesStyle; }
  std::optional<int64_t> rowOf(const rssNewsInfo& item) const;

  std::shared_ptr<rssSiteInfo> siteInfo_;
  int32_t listStyle_ = kNewsStyle;
  int32_t fromMainPage_ = 0;
  std::string cataID_;

  mutable std::mutex newsListLocker_;
  std::vector<std::shared_ptr<rssNewsInfo>> newsList_;
  int64_t currentResultPageIndex_ = 0;
  int64_t totalResultPages_ = 0;
  int64_t currentLocalPageIndex_ = 0;
  int64_t totalLocalResultPages_ = 0;
  bool hasLoadNewsFromNetWork_ = false;
  std::vector<std::string> revisions_;
  bool isUpdating_ = false;
  bool isRefreshing_ = false;
  bool finishedRefreshing_ = false;
  bool hasLoadAllData_ = false;
  bool isReloadingData_ = false;
  std::vector<NSIndexPath> indexsToDelete_;

  std::shared_ptr<RefreshAndLoadMoreTableView> table_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<sideCellDefaultView> placeholder_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionAccessGate> gate_;
  std::shared_ptr<NewsSourceButtons> sourceButtons_;
};

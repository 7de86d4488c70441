#pragma once

#include <memory>

#include "app/widgets/PullRefreshView.h"
#include "platform/ui/UITableView.h"

class RefreshAndLoadMoreRefreshView;

// What the table asks of its screen.
class RefreshAndLoadMoreDelegate {
 public:
  virtual ~RefreshAndLoadMoreDelegate() = default;
  virtual bool isRefreshing() = 0;
  virtual bool isLoading() = 0;
  // The user released the pull-down strip past its arming distance: load the first page.
  virtual void didTrigerRefresh() = 0;
  // The visible area reached the footer: load the next page.
  virtual void didTrigerLoadMore() = 0;
};

// A plain table with a pull-down refresh strip above its rows, a spinning load-more
// footer below them and an optional header pinned while the list is pulled down.
// The screen stays the table's data source and delegate and forwards three scroll
// events to it. Made with create().
class RefreshAndLoadMoreTableView : public UITableView, public MyTableRefreshViewDelegate {
  struct Passkey {};

 public:
  static constexpr CGFloat kRefreshViewHeight = 65;

  static std::shared_ptr<RefreshAndLoadMoreTableView> create(CGRect frame);
  RefreshAndLoadMoreTableView(Passkey, CGRect frame);
  ~RefreshAndLoadMoreTableView() override;

  // The rows, then the load-more footer to suit them.
  void reloadData() override;
  void setHeaderView(std::shared_ptr<UIView> view);
  void resetHeaderView(std::shared_ptr<UIView> view);
  void setRefreshing(bool on) { refreshing_ = on; }
  bool isRefreshing() const { return refreshing_; }
  void setLoading(bool on) { loading_ = on; }
  bool isLoading() const { return loading_; }
  void setRefreshEnabled(bool on);
  void setLoadMoreEnabled(bool on);
  void beginRefreshing();
  void finishedRefreshing();
  void finishedLoading();
  void didLoadAllData();
  void createRefreshView();
  void createLoadMoreView();
  void resetLoadMoreView();
  void setLoadMoreViewHidden(bool hidden);

  // The screen forwards these three.
  void scrollViewWillBeginDragging(UIScrollView&) {}
  void scrollViewDidScroll(UIScrollView& s);
  void scrollViewDidEndDragging(UIScrollView& s);

  bool refreshTableHeaderDataSourceIsLoading(PullRefreshView&) override;
  void refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) override;
  std::optional<double> refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) override;

  UIView* headerView() const { return headerView_.get(); }
  double headerViewHeight() const { return headerViewHeight_; }
  bool refreshEnabled() const { return refreshEnabled_; }
  bool loadMoreEnabled() const { return loadMoreEnabled_; }
  bool hasLoadAllData() const { return hasLoadAllData_; }
  void setHasLoadAllData(bool on) { hasLoadAllData_ = on; }
  bool isLoadMoreViewHidden() const { return isLoadMoreViewHidden_; }
  std::shared_ptr<RefreshAndLoadMoreDelegate> refreshAndLoadMoreDelegate() const { return delegate_.lock(); }
  void setRefreshAndLoadMoreDelegate(std::weak_ptr<RefreshAndLoadMoreDelegate> d) { delegate_ = std::move(d); }
  RefreshAndLoadMoreRefreshView* refreshView() const { return refreshView_.get(); }
  RefreshAndLoadMoreRefreshView* loadMoreView() const { return loadMoreView_.get(); }

 private:
  void placeHeader(std::shared_ptr<UIView> view, bool replace);
  void showLoadMoreFooter();
  void showEmptyFooter();
  bool delegateSaysLoading();
  bool delegateSaysRefreshing();

  std::shared_ptr<RefreshAndLoadMoreRefreshView> refreshView_;
  std::shared_ptr<RefreshAndLoadMoreRefreshView> loadMoreView_;
  std::shared_ptr<UIView> headerView_;
  double headerViewHeight_ = 0;
  bool refreshEnabled_ = false;
  bool loadMoreEnabled_ = false;
  bool hasLoadAllData_ = false;
  bool isLoadMoreViewHidden_ = false;
  bool refreshing_ = false;
  bool loading_ = false;
  std::weak_ptr<RefreshAndLoadMoreDelegate> delegate_;
};

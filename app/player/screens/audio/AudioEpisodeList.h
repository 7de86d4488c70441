#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/player/data/AudioEpisodePages.h"
#include "app/player/screens/rows/mediaTableCell.h"
#include "app/widgets/PullRefreshView.h"
#include "platform/ui/UITableView.h"

class MyTableRefreshView;
class UIButton;

// The episode panel of the audio player and its button in the top bar (grey, and
// not enabled before the first page came; it shows and hides the panel): a dark
// panel over the picture with a
// 430-point list of the loaded episodes four to a row ("第N集"), the playing one
// framed in blue, and a pull view at either end that asks for the page before the
// first or after the last loaded one. A pull view goes once its end is reached. It
// reads the pages its player keeps and asks the player through a `Host`.
class AudioEpisodeList : public UITableViewDataSource,
                         public UITableViewDelegate,
                         public MyTableRefreshViewDelegate,
                         public mediaTableCellDelegate,
                         public std::enable_shared_from_this<AudioEpisodeList> {
 public:
  static constexpr const char* kRowIdentifier = "audioCellID";
  static constexpr CGFloat kRowHeight = 35;
  static constexpr CGFloat kListWidth = 430;
  static constexpr CGFloat kPullViewHeight = 31;

  // "第N集" for the episode of index N - 1.
  static std::string episodeTitle(int64_t index);

  struct Host {
    std::function<int64_t()> currentIndex;
    // A pull asks for this page.
    std::function<void(int64_t page)> loadPage;
    // A loaded episode other than the playing one was tapped.
    std::function<void(int64_t index)> choose;
  };

  // `pages` outlives the list (its player keeps both).
  static std::shared_ptr<AudioEpisodeList> create(CGRect frame, const AudioEpisodePages& pages, Host host);
  AudioEpisodeList(const AudioEpisodePages& pages, Host host);

  // A page was merged: the rows again, the pulls done and retired where an end is
  // reached; `scrollBack`: a page went in front, so the rows looked at stay in view.
  void pageLoaded(bool scrollBack);
  // A page did not come: the pulls are done.
  void pageFailed();
  void reload();
  // The playing episode's item framed, the old one plain, the row scrolled into view.
  void markCurrent(int64_t index);
  void scrollToRowOf(int64_t index, UITableViewScrollPosition position);
  // Shows a hidden panel with the playing episode's row in its middle; hides a shown one.
  void toggleList();

  // Whether a page is being asked for; whether every page is loaded.
  bool isLoadingData() const { return isLoadingData_; }
  void setLoadingData(bool loading) { isLoadingData_ = loading; }
  bool hasLoadAllData() const { return hasLoadAllData_; }
  void setHasLoadAllData(bool all) { hasLoadAllData_ = all; }

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) override;
  void scrollViewDidScroll(UIScrollView& scrollView) override;
  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
  void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
  void didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t cellType, long indexNum) override;

  bool refreshTableHeaderDataSourceIsLoading(PullRefreshView&) override { return isLoadingData_; }
  void refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) override;
  void refreshTableHeaderDidTriggerPullUpRefresh(PullRefreshView&) override;
  std::optional<double> refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) override;

  const std::shared_ptr<UIView>& panel() const { return panel_; }
  const std::shared_ptr<UIButton>& listButton() const { return listButton_; }
  const std::shared_ptr<UITableView>& listTable() const { return table_; }
  // Null once retired.
  const std::shared_ptr<MyTableRefreshView>& pullDownView() const { return pullDown_; }
  const std::shared_ptr<MyTableRefreshView>& pullUpView() const { return pullUp_; }
  std::shared_ptr<UIButton> currCellItem() const { return currCellItem_.lock(); }

 private:
  void build(CGRect frame);
  void finishPulls();
  void retire(std::shared_ptr<MyTableRefreshView>& pull);
  void askPage(int64_t page);
  std::shared_ptr<UIButton> itemOfIndex(int64_t index) const;
  static void setItemLook(const std::shared_ptr<UIButton>& item, bool current);

  const AudioEpisodePages& pages_;
  Host host_;
  bool isLoadingData_ = false;
  bool hasLoadAllData_ = false;
  int64_t minVisibleRow_ = 0;
  std::weak_ptr<UIButton> currCellItem_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UIButton> listButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MyTableRefreshView> pullDown_;
  std::shared_ptr<MyTableRefreshView> pullUp_;
};

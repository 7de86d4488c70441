#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/player/screens/rows/mediaTableCell.h"
#include "platform/ui/UITableView.h"

class UIButton;
class videoInfo;

// The player's download list: every episode with its download state and progress.
// The user marks episodes and starts them with one button, pauses a running
// download or resumes a paused or failed one; the downloads run in the
// DownloadManager's queue and go on after the player is closed. Main thread only.
class MoviePlayerDownloadList : public std::enable_shared_from_this<MoviePlayerDownloadList>,
                                public mediaTableCellDelegate,
                                public UITableViewDataSource,
                                public UITableViewDelegate {
 public:
  // Row item tags: the mark during this visit.
  static constexpr long kNotMarked = 1, kQueued = 2, kMarked = 3;
  static constexpr CGFloat kRowHeight = 35;

  explicit MoviePlayerDownloadList(CGRect frame);

  // The episodes shown (the player's list, fixed after its list step) and the one
  // playing (named in the usage events).
  void setVideos(std::vector<std::shared_ptr<videoInfo>> videos);
  void setCurrentEpisode(std::function<std::shared_ptr<videoInfo>()> current) { current_ = std::move(current); }

  // The states from the local video table; a state 1 the queue does not hold (an
  // earlier run ended) becomes 2.
  static void getDownloadStatus(const std::vector<std::shared_ptr<videoInfo>>& videos);
  void downloadVideos();
  void downloadVideo(const std::shared_ptr<videoInfo>& video, const std::shared_ptr<mediaTableCell>& receiver);
  void pauseDownload(videoInfo& video);
  bool addToLoacalSql(const std::shared_ptr<videoInfo>& video);
  void resetDownloadCellStatusAtIndex(int64_t row);
  void updateIndicateButton();
  void displayDownloadProgressIfNeeded();
  void cancelDisplayDownloadProgressIfNeeded();
  void reloadData();

  const std::shared_ptr<UIView>& view() const { return view_; }
  const std::shared_ptr<UITableView>& table() const { return table_; }
  const std::shared_ptr<UIButton>& indicateButton() const { return button_; }
  const std::set<int64_t>& selectedIndex() const { return selectedIndex_; }

  void didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t cellType, long indexNum) override;
  void needReloadCell(mediaTableCell& cell) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }

 private:
  std::shared_ptr<mediaTableCell> cellAt(int64_t row) const;
  void resetDownloadCellStatus(mediaTableCell& cell, int64_t row);
  static std::function<void(float)> progressTo(const std::shared_ptr<mediaTableCell>& cell);

  std::vector<std::shared_ptr<videoInfo>> videos_;
  std::function<std::shared_ptr<videoInfo>()> current_;
  std::set<int64_t> selectedIndex_;
  std::shared_ptr<UIView> view_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIButton> button_;
};

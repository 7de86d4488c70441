#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/player/screens/rows/mediaTableCell.h"
#include "platform/ui/UITableView.h"

class UIButton;
class videoInfo;

// The movie player's episode list in its side panel: a row an episode (its name,
// or "第N集"), the playing one outlined in blue; a tapped row plays its episode
// unless it is the one playing. The player lends the list, the playing episode and
// the start of an episode through a `Host`.
class PlayerEpisodeList : public UITableViewDataSource,
                          public UITableViewDelegate,
                          public mediaTableCellDelegate,
                          public std::enable_shared_from_this<PlayerEpisodeList> {
 public:
  static constexpr const char* kEpisodeRowIdentifier = "cellID";
  static constexpr CGFloat kRowHeight = 35;

  struct Host {
    std::function<const std::vector<std::shared_ptr<videoInfo>>&()> videos;
    std::function<std::shared_ptr<videoInfo>()> current;
    // Plays the episode of the row.
    std::function<void(int64_t row)> play;
  };

  explicit PlayerEpisodeList(Host host);

  // The table the rows are in.
  void attach(const std::shared_ptr<UITableView>& table);
  // The row's episode plays next: its item outlined, the row scrolled into sight.
  void markCurrent(int64_t row);

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  // mediaTableCellDelegate
  void didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t cellType, long indexNum) override;
  void needReloadCell(mediaTableCell& cell) override;

 private:
  static void setItemLook(const std::shared_ptr<UIButton>& item, bool current);
  std::shared_ptr<UIButton> itemOfRow(int64_t row) const;

  Host host_;
  std::weak_ptr<UITableView> table_;
  std::weak_ptr<UIButton> currCellItem_;  // a reused row's item: never kept alive here
};

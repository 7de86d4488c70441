#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/player/data/records/CourseVideoPlay.h"
#include "platform/ui/UITableView.h"

class UIButton;
class UIControl;
class UILabel;

// The course player's line, definition and speed lists: three buttons in the top
// bar (the line and definition of the first address the video starts with, the
// speed "1x", enabled as the player allows) that each open their list in the
// middle of a dimmed layer, the current row marked. A line or definition chosen
// plays the address that has both the chosen line and definition (no such address:
// the list stays open); a speed chosen plays at its rate. The player lends the
// course, its play-time store, the address switch and the rate through a `Host`.
class PlayerCdnLists : public UITableViewDataSource,
                       public UITableViewDelegate,
                       public std::enable_shared_from_this<PlayerCdnLists> {
 public:
  static constexpr CGFloat kCdnRowHeight = 35;
  static constexpr CGFloat kCdnTableWidth = 200;
  // The speeds offered: label, rate and refresh period.
  struct Speed {
    const char* label;
    float rate;
    double period;
  };
  static constexpr Speed kSpeeds[] = {{"1x", 1.0f, 1.0}, {"0.5x", 0.5f, 2.0}, {"2x", 2.0f, 0.5}};

  struct Host {
    std::function<const MoviePlayerCourseMode&()> course;
    // Before a switch: the played second is kept.
    std::function<void()> storePlayTime;
    // Plays the address chosen; false when it is the one playing (or none plays).
    std::function<bool(const CdnInfo& chosen)> switchTo;
    // The rate and refresh period of the speed row.
    std::function<void(int64_t row)> speed;
  };

  explicit PlayerCdnLists(Host host);

  // The buttons in `topBar` from its right edge, the title left of them in
  // `title`; the layer with the lists over `view`.
  void createCdnListView(UIView& view, UIView& topBar, UILabel& title);
  void showLineTable();
  void showPxTable();
  void showSpeedTable();
  void hideCdnListView();
  // The lists shown again (the course's addresses came in).
  void reloadLists();
  // While new content plays under the seek restriction the speed stays normal:
  // the button is disabled and a chosen speed goes back to "1x" (`atNormal`: the
  // player's refresh already runs at normal speed).
  void holdNormalSpeed(bool hold, bool atNormal);

  // UITableViewDataSource / UITableViewDelegate, for the three lists.
  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kCdnRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

  const std::shared_ptr<UIButton>& cdnButton() const { return cdnBtn_; }
  const std::shared_ptr<UIButton>& pxButton() const { return pxBtn_; }
  const std::shared_ptr<UIButton>& speedButton() const { return speedBtn_; }
  const std::shared_ptr<UITableView>& lineTable() const { return lineTable_; }
  const std::shared_ptr<UITableView>& pxTable() const { return pxTable_; }
  const std::shared_ptr<UITableView>& speedTable() const { return speedTable_; }
  const std::shared_ptr<UIControl>& cdnListBackgroundView() const { return cdnListBackgroundView_; }
  int64_t curSpeedIndex() const { return curSpeedIndex_; }
  int64_t curLineIndex() const { return curLineIndex_; }
  int64_t curPxIndex() const { return curPxIndex_; }
  bool hiddenTheSpeedView() const { return hiddenTheSpeedView_; }

 private:
  std::shared_ptr<UIButton> makeCdnButton(UIView& topBar, const std::string& title, CGFloat x);
  void openCdnList(const std::shared_ptr<UITableView>& table);
  void layoutCdnTable(UITableView& table, int64_t rows);
  void chooseCdn(bool line, int64_t row);

  Host host_;
  std::weak_ptr<UIView> view_;
  int64_t curLineIndex_ = 0;
  int64_t curPxIndex_ = 0;
  bool cdnHasSelected_ = false;
  int64_t curSpeedIndex_ = 0;
  bool hiddenTheSpeedView_ = false;
  std::shared_ptr<UIButton> cdnBtn_;
  std::shared_ptr<UIButton> pxBtn_;
  std::shared_ptr<UIButton> speedBtn_;
  std::shared_ptr<UITableView> lineTable_;
  std::shared_ptr<UITableView> pxTable_;
  std::shared_ptr<UITableView> speedTable_;
  std::shared_ptr<UIControl> cdnListBackgroundView_;
};

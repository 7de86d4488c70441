#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/screens/ContestPageScrollView.h"

class UIViewController;

// The contest home's entry viewer over one of its two lists, the newest entries
// (kTagNewest) or the ranking (kTagRanking): the viewer pages through the list it
// was opened on, the list shows the entry the viewer closed on, a counted vote is
// added to the shared entry and redrawn, the newest list loads on near its end, and
// the ranking is fetched again after votes.
class ContestViewerLists : public BeautifulCampusDetailViewControllerDataSource,
                           public BeautifulCampusDetailViewControllerDelegate,
                           public std::enable_shared_from_this<ContestViewerLists> {
 public:
  // What one list gives and is told.
  struct Lane {
    std::function<ContestEntries*()> entries;
    // The list scrolls to the entry the viewer closed on.
    std::function<void(int64_t)> showIndex;
    // The entry's vote count went up.
    std::function<void(int64_t)> showVotes;
    // The viewer nears the end of the loaded entries.
    std::function<void()> loadMore;
    // The viewer closed after votes.
    std::function<void()> refresh;
  };
  struct Host {
    Lane newest;
    Lane ranking;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
  };

  explicit ContestViewerLists(Host host) : host_(std::move(host)) {}

  // Opens the viewer on entry `index` of the list `tag` names.
  void openViewer(int64_t tag, int64_t index);
  const std::shared_ptr<BeautifulCampusDetailViewController>& detailViewController() const { return detail_; }

  int64_t pageCountInBeautifulCampusDetailViewController(BeautifulCampusDetailViewController& viewer) override;
  std::shared_ptr<ContestPageInfo> pageItemWithIndex(BeautifulCampusDetailViewController& viewer,
                                                     int64_t index) override;
  void detailViewExitWithIndex(BeautifulCampusDetailViewController& viewer, int64_t index) override;
  void updateVoteCountAtIndex(BeautifulCampusDetailViewController& viewer, int64_t index) override;
  void didTriggerLoadMoreAtIndex(BeautifulCampusDetailViewController& viewer, int64_t index) override;
  void beautifulCampusDetailViewControllerNeedRefresh(BeautifulCampusDetailViewController& viewer, bool) override;

 private:
  // The list of a viewer's tag; nothing for another tag.
  const Lane* laneOf(const BeautifulCampusDetailViewController& viewer) const;

  Host host_;
  std::shared_ptr<BeautifulCampusDetailViewController> detail_;
};

/*
 * Serves one entry viewer from two lanes of callbacks, choosing the lane by the viewer's tag on
 * every call. openViewer makes the viewer and registers this object as its data source and
 * delegate; after that the viewer asks for pages and reports events here. Lane callbacks may be
 * empty, so each is tested before it is called.
 */
#include "app/contest/screens/ContestViewerLists.h"

// The object must already be owned by a shared_ptr, since shared_from_this fails otherwise. A new
// viewer replaces the earlier one each time.
void ContestViewerLists::openViewer(int64_t tag, int64_t index) {
  detail_.reset();
  detail_ = std::make_shared<BeautifulCampusDetailViewController>();
  detail_->setTag(tag);
  detail_->setDataSource(shared_from_this());
  detail_->setDelegate(shared_from_this());
  detail_->setCurrentPageIndex(index);
  if (host_.push) host_.push(detail_);
}

// The pointer returned leads into host_, so it is good only while this object lives.
const ContestViewerLists::Lane* ContestViewerLists::laneOf(const BeautifulCampusDetailViewController& viewer) const {
  if (viewer.tag() == BeautifulCampusDetailViewController::kTagNewest) return &host_.newest;
  if (viewer.tag() == BeautifulCampusDetailViewController::kTagRanking) return &host_.ranking;
  return nullptr;
}

int64_t ContestViewerLists::pageCountInBeautifulCampusDetailViewController(
    BeautifulCampusDetailViewController& viewer) {
  const Lane* lane = laneOf(viewer);
  // The list is fetched anew on each call, so entries added since the viewer opened are counted; a
  // null list counts as empty.
  const ContestEntries* list = lane && lane->entries ? lane->entries() : nullptr;
  return list ? static_cast<int64_t>(list->size()) : 0;
}

std::shared_ptr<ContestPageInfo> ContestViewerLists::pageItemWithIndex(BeautifulCampusDetailViewController& viewer,
                                                                       int64_t index) {
  const Lane* lane = laneOf(viewer);
  const ContestEntries* list = lane && lane->entries ? lane->entries() : nullptr;
  if (!list || index < 0 || index >= static_cast<int64_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)];
}

void ContestViewerLists::detailViewExitWithIndex(BeautifulCampusDetailViewController& viewer, int64_t index) {
  if (const Lane* lane = laneOf(viewer); lane && lane->showIndex) lane->showIndex(index);
}

void ContestViewerLists::updateVoteCountAtIndex(BeautifulCampusDetailViewController& viewer, int64_t index) {
  const Lane* lane = laneOf(viewer);
  ContestEntries* list = lane && lane->entries ? lane->entries() : nullptr;
  if (!list || index < 0 || index >= static_cast<int64_t>(list->size())) return;
  // The entry is changed in place, before showVotes, so the redraw can read the new count.
  ++(*list)[static_cast<size_t>(index)]->voteCount;
  if (lane->showVotes) lane->showVotes(index);
}

void ContestViewerLists::didTriggerLoadMoreAtIndex(BeautifulCampusDetailViewController& viewer, int64_t) {
  if (const Lane* lane = laneOf(viewer); lane && lane->loadMore) lane->loadMore();
}

void ContestViewerLists::beautifulCampusDetailViewControllerNeedRefresh(BeautifulCampusDetailViewController&, bool) {
  // Votes change the ranking, whichever list the viewer was opened on.
  if (host_.ranking.refresh) host_.ranking.refresh();
}

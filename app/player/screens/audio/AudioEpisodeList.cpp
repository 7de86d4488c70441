/*
 * Shows the audio episodes as a table of rows with several buttons each, in a panel that
 * listButton_ opens and closes, and loads further pages when the table is pulled at either end. A
 * pull goes through askPage to the host, whose owner must answer with pageLoaded or pageFailed;
 * until then isLoadingData_ turns further pulls away. currCellItem_ points weakly at the button
 * that wears the current look, and because rows are reused it is set anew whenever a row appears,
 * an episode is tapped or markCurrent is called.
 */
#include "app/player/screens/audio/AudioEpisodeList.h"

#include <algorithm>
#include <array>

#include "app/widgets/MyTableRefreshView.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

namespace {

const UIColor kAudioCurrentBlue = UIColor::colorWithRGB255(14, 111, 231);

// A row's four items, in order.
std::array<const std::shared_ptr<UIButton>*, AudioEpisodePages::kItemsPerRow> rowItems(mediaTableCell& row) {
  // These are addresses inside the row, not owners, so the array may be used only while the row
  // lives.
  return {&row.cellItemFirst(), &row.cellItemSecond(), &row.cellItemThird(), &row.cellItemFourth()};
}

}  // namespace

std::string AudioEpisodeList::episodeTitle(int64_t index) {
  // Indexes count from 0 and titles from 1, so index 0 reads 第1集.
  return stringWithFormat("第%d集", static_cast<int>(index + 1));
}

AudioEpisodeList::AudioEpisodeList(const AudioEpisodePages& pages, Host host) : pages_(pages), host_(std::move(host)) {}

std::shared_ptr<AudioEpisodeList> AudioEpisodeList::create(CGRect frame, const AudioEpisodePages& pages, Host host) {
  auto list = std::make_shared<AudioEpisodeList>(pages, std::move(host));
  // build calls shared_from_this, which works only once a shared_ptr owns the object, so it cannot
  // run in the constructor.
  list->build(frame);
  return list;
}

void AudioEpisodeList::build(CGRect frame) {
  const CGFloat height = frame.size.height;
  listButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  listButton_->setFrame(CGRectMake(frame.size.width - 60, 22, 50, 40));
  listButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  listButton_->setImage(UIImage::imageNamed("mediaList_btn_gray.png"), UIControlStateNormal);
  // The button stays dead until pageLoaded has brought the first episodes.
  listButton_->setEnabled(false);
  // The list owns the button, so a strong pointer in its handler would keep both alive for good.
  std::weak_ptr<AudioEpisodeList> weak = shared_from_this();
  listButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto list = weak.lock()) list->toggleList();
  }, UIControlEventTouchUpInside);
  panel_ = std::make_shared<UIView>(frame);
  panel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  panel_->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.8));
  panel_->setHidden(true);
  table_ = std::make_shared<UITableView>(CGRectMake((frame.size.width - kListWidth) / 2, 0, kListWidth, height),
                                         UITableViewStylePlain);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                              UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setShowsVerticalScrollIndicator(false);
  table_->setShowsHorizontalScrollIndicator(false);
  table_->setRowHeight(kRowHeight);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(shared_from_this()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(shared_from_this()));
  panel_->addSubview(table_);
  auto makePull = [this](CGFloat y, int32_t type) {
    auto pull = std::make_shared<MyTableRefreshView>(CGRectMake(0, y, kListWidth, kPullViewHeight));
    pull->setDelegate(std::static_pointer_cast<MyTableRefreshViewDelegate>(shared_from_this()));
    pull->setPullType(type);
    pull->setAutotriggerRefresh(false);
    pull->setShowLastUpdateTime(false);
    pull->activityView().setActivityIndicatorViewStyle(UIActivityIndicatorViewStyleWhite);
    pull->setHidden(true);
    table_->addSubview(pull);
    return pull;
  };
  // One pull view lies just above the first row and the other at the table's lower edge. The lower
  // one is only placed for an empty table here; finishPulls moves it once the content has a
  // height.
  pullDown_ = makePull(-kPullViewHeight, PullRefreshView::kPullDown);
  pullUp_ = makePull(height, PullRefreshView::kPullUp);
}

void AudioEpisodeList::finishPulls() {
  if (pullUp_) {
    // The pull view goes below the rows, but never inside the visible area: content of 300 in a
    // table 500 high puts it at 500, content of 900 at 900.
    const CGFloat y = std::max(table_->contentSize().height, table_->bounds().size.height);
    pullUp_->setFrame(CGRectMake(0, y, kListWidth, kPullViewHeight));
  }
  if (pullDown_) pullDown_->refreshScrollViewDataSourceDidFinishedLoading(*table_);
  if (pullUp_) pullUp_->refreshScrollViewDataSourceDidFinishedLoading(*table_);
}

// Takes the member itself by reference, so the reset empties pullDown_ or pullUp_ for good. That
// is why the other methods check both for null before use.
void AudioEpisodeList::retire(std::shared_ptr<MyTableRefreshView>& pull) {
  if (!pull) return;
  pull->setHidden(true);
  pull->removeFromSuperview();
  pull.reset();
}

void AudioEpisodeList::pageLoaded(bool scrollBack) {
  listButton_->setEnabled(true);
  // The reload comes first, because finishPulls reads the new content height and the scroll below
  // needs the new rows to exist.
  table_->reloadData();
  finishPulls();
  if (scrollBack) {
    // If a page held 40 episodes in rows of 4 and row 2 was the first visible one, the target
    // would be 2 + 10 + 4 = 16. It is held to the last row, and to 0 when there are no rows.
    const int64_t row = std::min(minVisibleRow_ + AudioEpisodePages::kPageSize / AudioEpisodePages::kItemsPerRow + 4,
                                 pages_.rowCount() - 1);
    // The rows of the page put in front push the ones the user looked at down by a page.
    table_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(std::max<int64_t>(row, 0), 0),
                                   UITableViewScrollPositionTop, false);
  }
  isLoadingData_ = false;
  // Each direction ends on its own: with pages 3 to 5 of 5 loaded, the lower pull goes while the
  // upper one stays to fetch page 2.
  if (pages_.startPage == 1) retire(pullDown_);
  if (pages_.totalPages > 1 && pages_.totalPages == pages_.endPage) retire(pullUp_);
  if (pages_.allLoaded()) {
    hasLoadAllData_ = true;
    retire(pullDown_);
    retire(pullUp_);
  }
}

// The pull views are closed but kept, and the page range is untouched, so the same page can be
// asked for again.
void AudioEpisodeList::pageFailed() {
  isLoadingData_ = false;
  finishPulls();
}

void AudioEpisodeList::reload() { table_->reloadData(); }

void AudioEpisodeList::askPage(int64_t page) {
  // The flag and the first visible row are set before the host is called, because a host that
  // answers at once would clear the flag in pageLoaded and scroll by that row. Set afterwards, the
  // flag would stay on and block every later pull.
  isLoadingData_ = true;
  const auto visible = table_->indexPathsForVisibleRows();
  minVisibleRow_ = visible.empty() ? 0 : visible.front().row;
  host_.loadPage(page);
}

void AudioEpisodeList::refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) {
  if (isLoadingData_ || pages_.startPage <= 1) return;
  // The opposite pull view is hidden for the length of the load, so only the one that is working
  // shows.
  if (pullUp_) pullUp_->setHidden(true);
  askPage(pages_.startPage - 1);
}

void AudioEpisodeList::refreshTableHeaderDidTriggerPullUpRefresh(PullRefreshView&) {
  if (isLoadingData_) return;
  if (pullDown_) pullDown_->setHidden(true);
  askPage(pages_.endPage + 1);
}

std::optional<double> AudioEpisodeList::refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) {
  return Clock::nowSeconds();
}

void AudioEpisodeList::scrollViewWillBeginDragging(UIScrollView&) {
  if (hasLoadAllData_) return;
  const bool oneShown = (pullDown_ && !pullDown_->isHidden()) || (pullUp_ && !pullUp_->isHidden());
  // One pull view already showing while both exist may be the one of a running load, so a new drag
  // leaves the pair as it is instead of bringing the hidden one back.
  if (pullDown_ && pullUp_ && oneShown) return;
  if (pullDown_) pullDown_->setHidden(false);
  if (pullUp_) pullUp_->setHidden(false);
}

void AudioEpisodeList::scrollViewDidScroll(UIScrollView& scrollView) {
  if (hasLoadAllData_) return;
  // The offset picks the end being pulled: -30 or 0 goes to the upper view, 120 to the lower one.
  // The chosen view may have been retired, hence the null check.
  auto& pull = scrollView.contentOffset().y <= 0 ? pullDown_ : pullUp_;
  if (pull) pull->refreshScrollViewDidScroll(scrollView);
}

void AudioEpisodeList::scrollViewDidEndDragging(UIScrollView& scrollView, bool) {
  if (hasLoadAllData_) return;
  auto& pull = scrollView.contentOffset().y <= 0 ? pullDown_ : pullUp_;
  if (pull) pull->refreshScrollViewDidEndDragging(scrollView);
}

void AudioEpisodeList::scrollViewDidEndDecelerating(UIScrollView&) {
  // While a page is loading its pull view must stay visible, so the views are hidden only when the
  // table comes to rest with nothing under way.
  if (hasLoadAllData_ || isLoadingData_) return;
  if (pullDown_) pullDown_->setHidden(true);
  if (pullUp_) pullUp_->setHidden(true);
}

void AudioEpisodeList::toggleList() {
  const bool show = panel_->isHidden();
  panel_->setHidden(!show);
  listButton_->setImage(UIImage::imageNamed(show ? "mediaList_btn_normal.png" : "mediaList_btn_gray.png"),
                        UIControlStateNormal);
  // Playback may have moved on while the panel was hidden, so opening it brings the current
  // episode to the middle.
  if (show) scrollToRowOf(host_.currentIndex(), UITableViewScrollPositionMiddle);
}

void AudioEpisodeList::scrollToRowOf(int64_t index, UITableViewScrollPosition position) {
  const int64_t row = pages_.rowOf(index);
  // The current episode may lie outside the loaded rows, and scrolling to a row the table does not
  // have must be avoided.
  if (row < 0 || row >= pages_.rowCount()) return;
  table_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), position, false);
}

std::shared_ptr<UIButton> AudioEpisodeList::itemOfIndex(int64_t index) const {
  auto* cell = dynamic_cast<mediaTableCell*>(table_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(pages_.rowOf(index), 0)));
  // The table gives a cell only for a row on screen, so an episode scrolled out of view has no
  // button and the result is null.
  if (!cell) return nullptr;
  return *rowItems(*cell)[static_cast<size_t>(pages_.itemOf(index))];
}

void AudioEpisodeList::setItemLook(const std::shared_ptr<UIButton>& item, bool current) {
  // Callers pass the locked weak pointer straight in, so null is normal here and means that no
  // button carries the mark.
  if (!item) return;
  item->layer().setCornerRadius(1.5);
  if (current) {
    item->layer().setBorderWidth(2);
    item->layer().setBorderColor(kAudioCurrentBlue);
    item->setBackgroundColor(UIColor::clearColor());
    item->setTitleColor(kAudioCurrentBlue, UIControlStateNormal);
  } else {
    // Buttons are reused, so whatever the current look sets and this look would show is set back,
    // the border included.
    item->layer().setBorderWidth(0);
    item->setBackgroundColor(UIColor::colorWithRGB255(50, 50, 50));
    item->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  }
}

void AudioEpisodeList::markCurrent(int64_t index) {
  // The old mark comes off before the weak pointer is dropped, since afterwards the button could
  // no longer be found. If the new row is not visible, nothing is marked here and willDisplayCell
  // does it when the row appears.
  setItemLook(currCellItem_.lock(), false);
  currCellItem_.reset();
  const int64_t row = pages_.rowOf(index);
  for (const auto& visible : table_->indexPathsForVisibleRows()) {
    if (visible.row != row) continue;
    currCellItem_ = itemOfIndex(index);
    setItemLook(currCellItem_.lock(), true);
  }
  scrollToRowOf(index, UITableViewScrollPositionNone);
}

int64_t AudioEpisodeList::numberOfRowsInSection(UITableView&, int64_t) { return pages_.rowCount(); }

std::shared_ptr<UITableViewCell> AudioEpisodeList::cellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<mediaTableCell>(table.dequeueReusableCellWithIdentifier(kRowIdentifier));
  if (!cell) {
    cell = std::make_shared<mediaTableCell>(UITableViewCellStyleDefault, kRowIdentifier, mediaTableCell::kAudioMedia);
    cell->setBackgroundColor(UIColor::clearColor());
  }
  cell->setCellType(mediaTableCell::kEpisodeRow);
  cell->setCellMediaType(mediaTableCell::kAudioMedia);
  cell->setDelegate(std::static_pointer_cast<mediaTableCellDelegate>(shared_from_this()));
  cell->setIndexPath(indexPath);
  const auto items = rowItems(*cell);
  for (int64_t k = 0; k < AudioEpisodePages::kItemsPerRow; ++k) {
    const int64_t index = pages_.indexAt(indexPath.row, k);
    const auto& item = *items[static_cast<size_t>(k)];
    item->setTitle(episodeTitle(index), UIControlStateNormal);
    // If maxPlayIndex() is 10, the row holding 8 to 11 shows 8 and 9 and hides the other two. The
    // value is set both ways because a reused row may have hidden buttons from its last use. The
    // first button of a row is never hidden.
    item->setHidden(k > 0 && index >= pages_.maxPlayIndex());
  }
  return cell;
}

void AudioEpisodeList::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
  auto* row = dynamic_cast<mediaTableCell*>(&cell);
  if (!row) return;
  const auto items = rowItems(*row);
  const int64_t current = host_.currentIndex();
  for (int64_t k = 0; k < AudioEpisodePages::kItemsPerRow; ++k) {
    const auto& item = *items[static_cast<size_t>(k)];
    const bool isCurrent = pages_.indexAt(indexPath.row, k) == current;
    if (isCurrent) {
      currCellItem_ = item;
    } else if (currCellItem_.lock() == item) {
      // A reused button may still be noted as the current one while it now stands for another
      // episode. Without this reset, the next change of episode would restyle the wrong button.
      currCellItem_.reset();
    }
    setItemLook(item, isCurrent);
  }
}

void AudioEpisodeList::didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t, long indexNum) {
  const int64_t index = pages_.indexAt(indexPath.row, indexNum);
  // A tap on the episode already playing would start it over, and one outside the loaded pages has
  // nothing to play, so both are ignored.
  if (index == host_.currentIndex() || !pages_.isLoaded(index)) return;
  setItemLook(currCellItem_.lock(), false);
  currCellItem_ = itemOfIndex(index);
  setItemLook(currCellItem_.lock(), true);
  // The marks are moved before the host hears of the choice, so the list already shows the new
  // episode while the host acts on it.
  host_.choose(index);
}

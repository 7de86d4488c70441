/*
 * Fills the episode table and keeps one item outlined as the playing one. Taps arrive from the
 * cell's button through didSelectedCellItemAtIndex, which moves the outline and asks the host to
 * play. Cells are reused, so the outlined item is held weakly and worked out again whenever a row
 * is drawn.
 */
#include "app/player/screens/movie/PlayerEpisodeList.h"

#include <utility>

#include "app/academic/data/records/videoInfo.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"

namespace {

const UIColor kEpisodeCurrentBlue = UIColor::colorWithRGB255(14, 111, 231);

// An unnamed episode is numbered from one: row 0 gives "第1集".
std::string episodeTitle(const videoInfo& video, int64_t row) {
  return video.m_video_name.empty() ? stringWithFormat("第%ld集", row + 1) : video.m_video_name;
}

}  // namespace

PlayerEpisodeList::PlayerEpisodeList(Host host) : host_(std::move(host)) {}

// Needs an owning shared_ptr, as weak_from_this is empty without one and the table would get no
// rows.
void PlayerEpisodeList::attach(const std::shared_ptr<UITableView>& table) {
  table_ = table;
  table->setDataSource(weak_from_this());
  table->setDelegate(weak_from_this());
}

// Accepts null, so callers can pass an expired or off-screen item directly. The border colour
// needs no reset, since a width of 0 hides it.
void PlayerEpisodeList::setItemLook(const std::shared_ptr<UIButton>& item, bool current) {
  if (!item) return;
  item->layer().setCornerRadius(1.5);
  if (current) {
    item->layer().setBorderWidth(1);
    item->layer().setBorderColor(kEpisodeCurrentBlue);
    item->setBackgroundColor(UIColor::clearColor());
    item->setTitleColor(kEpisodeCurrentBlue, UIControlStateNormal);
  } else {
    item->layer().setBorderWidth(0);
    item->setBackgroundColor(UIColor::colorWithRGB255(102, 102, 102));
    item->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  }
}

// The table returns a cell only for a visible row, so an off-screen row gives null.
std::shared_ptr<UIButton> PlayerEpisodeList::itemOfRow(int64_t row) const {
  const std::shared_ptr<UITableView> table = table_.lock();
  auto* cell = table ? dynamic_cast<mediaTableCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)))
                     : nullptr;
  return cell ? cell->cellItemFirst() : nullptr;
}

// The old item is cleared first; in the other order, marking the same row again would remove its
// outline. For an off-screen row nothing is outlined now, but cellForRowAtIndexPath does it once
// the row is drawn and the host reports it as playing.
void PlayerEpisodeList::markCurrent(int64_t row) {
  setItemLook(currCellItem_.lock(), false);
  currCellItem_ = itemOfRow(row);
  setItemLook(currCellItem_.lock(), true);
}

int64_t PlayerEpisodeList::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(host_.videos().size());
}

std::shared_ptr<UITableViewCell> PlayerEpisodeList::cellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<mediaTableCell>(table.dequeueReusableCellWithIdentifier(kEpisodeRowIdentifier));
  if (!cell) {
    cell = std::make_shared<mediaTableCell>(UITableViewCellStyleDefault, kEpisodeRowIdentifier, mediaTableCell::kVideoMedia);
    cell->setBackgroundColor(UIColor::clearColor());
  }
  cell->setDelegate(weak_from_this());
  cell->setIndexPath(indexPath);
  cell->setCellType(mediaTableCell::kEpisodeRow);
  // The row is not checked here: the table must be reloaded when the list shrinks, and the list
  // must hold no null entries.
  const videoInfo& video = *host_.videos()[static_cast<size_t>(indexPath.row)];
  const auto& item = cell->cellItemFirst();
  item->setTitle(episodeTitle(video, indexPath.row), UIControlStateNormal);
  const std::shared_ptr<videoInfo> playing = host_.current();
  const bool current = playing && playing->index == indexPath.row;
  // A reused item may have been the outlined one; it is forgotten when it now shows another
  // episode.
  if (currCellItem_.lock() == item && !current) currCellItem_.reset();
  if (current) currCellItem_ = item;
  setItemLook(item, current);
  return cell;
}

void PlayerEpisodeList::didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t cellType, long) {
  if (cellType != mediaTableCell::kEpisodeRow) return;
  const int64_t row = indexPath.row;
  const auto& list = host_.videos();
  if (row < 0 || row >= static_cast<int64_t>(list.size())) return;
  const std::shared_ptr<videoInfo> playing = host_.current();
  // Both index and object must match, so after the list is replaced, a tap on the same row number
  // plays the new episode.
  if (playing && playing->index == row && playing == list[static_cast<size_t>(row)]) return;
  markCurrent(row);
  host_.play(row);
}

void PlayerEpisodeList::needReloadCell(mediaTableCell& cell) {
  cell.cellItemFirst()->setImage(nullptr, UIControlStateNormal);
}

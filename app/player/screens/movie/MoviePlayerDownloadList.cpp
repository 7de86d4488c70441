/*
 * Lists the episodes and drives their downloads from two kinds of state: m_download_status in the
 * record, and the tag on a row's button, which lives only as long as the cell. A tap on a row of
 * status 0 merely marks it, and selectedIndex_ gathers the marks until the button runs
 * downloadVideos(); a tap on a paused row starts its download directly. Both ways end in
 * downloadVideo(), which writes to the local table and then queues a request. Progress comes back
 * through a callback bound to the row's cell.
 */
#include "app/player/screens/movie/MoviePlayerDownloadList.h"

#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/download/DownloadManager.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr const char* kDownloadStateNormal = "media_download_state_normal.png";
constexpr const char* kDownloadStatePause = "media_download_state_pause.png";
constexpr const char* kDownloadStateGray = "media_download_state_gray.png";

std::string downloadRowTitle(const videoInfo& video, int64_t row) {
  return video.m_video_name.empty() ? stringWithFormat("第%ld集", row + 1) : video.m_video_name;
}

}  // namespace

MoviePlayerDownloadList::MoviePlayerDownloadList(CGRect frame) {
  view_ = std::make_shared<UIView>(frame);
  view_->setBackgroundColor(UIColor::clearColor());
  view_->setHidden(true);
  view_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  table_ = std::make_shared<UITableView>(CGRectMake(0, 0, frame.size.width, frame.size.height - 45),
                                         UITableViewStylePlain);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  view_->addSubview(table_);
  button_ = UIButton::buttonWithType(UIButtonTypeCustom);
  button_->setFrame(CGRectMake(frame.size.width - 90, frame.size.height - 42, 80, 30));
  button_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  button_->titleLabel()->setFont(getDefaultFontWithSize(12));
  button_->setImage(UIImage::imageNamed(kDownloadStateGray), UIControlStateNormal);
  button_->setBackgroundColor(UIColor::colorWithRGB255(75, 75, 75));
  button_->layer().setCornerRadius(1.5);
  button_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button_->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
  button_->setTitle("下载(0)", UIControlStateNormal);
  button_->setEnabled(false);
  button_->addTarget([this](UIControl&, UIEvent*) { downloadVideos(); }, UIControlEventTouchUpInside);
  view_->addSubview(button_);
}

// The table is connected here and not in the constructor because weak_from_this() and
// shared_from_this() work only once a shared_ptr owns the list; the object must therefore be owned
// by one before this call.
void MoviePlayerDownloadList::setVideos(std::vector<std::shared_ptr<videoInfo>> videos) {
  videos_ = std::move(videos);
  table_->setDataSource(weak_from_this());
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(shared_from_this()));
  reloadData();
}

void MoviePlayerDownloadList::reloadData() { table_->reloadData(); }

void MoviePlayerDownloadList::getDownloadStatus(const std::vector<std::shared_ptr<videoInfo>>& videos) {
  fvVideoSqlite().checkDownloadStatus(videos);
  for (const auto& video : videos) {
    // A 1 without a request would make the next tap pause a download that isn't running; as 2 the
    // tap resumes it. Only the record changes here, not the table.
    if (video->m_download_status == 1 && !DownloadManager::sharedManager().findRequestInDownloadQueue(*video))
      video->m_download_status = 2;
  }
}

int64_t MoviePlayerDownloadList::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(videos_.size());
}

std::shared_ptr<UITableViewCell> MoviePlayerDownloadList::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
  // Each row has its own identifier, so a cell comes back only to the row it was made for
  // ("cellID_4" to row 4). The button's tag lives in the cell, and a shared identifier would carry
  // one row's mark to another.
  const std::string identifier = stringWithFormat("cellID_%ld", indexPath.row);
  auto cell = std::dynamic_pointer_cast<mediaTableCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = std::make_shared<mediaTableCell>(UITableViewCellStyleDefault, identifier, mediaTableCell::kVideoMedia);
    cell->cellItemFirst()->setTag(kNotMarked);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->cellItemFirst()->setAdjustsImageWhenDisabled(false);
  }
  const videoInfo& video = *videos_[static_cast<size_t>(indexPath.row)];
  cell->mainTitle()->setText(downloadRowTitle(video, indexPath.row));
  // A total of 0 would divide by zero, so the row's progress then stays as it is; 30 of 120 bytes
  // gives 0.25.
  if (video.m_total_size != 0)
    cell->setProgress(static_cast<float>(static_cast<double>(video.m_downloaded_size) / static_cast<double>(video.m_total_size)));
  cell->setDelegate(weak_from_this());
  cell->setIndexPath(indexPath);
  cell->setCellType(mediaTableCell::kDownloadRow);
  // Comes after the progress, since status 3 sets the bar to full whatever the sizes say.
  resetDownloadCellStatus(*cell, indexPath.row);
  return cell;
}

// Null for a row that is scrolled out of sight, as the table has cells only for visible rows;
// callers have to allow for that.
std::shared_ptr<mediaTableCell> MoviePlayerDownloadList::cellAt(int64_t row) const {
  UITableViewCell* cell = table_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
  if (!cell) return nullptr;
  return std::dynamic_pointer_cast<mediaTableCell>(cell->sharedView());
}

void MoviePlayerDownloadList::resetDownloadCellStatus(mediaTableCell& cell, int64_t row) {
  const videoInfo& video = *videos_[static_cast<size_t>(row)];
  UIButton& item = *cell.cellItemFirst();
  const char* image = nullptr;
  switch (video.m_download_status) {
    case 0: image = item.tag() == kMarked ? kDownloadStateGray : nullptr; break;
    case 1: image = kDownloadStateNormal; break;
    case 3: cell.progressView()->setProgress(1); break;
    default: image = kDownloadStatePause; break;
  }
  item.setImage(image ? UIImage::imageNamed(image) : nullptr, UIControlStateNormal);
}

void MoviePlayerDownloadList::resetDownloadCellStatusAtIndex(int64_t row) {
  if (auto cell = cellAt(row)) resetDownloadCellStatus(*cell, row);
}

void MoviePlayerDownloadList::updateIndicateButton() {
  button_->setTitle(stringWithFormat("下载(%lu)", static_cast<unsigned long>(selectedIndex_.size())), UIControlStateNormal);
  button_->setEnabled(!selectedIndex_.empty());
}

// The status decides what a tap does: 3 is finished and ignores it, 1 pauses, 0 toggles the mark,
// and the others resume. The picture is redrawn last because it depends on the status and tag
// changed above.
void MoviePlayerDownloadList::didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t, long) {
  const int64_t row = indexPath.row;
  if (row < 0 || row >= static_cast<int64_t>(videos_.size())) return;
  const auto& video = videos_[static_cast<size_t>(row)];
  auto cell = cellAt(row);
  if (!cell) return;
  UIButton& item = *cell->cellItemFirst();
  if (video->m_download_status == 3) return;
  if (video->m_download_status == 1) {
    pauseDownload(*video);
    item.setTag(kNotMarked);
  } else if (video->m_download_status != 0) {
    downloadVideo(video, cell);
    item.setTag(kQueued);
  } else {
    if (item.tag() == kNotMarked) {
      item.setTag(kMarked);
      selectedIndex_.insert(row);
    } else if (item.tag() == kMarked) {
      item.setTag(kNotMarked);
      selectedIndex_.erase(row);
      cell->setProgress(0);
    }
    updateIndicateButton();
  }
  resetDownloadCellStatusAtIndex(row);
}

void MoviePlayerDownloadList::needReloadCell(mediaTableCell& cell) {
  cell.cellItemFirst()->setImage(nullptr, UIControlStateNormal);
}

void MoviePlayerDownloadList::downloadVideos() {
  for (const int64_t row : selectedIndex_) {
    // A mark may point past the end of a list that setVideos() has since replaced.
    if (row >= static_cast<int64_t>(videos_.size())) continue;
    // A marked row out of sight has no cell; its download is still requested, without a progress
    // receiver.
    auto cell = cellAt(row);
    if (cell) cell->cellItemFirst()->setTag(kQueued);
    downloadVideo(videos_[static_cast<size_t>(row)], cell);
    resetDownloadCellStatusAtIndex(row);
  }
  selectedIndex_.clear();
  updateIndicateButton();
}

// Records the video as downloading and returns whether the caller may queue it. A status other
// than 0 is taken to mean that the table already has its row, so an update is enough; a new one
// gets status 1 before the insert so that the stored row carries it.
bool MoviePlayerDownloadList::addToLoacalSql(const std::shared_ptr<videoInfo>& video) {
  fvVideoSqlite store;
  if (video->m_download_status != 0) {
    video->m_download_status = 1;
    store.updateVideoDownloadStatus(*video);
    return true;
  }
  const auto current = current_ ? current_() : nullptr;
  VAVirOdezEd().logEventWithAppid("gongkaike", "downVideo", "下载公开课视频",
                                  Json{{"seriesId", current ? current->m_series_id : ""},
                                       {"videoId", current ? current->m_video_id : ""}});
  video->m_download_status = 1;
  store.createLocalVideoTable();
  return store.addToLocalVideos({video});
}

std::function<void(float)> MoviePlayerDownloadList::progressTo(const std::shared_ptr<mediaTableCell>& cell) {
  if (!cell) return nullptr;
  // The request can outlast the list and its cells; the weak pointer lets a cell go and makes
  // later progress do nothing.
  return [weak = std::weak_ptr<mediaTableCell>(cell)](float progress) {
    if (auto row = weak.lock()) row->setProgress(progress);
  };
}

void MoviePlayerDownloadList::downloadVideo(const std::shared_ptr<videoInfo>& video,
                                            const std::shared_ptr<mediaTableCell>& receiver) {
  // Table first, queue second: a video the table refused is not queued.
  if (!addToLoacalSql(video)) return;
  auto request = DownloadVideoRequest::forVideo(video);
  if (!request) return;
  request->progressReceiver = progressTo(receiver);
  DownloadManager::sharedManager().addRequest(std::move(request));
}

void MoviePlayerDownloadList::pauseDownload(videoInfo& video) {
  DownloadManager::sharedManager().pauseDownload(video);
  video.m_download_status = 2;
}

// Connects the rows to downloads that are already in the queue, such as those of an earlier visit.
// Each request found is given this list's own record, so that what it writes there is what the
// rows read; for a row out of sight the receiver is cleared.
void MoviePlayerDownloadList::displayDownloadProgressIfNeeded() {
  if (videos_.empty()) return;
  for (int64_t row = 0; row < static_cast<int64_t>(videos_.size()); ++row) {
    auto cell = cellAt(row);
    if (cell) resetDownloadCellStatus(*cell, row);
    const auto& video = videos_[static_cast<size_t>(row)];
    if (auto request = DownloadManager::sharedManager().findRequestInDownloadQueue(*video)) {
      request->videoItem = video;
      request->progressReceiver = progressTo(cell);
    }
  }
}

void MoviePlayerDownloadList::cancelDisplayDownloadProgressIfNeeded() {
  DownloadManager::sharedManager().clearAllDownloadProgressDelegate();
}

/*
 * Shows the stored videos on two pages, those still downloading and those done, grouped by lesson,
 * and lets the user play, pause and delete them. `reloadFromStore` reads the table in the
 * background and `fill` sorts the videos into two `Lessons` lists, which the table callbacks then
 * read. `selection_` holds index paths into the list of the current page, so it has to be cleared
 * or rebuilt whenever that list or the page changes. A change of the lists is followed by
 * `reloadWhole` or `showInPlace`, so that the tables do not ask for rows that have gone. Status
 * notifications merely set `needReload_`, which takes effect the next time the screen appears.
 */
#include "app/player/screens/downloads/VideoDownloadController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/download/DownloadManager.h"
#include "app/player/screens/downloads/MultiColorProgress.h"
#include "app/player/screens/downloads/VideoDownloadDoneCell.h"
#include "app/player/screens/downloads/VideoDownloadPageRows.h"
#include "app/player/screens/downloads/VideoDownloadStorage.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/player/screens/movie/MoviePlayerViewController.h"
#include "app/widgets/CustomCellBackgroundView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

namespace {

const UIColor kDownloadsBackground = UIColor::colorWithRGB255(230, 233, 237);
const UIColor kDownloadsBlue = UIColor::colorWithRGB255(14, 111, 231);
const UIColor kDownloadsGrey = UIColor::colorWithRGB255(102, 102, 102);
const UIColor kDownloadsRed = UIColor::colorWithRGB255(200, 0, 0);
const UIColor kDownloadsMarked = UIColor::colorWithRGB255(228, 238, 249);
constexpr CGFloat kDownloadsStorageHeight = 15;

std::shared_ptr<UIButton> downloadsFramedButton(const std::string& title, CGRect frame, const UIColor& colour) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->setTitleColor(colour, UIControlStateNormal);
  button->setTitleColor(kDownloadsGrey, UIControlStateDisabled);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(colour);
  button->layer().setCornerRadius(1.5);
  return button;
}

void downloadsEnable(UIButton& button, bool enabled, const UIColor& colour) {
  // The title turns grey by its colour for the disabled state; a layer's border knows no such
  // states and is recoloured by hand.
  button.setEnabled(enabled);
  button.layer().setBorderColor(enabled ? colour : kDownloadsGrey);
}

int32_t downloadsRowPosition(int64_t row, int64_t rows) {
  // `rows` includes the lesson's name row, so a lesson with two videos has three: first, middle
  // and last.
  if (rows == 1) return CustomCellBackgroundView::kAlone;
  if (row == 0) return CustomCellBackgroundView::kFirst;
  return row == rows - 1 ? CustomCellBackgroundView::kLast : CustomCellBackgroundView::kMiddle;
}

}  // namespace

// --- the lesson lists ---

void VideoDownloadController::Lessons::add(const std::shared_ptr<videoInfo>& video) {
  // Indexing makes an empty list for a new lesson, and that emptiness is what puts its id into
  // `order` once. `order` and `videos` must name the same lessons and no lesson may be left with
  // an empty list, since the name row reads the list's first video.
  auto& list = videos[video->m_series_id];
  if (list.empty()) order.push_back(video->m_series_id);
  list.push_back(video);
}

// `lesson` must not refer to an element of `order` or a key of `videos`, as both change while it
// is read. Callers pass an id held elsewhere.
void VideoDownloadController::Lessons::remove(const std::string& lesson) {
  videos.erase(lesson);
  order.erase(std::remove(order.begin(), order.end(), lesson), order.end());
}

size_t VideoDownloadController::Lessons::videoCount() const {
  size_t count = 0;
  for (const auto& [lesson, list] : videos) count += list.size();
  return count;
}

// --- building ---

VideoDownloadController::VideoDownloadController() = default;

VideoDownloadController::~VideoDownloadController() {
  NSNotificationCenter::defaultCenter().removeObserver(statusObserver_);
}

void VideoDownloadController::viewDidLoad() {
  // The key functions read the lists afresh at each call. They are in place before the first
  // `reloadWhole`, which uses both objects.
  doingRows_ = TableRowKeys([this] { return VideoDownloadPageRows::keys(downloading_); });
  doneRows_ = TableRowKeys([this] { return VideoDownloadPageRows::keys(downloaded_); });
  view()->setBackgroundColor(kDownloadsBackground);
  buildBars();
  buildPages();
  const CGRect bounds = view()->bounds();
  storageBar_ = std::make_shared<MultiColorProgress>(
      CGRectMake(0, bounds.size.height - kDownloadsStorageHeight, bounds.size.width, kDownloadsStorageHeight));
  storageBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  // Three colours need three fractions: `MultiColorProgress` draws nothing while the counts
  // differ.
  storageBar_->setColors({UIColor::colorWithRGB255(148, 151, 153), UIColor::colorWithRGB255(173, 176, 178),
                          UIColor::colorWithRGB255(198, 202, 204)});
  view()->addSubview(storageBar_);
  // Held weakly, so the observer does not keep the screen alive. It just marks the lists as stale;
  // rows on screen are not rebuilt under the user's finger.
  std::weak_ptr<VideoDownloadController> weak = self();
  statusObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      DownloadManager::kVideoDownloadStatusChange, nullptr, [weak](const NSNotification&) {
        if (auto screen = weak.lock()) screen->needReload_ = true;
      });
  refreshStorageBar();
}

void VideoDownloadController::buildBars() {
  const CGFloat width = view()->bounds().size.width;
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, 64));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle("下载");
  view()->addSubview(bar);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, 20, 44, 44));
  backButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  backButton_->addTarget([this](UIControl&, UIEvent*) { goBack(); }, UIControlEventTouchUpInside);
  bar->addSubview(backButton_);
  // Edit and delete share the right side of the bar, back and done the left; `setEditMode` shows
  // one of each pair.
  editButton_ = downloadsFramedButton("编辑", CGRectMake(width - 55, 29.5, 45, 25), kDownloadsBlue);
  editButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  editButton_->addTarget([this](UIControl&, UIEvent*) { setEditMode(true, true); }, UIControlEventTouchUpInside);
  bar->addSubview(editButton_);
  doneButton_ = downloadsFramedButton("完成", CGRectMake(10, 29.5, 45, 25), kDownloadsGrey);
  doneButton_->addTarget([this](UIControl&, UIEvent*) { setEditMode(false, true); }, UIControlEventTouchUpInside);
  doneButton_->setHidden(true);
  bar->addSubview(doneButton_);
  deleteButton_ = downloadsFramedButton("删除(0)", CGRectMake(width - 75, 29.5, 65, 25), kDownloadsRed);
  deleteButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  deleteButton_->addTarget([this](UIControl&, UIEvent*) { deleteSelected(); }, UIControlEventTouchUpInside);
  deleteButton_->setHidden(true);
  bar->addSubview(deleteButton_);
  // Nothing is marked yet, so the delete button starts out disabled and grey.
  updateDeleteButton();

  // The two-part switch with its sliding block.
  auto frame = std::make_shared<UIView>(CGRectMake(10, 74, width - 20, 30));
  frame->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  frame->layer().setBorderWidth(1);
  frame->layer().setBorderColor(kDownloadsBlue);
  frame->setBackgroundColor(UIColor::whiteColor());
  const CGFloat half = (width - 20) / 2;
  tabBlock_ = std::make_shared<UIView>(CGRectMake(0, 0, half, 30));
  tabBlock_->setBackgroundColor(kDownloadsBlue);
  frame->addSubview(tabBlock_);
  const char* titles[] = {"下载中", "已下载"};
  for (int i = 0; i < 2; ++i) {
    auto tab = UIButton::buttonWithType(UIButtonTypeCustom);
    tab->setFrame(CGRectMake(i * half, 0, half, 30));
    tab->setTitle(titles[i], UIControlStateNormal);
    tab->titleLabel()->setFont(getDefaultFontWithSize(14));
    tab->setTitleColor(i == 0 ? UIColor::whiteColor() : kDownloadsBlue, UIControlStateNormal);
    tab->addTarget([this, i](UIControl&, UIEvent*) {
      // A tap on the page already shown is ignored, because `showPage` would end edit mode and
      // drop the marks.
      if (i != currentTab_) showPage(i);
    }, UIControlEventTouchUpInside);
    frame->addSubview(tab);
    tabButtons_[i] = tab;
  }
  view()->addSubview(frame);
}

void VideoDownloadController::buildPages() {
  const CGRect bounds = view()->bounds();
  // The switch ends at 104, so the pages start 6 points below it, and the storage bar keeps its
  // strip at the foot. A view 568 high leaves 443 for the pages.
  const CGFloat top = 110, height = bounds.size.height - top - kDownloadsStorageHeight;
  pager_ = std::make_shared<UIScrollView>(CGRectMake(0, top, bounds.size.width, height));
  pager_->setPagingEnabled(true);
  pager_->setBounces(false);
  pager_->setShowsHorizontalScrollIndicator(false);
  pager_->setShowsVerticalScrollIndicator(false);
  pager_->setContentSize(CGSizeMake(bounds.size.width * 2, height));
  // The tables have this same object as their delegate, so their scrolling is reported to the same
  // methods; `scrollViewDidEndDecelerating` tells them apart.
  pager_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(std::static_pointer_cast<UITableViewDelegate>(self())));
  view()->addSubview(pager_);
  for (int page = 0; page < 2; ++page) {
    // With a view 320 wide the tables are 300 wide and start at 10 and 330, a margin of 10 on each
    // side of a page.
    auto table = std::make_shared<UITableView>(CGRectMake(page * bounds.size.width + 10, 0, bounds.size.width - 20, height),
                                               UITableViewStylePlain);
    table->setBackgroundColor(UIColor::clearColor());
    table->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
    pager_->addSubview(table);
    (page == 0 ? doingTable_ : doneTable_) = table;
  }
}

// --- loading ---

void VideoDownloadController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  pager_->setContentSize(CGSizeMake(view()->bounds().size.width * 2, pager_->bounds().size.height));
  // `needReload_` stays set here on purpose: `viewDidAppear` reads it to learn that a reload has
  // begun, and clears it then.
  if (needReload_) reloadFromStore();
}

void VideoDownloadController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  if (needReload_) {
    needReload_ = false;
  } else {
    // Without a reload the old rows are still in place, but `viewWillDisappear` took the progress
    // receivers off their requests, so they are put back.
    reattachProgress();
  }
}

void VideoDownloadController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // The downloads go on unseen; they just stop reporting progress to rows that are not shown.
  DownloadManager::sharedManager().clearAllDownloadProgressDelegate();
}

void VideoDownloadController::reloadFromStore() {
  // Emptied and shown empty before the read starts, so no row can be tapped that the coming answer
  // may not contain.
  downloading_.clear();
  downloaded_.clear();
  reloadWhole();
  std::weak_ptr<VideoDownloadController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(), weak, [] { return fvVideoSqlite().getLocalVideos(); },
      [weak](auto videos) {
        if (auto screen = weak.lock()) screen->fill(std::move(videos));
      });
}

void VideoDownloadController::fill(std::vector<std::shared_ptr<videoInfo>> videos) {
  // Cleared again, because two reads may overlap and the second answer would otherwise add its
  // videos to those of the first.
  downloading_.clear();
  downloaded_.clear();
  for (const auto& video : videos) {
    // 2 is a paused download and 4 one that did not complete; they stay on the first page with 1,
    // where they can be taken up again. A video with any other status than these and 3 is on
    // neither page.
    switch (video->m_download_status) {
      case 1:
      case 2:
      case 4: downloading_.add(video); break;
      case 3: downloaded_.add(video); break;
      default: break;
    }
  }
  reloadWhole();
  // Comes after the lists are filled: it ends edit mode, reloads the tables and sets the edit
  // button by whether the first page has lessons.
  showPage(0, false);
  refreshStorageBar();
}

void VideoDownloadController::reattachProgress() {
  for (int64_t section = 0; section < static_cast<int64_t>(downloading_.order.size()); ++section) {
    const auto& list = downloading_.videos[downloading_.order[static_cast<size_t>(section)]];
    for (size_t i = 0; i < list.size(); ++i) {
      auto request = DownloadManager::sharedManager().findRequestInDownloadQueue(*list[i]);
      // Row 0 is the lesson's name, so video `i` sits in row `i + 1`. A row without a cell, or a
      // video without a live request, is passed over.
      auto* cell = dynamic_cast<VideoDownloadDoingCell*>(
          doingTable_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(i) + 1, section)));
      if (!request || !cell) continue;
      // The receiver belongs to the request, which can outlive the row, so it holds the view
      // weakly and does nothing once that is gone.
      std::weak_ptr<UIView> row = cell->sharedView();
      request->progressReceiver = [row](float progress) {
        if (auto view = std::dynamic_pointer_cast<VideoDownloadDoingCell>(row.lock())) view->progressBar()->setProgress(progress);
      };
    }
  }
}

void VideoDownloadController::refreshStorageBar() {
  int64_t taken = 0;
  for (const auto& [lesson, list] : downloading_.videos)
    for (const auto& video : list) taken += video->m_total_size;
  VideoDownloadStorage::fill(*storageBar_, taken);
}

// --- pages and edit mode ---

void VideoDownloadController::showPage(int page, bool animated) {
  // Set first: `setEditMode` below reloads the rows and updates the edit button, and both ask
  // which page is current.
  currentTab_ = page;
  const CGFloat half = tabBlock_->superview()->bounds().size.width / 2;
  UIView::animateWithDuration(animated ? 0.3 : 0, [this, page, half] {
    // On a switch 300 wide the block stands at 0 for the first page and at 150 for the second.
    tabBlock_->setFrame(CGRectMake(page * half, 0, half, 30));
  });
  for (int i = 0; i < 2; ++i) tabButtons_[i]->setTitleColor(i == page ? UIColor::whiteColor() : kDownloadsBlue, UIControlStateNormal);
  // The marks are positions in the page being left; on the other page the same positions would
  // name other videos.
  setEditMode(false, false);
  pager_->setContentOffset(CGPointMake(page * pager_->bounds().size.width, 0), animated);
}

void VideoDownloadController::setEditMode(bool on, bool animated) {
  (void)animated;
  editMode_ = on;
  // Cleared on entering as well as on leaving, and before the reload, so that no row is drawn as
  // marked.
  selection_.clear();
  backButton_->setHidden(on);
  editButton_->setHidden(on);
  doneButton_->setHidden(!on);
  deleteButton_->setHidden(!on);
  reloadWhole();
  updateDeleteButton();
  updateEditButton();
}

void VideoDownloadController::updateDeleteButton() {
  // Title and state both follow from `selection_`, so this has to be called after it changes: two
  // marks give "删除(2)", none a disabled button.
  deleteButton_->setTitle(selection_.empty() ? "删除(0)" : stringWithFormat("删除(%ld)", static_cast<long>(selection_.size())),
                          UIControlStateNormal);
  downloadsEnable(*deleteButton_, !selection_.empty(), kDownloadsRed);
}

void VideoDownloadController::updateEditButton() {
  const Lessons& shown = currentTab_ == 0 ? downloading_ : downloaded_;
  downloadsEnable(*editButton_, !shown.order.empty(), kDownloadsBlue);
}

void VideoDownloadController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
  // The tables report their own scrolling here too; only the pager changes the page.
  if (&scrollView != pager_.get()) return;
  const CGFloat width = scrollView.bounds().size.width;
  // Rounds to the nearer page. At a width of 320 an offset of 150 gives floor(-10 / 320) + 1 = 0,
  // and 200 gives floor(40 / 320) + 1 = 1.
  const int page = static_cast<int>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
  if (page != currentTab_ && (page == 0 || page == 1)) showPage(page);
}

void VideoDownloadController::goBack() {
  // The delegate comes first, then the navigation stack; a screen with neither is taken to be
  // presented and is dismissed.
  if (auto d = delegate_.lock()) {
    d->popFromRootViewController();
  } else if (auto* nav = navigationController()) {
    nav->popViewControllerAnimated(true);
  } else {
    dismissViewControllerAnimated(true);
  }
}

// --- the lists ---

int64_t VideoDownloadController::numberOfSectionsInTableView(UITableView& table) {
  return static_cast<int64_t>(listOf(table).order.size());
}

int64_t VideoDownloadController::numberOfRowsInSection(UITableView& table, int64_t section) {
  const Lessons& lessons = listOf(table);
  if (section < 0 || section >= static_cast<int64_t>(lessons.order.size())) return 0;
  // One row more than there are videos, for the lesson's name.
  return static_cast<int64_t>(lessons.videos.at(lessons.order[static_cast<size_t>(section)]).size()) + 1;
}

std::shared_ptr<UITableViewCell> VideoDownloadController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  const Lessons& lessons = listOf(table);
  // The section is used unchecked: it is one the table was given from this same list, which holds
  // as long as lists and tables change together.
  const auto& list = lessons.videos.at(lessons.order[static_cast<size_t>(indexPath.section)]);
  const int64_t rows = static_cast<int64_t>(list.size()) + 1;
  std::shared_ptr<UITableViewCell> cell;
  if (indexPath.row == 0) {
    cell = table.dequeueReusableCellWithIdentifier("videoName");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "videoName");
    cell->textLabel()->setText(list.front()->m_series_name);
    cell->textLabel()->setFont(getDefaultFontWithSize(14));
    cell->textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
    cell->textLabel()->setNumberOfLines(0);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  } else if (&table == doingTable_.get()) {
    // The identifier carries section and row, so a cell in progress is reused only at its own
    // position, while the finished rows share one identifier.
    const std::string key = stringWithFormat("doingCell_%ld_%ld", indexPath.section, indexPath.row);
    auto doing = std::dynamic_pointer_cast<VideoDownloadDoingCell>(table.dequeueReusableCellWithIdentifier(key));
    if (!doing) doing = std::make_shared<VideoDownloadDoingCell>(key);
    doing->setDelegate(std::static_pointer_cast<VideoDownloadDoingCellDelegate>(self()));
    doing->setContent(list[static_cast<size_t>(indexPath.row - 1)]);
    cell = doing;
  } else {
    auto done = std::dynamic_pointer_cast<VideoDownloadDoneCell>(table.dequeueReusableCellWithIdentifier("doneCell"));
    if (!done) done = std::make_shared<VideoDownloadDoneCell>("doneCell");
    done->setContent(*list[static_cast<size_t>(indexPath.row - 1)]);
    cell = done;
  }
  auto background = CustomCellBackgroundView::initWithCellPosition(downloadsRowPosition(indexPath.row, rows));
  background->setBorderColor(UIColor::colorWithRGB255(164, 164, 164));
  background->setOffsetX(0);
  background->setCornerRadius(0);
  // The same index path exists in both tables, so a mark counts only in the table of the current
  // page.
  const bool marked = std::find(selection_.begin(), selection_.end(), indexPath) != selection_.end() &&
                      &table == tableOfPage(currentTab_).get();
  background->setFillColor(marked ? kDownloadsMarked : UIColor::whiteColor());
  cell->setBackgroundView(background);
  cell->setBackgroundColor(UIColor::clearColor());
  return cell;
}

void VideoDownloadController::toggleMark(const NSIndexPath& indexPath) {
  const auto found = std::find(selection_.begin(), selection_.end(), indexPath);
  if (found == selection_.end()) {
    selection_.push_back(indexPath);
  } else {
    selection_.erase(found);
  }
  updateDeleteButton();
}

void VideoDownloadController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // Deselected at once, because marks are shown by the row's background and not by the table's own
  // selection.
  table.deselectRowAtIndexPath(indexPath, false);
  if (indexPath.row == 0) return;
  const Lessons& lessons = listOf(table);
  if (indexPath.section >= static_cast<int64_t>(lessons.order.size())) return;
  if (editMode_) {
    // Marks are kept for one page only, so a tap that reaches the other table is ignored.
    if (&table != tableOfPage(currentTab_).get()) return;
    toggleMark(indexPath);
    reloadWhole();
    return;
  }
  const auto& list = lessons.videos.at(lessons.order[static_cast<size_t>(indexPath.section)]);
  if (indexPath.row > static_cast<int64_t>(list.size())) return;
  const auto& video = list[static_cast<size_t>(indexPath.row - 1)];
  if (&table == doingTable_.get()) {
    if (auto* cell = dynamic_cast<VideoDownloadDoingCell*>(table.cellForRowAtIndexPath(indexPath))) cell->startOrPauseDownload();
    return;
  }
  MoviePlayerRequest request;
  request.currVideoInfo = video;
  request.openClassInfo = std::make_shared<VideoLessonModel>();
  // The lesson's id is the one field filled in here; the player gets the video itself through
  // `currVideoInfo`.
  request.openClassInfo->lessonID = video->m_series_id;
  request.canDownload = true;
  presentViewController(std::make_shared<MoviePlayerViewController>(std::move(request)), true);
}

// --- deleting ---

void VideoDownloadController::deleteSelected() {
  if (selection_.empty()) return;
  // Kept in `alert_` so that the answer can be matched to this question. The marks stay as they
  // are until the user confirms.
  alert_ = UIAlertView::create("", stringWithFormat(kDeleteQuestion, static_cast<long>(selection_.size())),
                               std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消", {"确定"});
  alert_->show();
}

void VideoDownloadController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != alert_.get()) return;
  alert_.reset();
  // Index 0 is the cancel button, so 1 is the confirming one; cancelling leaves edit mode and the
  // marks alone.
  if (buttonIndex == 1) confirmDeletion();
}

void VideoDownloadController::confirmDeletion() {
  const bool doingPage = currentTab_ == 0;
  Lessons& lessons = doingPage ? downloading_ : downloaded_;
  // The marked rows by lesson, positions that no longer name a video skipped.
  std::map<std::string, std::set<size_t>> marked;
  // Positions are turned into lesson ids before anything is removed, since dropping a lesson
  // shifts the sections after it. Row 3 becomes index 2, the name row being row 0, and the set
  // keeps an index once.
  for (const NSIndexPath& path : selection_) {
    if (path.row < 1 || path.section >= static_cast<int64_t>(lessons.order.size())) continue;
    const std::string& lesson = lessons.order[static_cast<size_t>(path.section)];
    if (path.row > static_cast<int64_t>(lessons.videos[lesson].size())) continue;
    marked[lesson].insert(static_cast<size_t>(path.row - 1));
  }
  for (const auto& [lesson, rows] : marked) {
    auto& list = lessons.videos[lesson];
    std::vector<std::shared_ptr<videoInfo>> gone, kept;
    // Split in one pass over the untouched list, so the indices stay valid and the videos kept
    // hold their order.
    for (size_t i = 0; i < list.size(); ++i) (rows.count(i) ? gone : kept).push_back(list[i]);
    for (const auto& video : gone) {
      if (doingPage) {
        // The transfer is told to stop before its file and record go. Finished videos need no such
        // step.
        if (auto request = DownloadManager::sharedManager().findRequestInDownloadQueue(*video)) request->clearDelegatesAndCancel();
      }
    }
    DownloadManager::sharedManager().removeFileAndRecord(gone);
    list = std::move(kept);
    // A lesson without videos must leave the list, or its name row would have no first video to
    // read.
    if (list.empty()) lessons.remove(lesson);
  }
  refreshStorageBar();
  selection_.clear();
  reloadWhole();
  updateDeleteButton();
  if (lessons.order.empty()) {
    // With nothing left to mark, edit mode ends; otherwise it stays on for further deletions.
    setEditMode(false, true);
  }
  updateEditButton();
}

// --- rows' callbacks ---

void VideoDownloadController::downloadDidGetVideoSize(VideoDownloadDoingCell&) { refreshStorageBar(); }

void VideoDownloadController::downloadDone(VideoDownloadDoingCell& cell) {
  const auto video = cell.object();
  if (!video) return;
  // The marks by video: they stay with their rows as this one leaves the list.
  const Lessons& page = currentTab_ == 0 ? downloading_ : downloaded_;
  std::vector<std::shared_ptr<videoInfo>> marked;
  // Taken down as videos before the lists change. The finished video loses its own mark, as it
  // moves to the other page.
  for (const NSIndexPath& path : selection_)
    if (auto shown = VideoDownloadPageRows::videoAt(page, path); shown && shown != video) marked.push_back(shown);
  auto found = downloading_.videos.find(video->m_series_id);
  if (found != downloading_.videos.end()) {
    auto& list = found->second;
    // Matched by pointer, so the row must hold the very object that is in the list.
    list.erase(std::remove(list.begin(), list.end(), video), list.end());
    if (list.empty()) downloading_.remove(video->m_series_id);
  }
  // Goes to the end of its lesson on the second page, or starts a new section there at the end.
  downloaded_.add(video);
  selection_.clear();
  for (const auto& shown : marked)
    if (const auto path = VideoDownloadPageRows::pathOf(page, shown)) selection_.push_back(*path);
  showInPlace();
  updateDeleteButton();
  // The page being edited has run empty, so edit mode ends; on the second page it may go on, as
  // that list has just grown.
  if (downloading_.order.empty() && currentTab_ == 0) setEditMode(false, false);
  updateEditButton();
  // The finished video no longer counts among the unfinished sizes.
  refreshStorageBar();
}

// --- the lists shown ---

void VideoDownloadController::reloadWhole() {
  doingTable_->reloadData();
  doneTable_->reloadData();
  // Follows the reload, so that the row keys are those of the lists the tables now show and the
  // next `showInPlace` starts from them.
  doingRows_.reloaded();
  doneRows_.reloaded();
}

void VideoDownloadController::showInPlace() {
  // Both tables are brought up to date, as a finished video leaves one and enters the other.
  doingRows_.showInPlace(*doingTable_);
  doneRows_.showInPlace(*doneTable_);
}

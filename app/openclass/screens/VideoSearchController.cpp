/*
 * Searches lessons by keyword and shows the matches as a list that grows page by page. viewDidLoad
 * builds the bar, table and hint and sends the first request at once, so the keyword has to be set
 * before the view loads. getVideoData fetches on a global queue, and pageArrived then extends
 * lessons_ and moves currentPage_ on. loading_ keeps a pull-up from starting a second request
 * while one is running.
 */
#include "app/openclass/screens/VideoSearchController.h"


#include "app/openclass/screens/OpenClassRequests.h"
#include "app/openclass/screens/VideoScreenParts.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

VideoSearchController::VideoSearchController() = default;

void VideoSearchController::viewDidLoad() {
  UIView& root = VideoScreenParts::setUpRoot(*this);
  const CGRect bounds = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  auto bar = ScreenParts::addTitleBar(root, kTitle, "goback_button_background.png", [this] {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
  });
  if (auto* back = dynamic_cast<UIButton*>(bar->viewWithTag(1))) {
    // The button ends 2 points above the bar's lower edge: with a bar height of 64 it spans 22 to
    // 62. The right inset of 37 leaves 28 of its 65 points for the image.
    back->setFrame(CGRectMake(0, top - 42, 65, 40));
    back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  }
  table_ = UIMyTableView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  table_->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 238));
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(230, 233, 238));
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);
  hintBox_ = ScreenParts::addHintBox(root);
  hintBox_->setShowIndicator(true);
  ScreenParts::showHint(*hintBox_, OpenClassRequests::kLoadingText);
  getVideoData();
}

void VideoSearchController::getVideoData() {
  loading_ = true;
  table_->setIsUpdating(true);
  if (currentSearchWords_.empty()) {
    // Nothing to ask for: the hint goes and the list offers no more.
    hintBox_->dismiss();
    table_->hasLoadAll();
    return;
  }
  std::weak_ptr<VideoSearchController> weak = self();
  // The address is built here, before the work is queued, so the background part touches no
  // member. The weak pointer drops a reply that comes after the screen has gone.
  MainQueueReply::run(
      DispatchQueue::global(), weak,
      [address = OpenClassRequests::searchAddress(currentSearchWords_, static_cast<int64_t>(currentPage_))] {
        return OpenClassRequests::fetch(address);
      },
      [weak](auto page) {
        if (auto screen = weak.lock()) screen->pageArrived(page.result, std::move(page.lessons), page.pageCount);
      });
}

void VideoSearchController::pageArrived(int64_t result, std::vector<std::shared_ptr<VideoLessonModel>> lessons,
                                        int64_t pageCount) {
  loading_ = false;
  if (result == 0 && !lessons.empty()) {
    // A reply without a positive page count keeps the total known so far.
    if (pageCount > 0) totalPageCount_ = static_cast<uint64_t>(pageCount);
    lessons_.insert(lessons_.end(), lessons.begin(), lessons.end());
    hintBox_->dismiss();
    table_->loadDataSucceed();
    // Pages count from 1. With a total of 3, the replies for pages 1 and 2 move on to the next
    // page, and the reply for page 3 closes the list.
    if (currentPage_ == totalPageCount_) {
      table_->hasLoadAll();
    } else {
      ++currentPage_;
    }
    return;
  }
  // An error and an empty page end up here alike. currentPage_ stays as it is, so the next pull-up
  // asks for the same page again.
  hintBox_->setShowIndicator(false);
  ScreenParts::flashHint(*hintBox_, OpenClassRequests::kNothingFoundText);
  table_->loadDataFaild();
  if (currentPage_ == totalPageCount_ || lessons_.empty()) table_->hasLoadAll();
}

int64_t VideoSearchController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(lessons_.size());
}

std::shared_ptr<UITableViewCell> VideoSearchController::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  return VideoLessonCell::rowInList(table, path, lessons_, std::static_pointer_cast<VideoLessonCellDelegate>(self()));
}

CGFloat VideoSearchController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  return VideoLessonCell::heightInList(path, lessons_);
}

void VideoSearchController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (!loading_) getVideoData();
}

void VideoSearchController::extendSwitch(VideoLessonCell& cell) {
  // Lessons are compared by identity, so an equal lesson in another row does not count as the last
  // one.
  const bool last = !lessons_.empty() && cell.item() == lessons_.back();
  VideoLessonCell::extendInList(cell, lessons_, *table_, loading_ && !last);
}

void VideoSearchController::playButtonPressed(const std::shared_ptr<VideoLessonModel>& lesson) {
  OpenClassRequests::play(*this, lesson);
}

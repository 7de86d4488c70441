/*
 * Loads the recommended lessons in the background and shows each as a full-width page in a
 * sideways scroll view. viewDidLoad builds the views and starts the load, whose reply fills the
 * pages or puts up a reload view. The page control holds the current page number: the end of a
 * swipe updates it, and playVideo reads it to choose the lesson. The dots are redrawn by hand, so
 * updateDots has to follow a change of page or page count.
 */
#include "app/openclass/screens/RecommendedVideoController.h"

#include <cmath>

#include "app/foundation/Device.h"
#include "app/openclass/screens/OpenClassRequests.h"
#include "app/openclass/screens/VideoScreenParts.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"

namespace {

constexpr CGFloat kRecommendedDotsHeight = 20;

// The indicator draws its dots with the catalogue's two pictures.
class RecommendedDots : public UIPageControl {
 public:
  using UIPageControl::UIPageControl;
  // Left empty so that the base class draws no dots of its own under the pictures.
  void drawRect(CGRect) override {}
  // Rebuilds the pictures from the present page count and current page; layoutSubviews moves
  // existing dots but does not change which one is blue.
  void refreshDots() {
    for (auto& dot : dots_) dot->removeFromSuperview();
    dots_.clear();
    for (int64_t page = 0; page < numberOfPages(); ++page) {
      auto dot = std::make_shared<UIImageView>(dotRect(page));
      dot->setBackgroundColor(UIColor::clearColor());
      dot->setImage(UIImage::imageNamed(page == currentPage() ? "class_pagecontrol_blue.png"
                                                              : "class_pagecontrol_gray.png"));
      addSubview(dot);
      dots_.push_back(dot);
    }
  }
  void layoutSubviews() override {
    UIPageControl::layoutSubviews();
    for (size_t i = 0; i < dots_.size(); ++i) dots_[i]->setFrame(dotRect(static_cast<int64_t>(i)));
  }

 private:
  std::vector<std::shared_ptr<UIImageView>> dots_;
};

}  // namespace

RecommendedVideoController::RecommendedVideoController() = default;

void RecommendedVideoController::viewDidLoad() {
  UIView& root = VideoScreenParts::setUpRoot(*this);
  const CGRect bounds = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  contentView_ = std::make_shared<UIScrollView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  contentView_->setPagingEnabled(true);
  contentView_->setShowsHorizontalScrollIndicator(false);
  contentView_->setShowsVerticalScrollIndicator(false);
  contentView_->setBackgroundColor(UIColor::clearColor());
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  contentView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self()));
  root.addSubview(contentView_);
  auto bar = ScreenParts::addTitleBar(root, "公开课", "goback_button_background.png", [this] { goBack(); });
  if (auto* back = dynamic_cast<UIButton*>(bar->viewWithTag(1)))
    back->setImageEdgeInsets(UIEdgeInsetsMake(0, Device::isIphone6OrLater() ? -4 : -2, 0, 32));
  pageControl_ = std::make_shared<RecommendedDots>(
      CGRectMake(0, bounds.size.height - kRecommendedDotsHeight, bounds.size.width, kRecommendedDotsHeight));
  pageControl_->setUserInteractionEnabled(false);
  pageControl_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  root.addSubview(pageControl_);
  hintBox_ = ScreenParts::addHintBox(root);
  hintBox_->setShowIndicator(true);
  ScreenParts::showHint(*hintBox_, OpenClassRequests::kLoadingText);
  startLoad();
}

void RecommendedVideoController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Puts the scroll position back once after playVideo opened the player. Other appearances leave
  // the position alone.
  if (!didRotate_) return;
  didRotate_ = false;
  contentView_->setContentOffset(offsetBeforeRotate_);
}

void RecommendedVideoController::startLoad() {
  std::weak_ptr<RecommendedVideoController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(), weak,
      [address = OpenClassRequests::recommendedAddress()] { return OpenClassRequests::fetch(address); },
      [weak](auto page) {
        auto screen = weak.lock();
        // An empty list that was fetched properly also goes to loadFailed, with result 0, which
        // selects the nothing-found text.
        if (page.result == 0 && !page.lessons.empty()) {
          screen->loadSucceeded(std::move(page.lessons));
        } else {
          screen->loadFailed(page.result);
        }
      });
}

void RecommendedVideoController::loadSucceeded(std::vector<std::shared_ptr<VideoLessonModel>> lessons) {
  hintBox_->dismiss();
  if (reloadView_) reloadView_->removeFromSuperview(), reloadView_.reset();
  // Pages of an earlier load go first, so pages_ and dataItems_ keep matching by index.
  for (auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  dataItems_ = std::move(lessons);
  const CGSize size = contentView_->bounds().size;
  for (size_t i = 0; i < dataItems_.size(); ++i) {
    // Pages stand side by side: at a width of 320 the third page starts at x 640, and three
    // lessons give a content width of 960.
    auto page = std::make_shared<RecommendedVideoViewItem>(
        CGRectMake(static_cast<CGFloat>(i) * size.width, 0, size.width, size.height));
    // The list can come before the screen has its final height: the pages follow.
    page->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    page->setContent(dataItems_[i]);
    page->setDelegate(std::static_pointer_cast<RecommendedVideoViewItemDelegate>(self()));
    contentView_->addSubview(page);
    pages_.push_back(page);
  }
  contentView_->setContentSize(CGSizeMake(static_cast<CGFloat>(dataItems_.size()) * size.width, size.height));
  // The count is set before the current page because a page control limits the current page to its
  // count.
  pageControl_->setNumberOfPages(static_cast<int64_t>(dataItems_.size()));
  pageControl_->setCurrentPage(0);
  updateDots();
}

void RecommendedVideoController::loadFailed(int64_t result) {
  hintBox_->dismiss();
  if (!reloadView_) {
    std::weak_ptr<RecommendedVideoController> weak = self();
    // The reload view belongs to this screen, so its action holds the screen weakly; a shared
    // pointer there would keep both alive.
    reloadView_ = VideoScreenParts::addReloadView(*view(), *contentView_, [weak] {
      if (auto screen = weak.lock()) screen->retryLoad();
    });
  }
  // Result -1 shows the picture and the reload text and accepts a tap. Result 0 means an empty
  // list: the picture is hidden and the view is disabled, as there is nothing to retry.
  const bool failed = result != 0;
  reloadView_->noticeImage().setHidden(!failed);
  reloadView_->noticeLabel().setText(failed ? OpenClassRequests::kReloadText : OpenClassRequests::kNothingFoundText);
  reloadView_->setEnabled(failed);
}

void RecommendedVideoController::retryLoad() {
  if (reloadView_) reloadView_->removeFromSuperview(), reloadView_.reset();
  ScreenParts::showHint(*hintBox_, OpenClassRequests::kLoadingText);
  startLoad();
}

void RecommendedVideoController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
  if (&scrollView != contentView_.get()) return;
  const CGFloat width = scrollView.bounds().size.width;
  if (width <= 0) return;
  // Rounds to the nearest page. At a width of 320, offset 320 gives floor(0.5) + 1 = 1 and offset
  // 0 gives floor(-0.5) + 1 = 0. Without floor, the cast would cut -0.5 to 0 and the first page
  // would come out as 1.
  const auto page = static_cast<int64_t>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
  pageControl_->setCurrentPage(page);
  updateDots();
}

// The cast relies on viewDidLoad having made pageControl_ as a RecommendedDots.
void RecommendedVideoController::updateDots() { static_cast<RecommendedDots&>(*pageControl_).refreshDots(); }

RecommendedVideoViewItem* RecommendedVideoController::pageAt(size_t index) const {
  return index < pages_.size() ? pages_[index].get() : nullptr;
}

void RecommendedVideoController::playVideo() {
  const int64_t page = pageControl_->currentPage();
  // With no lessons loaded the current page is out of range too, so nothing is played.
  if (page < 0 || static_cast<size_t>(page) >= dataItems_.size()) return;
  // The offset is saved before the player is presented, for viewWillAppear to restore on return.
  offsetBeforeRotate_ = contentView_->contentOffset();
  didRotate_ = true;
  OpenClassRequests::play(*this, dataItems_[static_cast<size_t>(page)]);
}

void RecommendedVideoController::goBack() {
  if (auto delegate = delegate_.lock()) delegate->popFromRootViewController();
}

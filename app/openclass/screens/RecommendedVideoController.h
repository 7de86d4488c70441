/*
 * Declares a screen that keeps a list of lessons, a page view for each and a page indicator in
 * step. It is its own scroll delegate and the delegate of its pages, so swipes and play presses
 * both come back to it. Leaving the screen goes through the PopPushDelegate it is given.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/openclass/data/records/OpenClassScreenRequests.h"
#include "app/openclass/screens/RecommendedVideoViewItem.h"
#include "app/player/screens/movie/PopPushDelegate.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

class LoadView;
class MessageCenterView;
class UIPageControl;
class VideoLessonModel;

// The recommended open-class lessons, one to a page, paged sideways with a dot
// indicator; a page's play button opens the video player on its lesson. The list
// comes in one request (page 1, 100 lessons). Portrait only; main thread only.
class RecommendedVideoController : public Screen<RecommendedVideoController, UIViewController>,
                                   public UIScrollViewDelegate,
                                   public RecommendedVideoViewItemDelegate,
                                   public PopPushChild {
 public:
  static constexpr const char* kScreenName = RecommendedVideoRequest::kScreen;

  RecommendedVideoController();
  void setDelegate(std::weak_ptr<PopPushDelegate> delegate) override { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  void retryLoad();
  void playVideo() override;
  void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

  const std::vector<std::shared_ptr<VideoLessonModel>>& dataItems() const { return dataItems_; }
  // This and the next two accessors dereference pointers that viewDidLoad fills, so the view must
  // be loaded before they are called.
  UIScrollView& contentView() const { return *contentView_; }
  UIPageControl& pageControl() const { return *pageControl_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  // Null unless the latest finished load failed or came back empty; a retry removes the view.
  LoadView* reloadView() const { return reloadView_.get(); }
  RecommendedVideoViewItem* pageAt(size_t index) const;

 private:
  void startLoad();
  void loadSucceeded(std::vector<std::shared_ptr<VideoLessonModel>> lessons);
  void loadFailed(int64_t result);
  void updateDots();
  void goBack();

  std::shared_ptr<UIScrollView> contentView_;
  // Typed as the base class because the drawing subclass is local to the source file.
  std::shared_ptr<UIPageControl> pageControl_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<LoadView> reloadView_;
  std::vector<std::shared_ptr<VideoLessonModel>> dataItems_;
  // Runs parallel to dataItems_: pages_[i] shows dataItems_[i].
  std::vector<std::shared_ptr<RecommendedVideoViewItem>> pages_;
  // Weak because the root that acts as delegate also owns this screen as a child.
  std::weak_ptr<PopPushDelegate> delegate_;
  bool didRotate_ = false;
  CGPoint offsetBeforeRotate_{};
};

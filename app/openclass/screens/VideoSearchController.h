#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/openclass/screens/VideoLessonCell.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class VideoLessonModel;

// The open-class lessons that match a keyword, 20 to a page loaded by pulling up at
// the end of the list, in lesson rows that open one at a time; a row plays its
// lesson in the video player. Portrait only; main thread only.
class VideoSearchController : public Screen<VideoSearchController, UIViewController>,
                              public UIMyTableViewDataSource,
                              public UIMyTableViewDelegate,
                              public VideoLessonCellDelegate {
 public:
  static constexpr const char* kTitle = "视频搜索";

  VideoSearchController();
  void setCurrentSearchWords(const std::string& words) { currentSearchWords_ = words; }
  const std::string& currentSearchWords() const { return currentSearchWords_; }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  // Asks for the current page (nothing for an empty keyword).
  void getVideoData();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void extendSwitch(VideoLessonCell& cell) override;
  void playButtonPressed(const std::shared_ptr<VideoLessonModel>& lesson) override;

  const std::vector<std::shared_ptr<VideoLessonModel>>& lessons() const { return lessons_; }
  uint64_t currentPage() const { return currentPage_; }
  uint64_t totalPageCount() const { return totalPageCount_; }
  bool isLoading() const { return loading_; }
  UIMyTableView& table() const { return *table_; }
  MessageCenterView& hintBox() const { return *hintBox_; }

 private:
  void pageArrived(int64_t result, std::vector<std::shared_ptr<VideoLessonModel>> lessons, int64_t pageCount);

  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::vector<std::shared_ptr<VideoLessonModel>> lessons_;
  std::string currentSearchWords_;
  uint64_t currentPage_ = 1;
  uint64_t totalPageCount_ = 0;
  bool loading_ = false;
};

#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class UIButton;
class UILabel;
class UIScrollView;
class VideoLessonModel;

// Who plays the lesson of a recommended page.
class RecommendedVideoViewItemDelegate {
 public:
  virtual ~RecommendedVideoViewItemDelegate() = default;
  virtual void playVideo() = 0;
};

// One page of the recommended lessons: the cover, name, school, lecturer, number of
// lectures and summary (labels by tags 1 to 5) and the play button.
class RecommendedVideoViewItem : public UIView {
 public:
  static constexpr long kNameTag = 1, kSchoolTag = 2, kLecturerTag = 3, kLecturesTag = 4, kSummaryTag = 5;
  static constexpr const char* kPlaceholderImage = "class_default_logo.png";

  explicit RecommendedVideoViewItem(CGRect frame);
  void setContent(const std::shared_ptr<VideoLessonModel>& lesson);
  void playVideo(UIView& sender);
  void setDelegate(std::weak_ptr<RecommendedVideoViewItemDelegate> delegate) { delegate_ = std::move(delegate); }
  void layoutSubviews() override;

  UILabel* labelWithTag(long tag) const;
  UIButton& coverButton() const { return *coverButton_; }
  UIButton& playButton() const { return *playButton_; }

 private:
  std::shared_ptr<UIScrollView> inner_;
  std::shared_ptr<UIButton> coverButton_;
  std::shared_ptr<UIButton> playButton_;
  std::weak_ptr<RecommendedVideoViewItemDelegate> delegate_;
};

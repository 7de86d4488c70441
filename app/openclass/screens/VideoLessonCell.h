#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UITableViewCell.h"

struct NSIndexPath;
class UIButton;
class UIImageView;
class UILabel;
class UIMyTableView;
class UIScrollView;
class VideoLessonModel;
class VideoLessonCell;

// Who is told of a lesson row's taps.
class VideoLessonCellDelegate {
 public:
  virtual ~VideoLessonCellDelegate() = default;
  // The row's lesson has just flipped its open mark.
  virtual void extendSwitch(VideoLessonCell& cell) = 0;
  virtual void playButtonPressed(const std::shared_ptr<VideoLessonModel>& lesson) = 0;
};

// A lesson row of the open-class lists: the cover, name, school, lecturer and the
// number of lectures in its top 82 points (a tap there plays), the open button, and
// below them, while the lesson is open, the switch between the course and the
// lecturer's introduction with the chosen text.
class VideoLessonCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "cellIdentifier";
  static constexpr CGFloat kClosedHeight = 82;
  static constexpr CGFloat kOpenHeight = 222;

  explicit VideoLessonCell(const std::string& reuseIdentifier = kReuseIdentifier);
  // A different lesson refreshes every text, the chosen introduction and the cover.
  void setItem(const std::shared_ptr<VideoLessonModel>& lesson);
  const std::shared_ptr<VideoLessonModel>& item() const { return item_; }
  void setDelegate(std::weak_ptr<VideoLessonCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void layoutSubviews() override;

  // What a list does when `cell` has flipped its lesson: an opened lesson closes
  // every other one of `lessons`; the row is replaced in one update, the pull-up
  // strip placed below the rows (at once when `placeStripNow`, else half a second
  // later) and the row scrolled into view.
  static void extendInList(VideoLessonCell& cell, std::vector<std::shared_ptr<VideoLessonModel>>& lessons,
                           UIMyTableView& list, bool placeStripNow);
  // The row at `path` of a list of `lessons` (reused where `table` has one), telling
  // `delegate` of its taps, and the row's height (open or closed; closed out of range).
  static std::shared_ptr<UITableViewCell> rowInList(UITableView& table, const NSIndexPath& path,
                                                    const std::vector<std::shared_ptr<VideoLessonModel>>& lessons,
                                                    const std::shared_ptr<VideoLessonCellDelegate>& delegate);
  static CGFloat heightInList(const NSIndexPath& path, const std::vector<std::shared_ptr<VideoLessonModel>>& lessons);

  // Taps, as the buttons make them.
  void playPressed();
  void openPressed();
  void chooseIntroduction(int64_t tag);

  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& schoolLabel() const { return *schoolLabel_; }
  UILabel& lecturerLabel() const { return *lecturerLabel_; }
  UILabel& lecturesLabel() const { return *lecturesLabel_; }
  UILabel& introductionLabel() const { return *introLabel_; }
  UIButton& playArea() const { return *playArea_; }
  UIButton& openButton() const { return *openButton_; }
  UIButton& introductionButton(int64_t tag) const { return tag == 2 ? *teacherButton_ : *courseButton_; }

 private:
  void showIntroduction();

  std::shared_ptr<VideoLessonModel> item_;
  std::weak_ptr<VideoLessonCellDelegate> delegate_;
  std::shared_ptr<UIButton> playArea_;
  std::shared_ptr<UIImageView> coverView_;
  std::shared_ptr<UILabel> nameLabel_, schoolLabel_, lecturerLabel_, lecturesLabel_;
  std::shared_ptr<UIButton> openButton_;
  std::shared_ptr<UIView> switchFrame_, switchBlock_;
  std::shared_ptr<UIButton> courseButton_, teacherButton_;
  std::shared_ptr<UIScrollView> introScroll_;
  std::shared_ptr<UILabel> introLabel_;
};

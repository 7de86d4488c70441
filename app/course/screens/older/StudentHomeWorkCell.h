#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class StudentHomeWorkModel;
class UIButton;
class UILabel;

// What a work or exam row tells its list; every operation optional. In a namespace of
// its own: the teacher home's lesson-plan rows have a listener of the same name, and
// two classes of one name in two libraries of one program are one class to the linker.
namespace student_homework {

class cellSelected {
 public:
  virtual ~cellSelected() = default;
  virtual void cellDidSelected(int64_t row) { (void)row; }
  // A swipe began on a row: the list closes any open row first.
  virtual void cellResetFrame() {}
  virtual void cellHidenPoint(const std::shared_ptr<StudentHomeWorkModel>& record, int64_t row) {
    (void)record;
    (void)row;
  }
  virtual void cellDidDelete(const std::shared_ptr<StudentHomeWorkModel>& record, int64_t row) {
    (void)record;
    (void)row;
  }
};

}  // namespace student_homework

// A work or exam message: the course picture with the reminder mark, the title,
// the course and the creation time on a white panel, which a swipe to the left
// slides open over the actions "取消提醒" and "删除" (180 points) or "删除" alone
// (75 points); a swipe to the right or a tap closes it again.
class StudentHomeWorkCell : public UITableViewCell {
 public:
  static constexpr const char* kIdentifier = "HomeWorkListCell";
  static constexpr CGFloat kBothActionsWidth = 180;
  static constexpr CGFloat kDeleteWidth = 75;
  static constexpr CGFloat kCancelWidth = 105;
  static constexpr double kSlideDuration = 0.25;

  StudentHomeWorkCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  static std::shared_ptr<StudentHomeWorkCell> create(const std::string& reuseIdentifier = kIdentifier);

  void prepareForReuse() override;
  // The table's swipes open and close the buttons.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override;
  void layoutSubviews() override;

  void setWorkInfo(std::shared_ptr<StudentHomeWorkModel> record, bool canEdit);
  void setMsgCount(int64_t count);
  void setZeroCount();
  void reSetCellFrame();
  bool canReset() const { return shouldSetFrame_; }
  void resetFlagForFrame() { shouldSetFrame_ = false; }
  // A swipe to the left (true) or to the right.
  void swipeEventBeTriggered(bool left);
  void dealWithSingleTapEvent();
  void cancelPressed();
  void deleteBtnPressed();

  std::shared_ptr<student_homework::cellSelected> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<student_homework::cellSelected> delegate) { delegate_ = std::move(delegate); }
  int64_t cellRow() const { return cellRow_; }
  void setCellRow(int64_t row) { cellRow_ = row; }

  // The slide distance of the current record: 180 with both actions, 75 with one.
  CGFloat slideDistance() const { return isCanEdit_ == 1 ? kBothActionsWidth : kDeleteWidth; }
  int64_t isCanEdit() const { return isCanEdit_; }
  bool markShown() const;
  UIView& contentPanel() const { return *contentPanel_; }
  UIView& buttonView() const { return *btnView_; }
  UIButton& deleteButton() const { return *deleteWorkBtn_; }
  UIButton& cancelButton() const { return *cancelWorkBtn_; }
  UILabel& titleLab() const { return *titleLab_; }
  UILabel& courseLab() const { return *newTopicLab_; }
  UILabel& timeLab() const { return *timeLab_; }
  const std::shared_ptr<StudentHomeWorkModel>& record() const { return dataModel_; }

 private:
  void createBtnView();
  void createPanelView();
  void addTapGusture();
  void createSubviews();
  void reSetSubViewFrame();
  void slidePanelTo(CGFloat x);

  std::shared_ptr<UIView> contentPanel_;
  std::shared_ptr<UIView> btnView_;
  std::shared_ptr<UIButton> deleteWorkBtn_;
  std::shared_ptr<UIButton> cancelWorkBtn_;
  std::shared_ptr<GroupHeadPicView> itemImage_;
  std::shared_ptr<UIView> msgCountView_;
  std::shared_ptr<UILabel> titleLab_;
  std::shared_ptr<UILabel> newTopicLab_;
  std::shared_ptr<UILabel> timeLab_;
  std::shared_ptr<StudentHomeWorkModel> dataModel_;
  int64_t isCanEdit_ = 0;
  bool shouldSetFrame_ = false;
  bool markOn_ = false;
  CGFloat timeWidth_ = 0;
  int64_t cellRow_ = 0;
  std::weak_ptr<student_homework::cellSelected> delegate_;
};

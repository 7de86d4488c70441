#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIButton;
class UIGestureRecognizer;
class UILabel;
class UISwipeGestureRecognizer;

// The listener of the lesson-plan rows (the teacher course home): a row at rest was
// tapped, a swipe began on some row, a row's edit or delete button was tapped, each
// with the row number last set.
class cellSelected {
 public:
  virtual ~cellSelected() = default;
  virtual void cellDidSelected(int64_t row) { (void)row; }
  virtual void cellResetFrame() {}
  virtual void cellDidEdit(int64_t row) { (void)row; }
  virtual void cellDidDelete(int64_t row) { (void)row; }
};

// A row of the lesson-plan section: the section's header, one lesson plan, or the
// closing row with the add button. A lesson-plan row slides its front panel 100
// points to the left on a left swipe, uncovering "编辑" and "删除"; a tap on an open
// row only closes it. The row makes no requests: it tells its listener.
class lessonPlanTableViewCell : public UITableViewCell {
 public:
  enum Kind : int { kLessonPlan = 0, kHeader = 1, kAddRow = 2 };
  static constexpr CGFloat kSlide = 100;
  static constexpr double kSlideSeconds = 0.25;
  static constexpr long kBottomLineTag = 20160303;
  static constexpr const char* kAddImage = "TeacherCourseImage.bundle/teacher_addLessonPlan.png";
  static constexpr const char* kInteractionTitle = "师生互动";

  lessonPlanTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  static std::shared_ptr<lessonPlanTableViewCell> create(const std::string& reuseIdentifier);

  // A lesson-plan row; an empty text keeps the label's text.
  void setTitle(const std::string& title);
  // The header row; a given block becomes the interaction button's callback.
  void setTitle(const std::string& title, std::function<void()> interactionBlock, bool header);
  // The add row; a given block becomes the add button's callback.
  void setTitleWithAddLessonPlanBlock(const std::string& title, std::function<void()> addBlock);
  void setTitleWithSTInteractionBlock(const std::string& title, std::function<void()> block) {
    setTitle(title, std::move(block), true);
  }

  // Slides an open row back; nothing for a row at rest.
  void reSetCellFrame();
  bool canReset() const { return shouldSetFrame_; }
  // Forgets the open state without moving the panel.
  void resetFlagForFrame() { shouldSetFrame_ = false; }

  void setDelegate(std::weak_ptr<cellSelected> delegate) { delegate_ = std::move(delegate); }
  int64_t cellRow() const { return cellRow_; }
  void setCellRow(int64_t row) { cellRow_ = row; }
  bool hiddenSTInteractionBtn() const { return hiddenSTInteractionBtn_; }
  void setHiddenSTInteractionBtn(bool hidden) { hiddenSTInteractionBtn_ = hidden; }
  int curType() const { return curType_; }
  bool isCanEdit() const { return isCanEdit_ != 0; }

  void layoutSubviews() override;
  void prepareForReuse() override;
  // The table's swipes open and close the buttons.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override;

  // The actions of the buttons and gestures.
  void addLessonPlanBtnPressed();
  void STInteractionBtnPressed();
  void editBtnPressed();
  void deleteBtnPressed();
  void swipeEventBeTriggered(bool left);
  void dealWithSingleTapEvent();

  UILabel& nameLabel() const { return *nameLabel_; }
  UIView& contentPanel() const { return *contentPanel_; }
  UIButton& addLessonPlanBtn() const { return *addLessonPlanBtn_; }
  UIButton& STInteractionBtn() const { return *STInteractionBtn_; }
  UIButton& editBtn() const { return *editBtn_; }
  UIButton& deleteWorkBtn() const { return *deleteWorkBtn_; }

 private:
  void slidePanel(CGFloat by, bool open);

  int curType_ = kLessonPlan;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UIButton> addLessonPlanBtn_;
  std::shared_ptr<UIButton> STInteractionBtn_;
  std::function<void()> addLessonBlock_;
  std::function<void()> STBlock_;
  std::shared_ptr<UIView> contentPanel_;
  std::shared_ptr<UIView> BtnView_;
  std::shared_ptr<UIButton> deleteWorkBtn_;
  std::shared_ptr<UIButton> editBtn_;
  int isCanEdit_ = 1;
  bool shouldSetFrame_ = false;
  bool hiddenSTInteractionBtn_ = false;
  std::weak_ptr<cellSelected> delegate_;
  int64_t cellRow_ = 0;
};

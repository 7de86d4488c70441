#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/course/data/records/LessonPlanModel.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"

class MessageView;
class ToolbarWithTitle;
class UIButton;
class UITextField;

// Renames a teacher's lesson plan: one field under the title bar "重命名" and
// "保存", which sends the name to the lesson-plan service; on success the opener's
// callback gets the name and its index and the screen closes, on failure
// "修改名字失败!" shows and save and back stay usable.
class EditLessonPlanViewController : public Screen<EditLessonPlanViewController> {
 public:
  using RenameBlock = std::function<void(const std::string& name, int64_t index)>;
  static constexpr const char* kTitle = "重命名";
  static constexpr const char* kEmptyName = "名称不能为空！";
  static constexpr const char* kFailed = "修改名字失败!";
  static constexpr const char* kWorking = "正在处理";

  EditLessonPlanViewController();

  const LessonPlanModel& planModel() const { return planModel_; }
  void setPlanModel(LessonPlanModel plan) { planModel_ = std::move(plan); }
  int64_t index() const { return index_; }
  void setIndex(int64_t index) { index_ = index; }
  void setBlock(RenameBlock block) { block_ = std::move(block); }
  bool fromNewLes() const { return fromNewLes_; }
  void setFromNewLes(bool on) { fromNewLes_ = on; }
  // Opened by name: the first plan of the user's first taught course is looked up.
  void setLookUpFirstPlan(bool on) { lookUpFirstPlan_ = on; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void triggerSaveEvent();
  void triggerGoBack();
  void displayMessage(const std::string& text);
  void displayMessageAtBottom(const std::string& text);
  void showMessage(const std::string& text);
  void dismissMessageView();
  void dismissMessageWithNoAnimate();

  UITextField& inputTextField() const { return *inputTextField_; }
  UIButton& saveButton() const { return *saveButton_; }
  // True while a rename runs and the screen takes no touches.
  bool isBlocking() const;
  int64_t renamesAnswered() const { return renamesAnswered_; }
  const std::string& lastToast() const { return lastToast_; }

 private:
  void fillField();

  LessonPlanModel planModel_;
  int64_t index_ = 0;
  RenameBlock block_;
  bool fromNewLes_ = false;
  bool lookUpFirstPlan_ = false;
  int64_t renamesAnswered_ = 0;
  std::string lastToast_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> saveButton_;
  std::shared_ptr<UITextField> inputTextField_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIView> blocker_;
};

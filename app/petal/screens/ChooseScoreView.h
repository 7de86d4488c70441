#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIView.h"

class NewPetalModel;
class UIButton;
class UILabel;

// The teacher's bonus picker "奖励加分": a number from 1 to 10 for one of a
// student's four course scores. Confirming sends the points and closes the picker
// at once; the callback runs once, when the service has answered (with nothing
// for a failed request). The cover, "取消" and closing send nothing.
class ChooseScoreView : public UIView, public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  static std::shared_ptr<ChooseScoreView> make(CGRect frame);

  int64_t currentScore = 1;
  std::function<void(const std::optional<Json>& answer, int64_t points)> enterBtnClick;
  std::shared_ptr<NewPetalModel> petalModel;
  int64_t type = 0;

  void coverBtnClick();
  void enterClickBtn();
  UIView& box() const { return *box_; }
  UIPickerView& picker() const { return *picker_; }
  UIButton& cancelButton() const { return *cancel_; }
  UIButton& enterButton() const { return *enter_; }
  UIButton& coverButton() const { return *cover_; }

  int64_t numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
  int64_t numberOfRowsInComponent(UIPickerView&, int64_t) override { return 10; }
  std::optional<CGFloat> rowHeightForComponent(UIPickerView&, int64_t) override;
  std::shared_ptr<UIView> viewForRow(UIPickerView&, int64_t row, int64_t, std::shared_ptr<UIView>) override;
  void didSelectRow(UIPickerView&, int64_t row, int64_t) override { currentScore = row + 1; }

 private:
  explicit ChooseScoreView(CGRect frame);
  void build();

  std::shared_ptr<UIButton> cover_;
  std::shared_ptr<UIView> box_;
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UIButton> cancel_;
  std::shared_ptr<UIButton> enter_;
  std::shared_ptr<UIPickerView> picker_;
};

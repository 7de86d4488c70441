/*
 * Shows a full-screen cover with a centred box that holds a number picker and two buttons.
 * Selecting a row writes currentScore; confirming sends that number with the ids from petalModel
 * and takes the view off the screen. The owner sets petalModel, type and enterBtnClick beforehand,
 * since the first two are read on confirming and the callback when the answer arrives. Cancel and
 * the cover share one handler.
 */
#include "app/petal/screens/ChooseScoreView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/petal/data/NewPetalApi.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace choose_score_detail {

std::shared_ptr<UIButton> boxButton(const std::string& title, const UIColor& colour) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(colour, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(UIColor::grayColor());
  return button;
}

}  // namespace choose_score_detail

// Creation takes two steps because build needs sharedView, which relies on a shared_ptr already
// owning the view.
std::shared_ptr<ChooseScoreView> ChooseScoreView::make(CGRect frame) {
  std::shared_ptr<ChooseScoreView> view(new ChooseScoreView(frame));
  view->build();
  return view;
}

ChooseScoreView::ChooseScoreView(CGRect frame) : UIView(frame) {}

void ChooseScoreView::build() {
  namespace d = choose_score_detail;
  std::weak_ptr<ChooseScoreView> weak = std::static_pointer_cast<ChooseScoreView>(sharedView());
  // Wraps a member function as a control handler. It holds the view weakly, so the buttons the
  // view owns do not keep it alive in a cycle.
  auto on = [weak](void (ChooseScoreView::*action)()) {
    return [weak, action](UIControl&, UIEvent*) {
      if (auto me = weak.lock()) ((*me).*action)();
    };
  };
  // The layout is computed once from the screen's size and not from the given frame, so the view
  // is expected to cover the screen.
  const CGRect screen = UIScreen::mainScreen().bounds();
  cover_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cover_->setFrame(screen);
  cover_->setBackgroundColor(UIColor::clearColor());
  cover_->addTarget(on(&ChooseScoreView::coverBtnClick), UIControlEventTouchUpInside, this);
  addSubview(cover_);

  const CGSize boxSize = CGSizeMake(240, 260);
  // On a screen of 375 × 667 the box starts at (67.5, 203.5).
  box_ = std::make_shared<UIView>(CGRectMake((screen.size.width - boxSize.width) / 2,
                                             (screen.size.height - boxSize.height) / 2, boxSize.width, boxSize.height));
  box_->setBackgroundColor(UIColor::whiteColor());
  box_->layer().setCornerRadius(5);
  addSubview(box_);

  const CGFloat titleHeight = 35, buttonHeight = 40;
  title_ = std::make_shared<UILabel>(CGRectMake(10, 0, 121, titleHeight));
  title_->setText("奖励加分");
  title_->setFont(getDefaultFontWithSize(14));
  box_->addSubview(title_);
  auto line = std::make_shared<UIView>(CGRectMake(0, titleHeight + 1, boxSize.width, 0.33));
  line->setBackgroundColor(UIColor::grayColor());
  box_->addSubview(line);

  cancel_ = d::boxButton("取消", UIColor::blackColor());
  cancel_->setFrame(CGRectMake(0, boxSize.height - buttonHeight, boxSize.width / 2, buttonHeight));
  cancel_->addTarget(on(&ChooseScoreView::coverBtnClick), UIControlEventTouchUpInside, this);
  box_->addSubview(cancel_);
  enter_ = d::boxButton("确定", UIColor::colorWithRGB255(75, 174, 255));
  enter_->setFrame(CGRectMake(boxSize.width / 2, boxSize.height - buttonHeight, boxSize.width / 2, buttonHeight));
  enter_->addTarget(on(&ChooseScoreView::enterClickBtn), UIControlEventTouchUpInside, this);
  box_->addSubview(enter_);

  // The picker runs from y 17.5 for 260 - 35 - 40 + 17.5 = 202.5 points, so it ends at 220, where
  // the buttons begin. Its upper part overlaps the title's strip.
  picker_ = std::make_shared<UIPickerView>(
      CGRectMake(0, titleHeight / 2, boxSize.width, boxSize.height - titleHeight - buttonHeight + titleHeight / 2));
  picker_->setDataSource(weak);
  picker_->setDelegate(weak);
  box_->addSubview(picker_);
}

// A seventh of the picker's height, about 28.9 points for 202.5. viewForRow divides by the same 7,
// so the labels fill their rows.
std::optional<CGFloat> ChooseScoreView::rowHeightForComponent(UIPickerView& picker, int64_t) {
  return picker.frame().size.height / 7;
}

std::shared_ptr<UIView> ChooseScoreView::viewForRow(UIPickerView& picker, int64_t row, int64_t,
                                                    std::shared_ptr<UIView>) {
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, picker.frame().size.height / 7));
  // Row 0 reads "1". didSelectRow adds the same 1, so both must change together.
  label->setText(std::to_string(row + 1));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(getDefaultFontWithSize(14));
  return label;
}

void ChooseScoreView::coverBtnClick() { removeFromSuperview(); }

void ChooseScoreView::enterClickBtn() {
  const NewPetalModel none;
  // Without a model the default record stands in, and its ids go out as "0".
  const NewPetalModel& score = petalModel ? *petalModel : none;
  const Json fields{{"naddScore", std::to_string(currentScore)},
                    {"type", std::to_string(type)},
                    {"id", std::to_string(score.sid)},
                    {"classId", std::to_string(score.classId)},
                    {"uid", std::to_string(score.uid)}};
  // The picker leaves the screen now and lives on until the answer.
  auto me = std::static_pointer_cast<ChooseScoreView>(sharedView());
  NewPetalApi::getTeacherScore(fields, [me](const std::optional<Json>& answer) {
    // The callback is moved out and cleared before it runs, so it cannot run twice and what it
    // captured is released after the call.
    auto callback = std::move(me->enterBtnClick);
    me->enterBtnClick = nullptr;
    if (callback) callback(answer, me->currentScore);
  });
  removeFromSuperview();
}

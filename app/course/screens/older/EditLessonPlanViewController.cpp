/*
 * Builds and runs a one-field form that renames a lesson plan. A save goes from triggerSaveEvent,
 * which checks the text, through showMessage, which raises the touch blocker and the progress
 * text, to a background call whose reply lowers them and then either reports failure or hands the
 * name to the callback and pops the screen. The plan comes from the opener through planModel_ or,
 * with lookUpFirstPlan_ set, from a lookup started in viewDidLoad. The views are created in
 * viewDidLoad, so saving, isBlocking and the message methods need it to have run.
 */
#include "app/course/screens/older/EditLessonPlanViewController.h"

#include <utility>

#include "app/course/data/CourseClassLookup.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/LessonPlanApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"

namespace {

// The first plan of a lesson-plan list reply, if any.
std::optional<LessonPlanModel> lessonPlanFirst(const std::optional<Json>& reply) {
  // Only element 0 of the "data" array is read. No reply, a reply that is not an object, a "data"
  // that is missing, empty or not an array, and a first element that is not an object all give
  // nullopt, on which the caller keeps the plan it has.
  if (!reply || !reply->is_object()) return std::nullopt;
  const Json* data = DictionaryValues::member(*reply, "data");
  if (!data || !data->is_array() || data->empty() || !(*data)[0].is_object()) return std::nullopt;
  LessonPlanModel plan;
  // A missing field becomes an empty string instead of rejecting the plan. The id matters later:
  // with an empty one triggerSaveEvent reports failure without calling the service.
  plan.lessonPlanID = DictionaryValues::optionalText((*data)[0], "id").value_or("");
  plan.lessonPlanName = DictionaryValues::optionalText((*data)[0], "name").value_or("");
  plan.lessonPlanUrl = DictionaryValues::optionalText((*data)[0], "url").value_or("");
  return plan;
}

}  // namespace

EditLessonPlanViewController::EditLessonPlanViewController() { setHidesBottomBarWhenPushed(true); }

void EditLessonPlanViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(238, 238, 244));
  const CGFloat W = root.bounds().size.width;
  const CGFloat H = root.bounds().size.height;
  const CGFloat T = ScreenParts::barHeight();
  // Both values leave 10 points under the 25-point buttons: a bar of 64 gives 64 - 29 - 25 = 10, a
  // bar of 44 gives 44 - 9 - 25 = 10.
  const CGFloat buttonY = T > 44 ? 29 : 9;
  // The button handlers hold the screen weakly, because the screen owns the buttons and a strong
  // capture would make a cycle that keeps it alive.
  const std::weak_ptr<EditLessonPlanViewController> weak = self();

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, T));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  toolbar_->setTitle(kTitle);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, buttonY, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // The right inset of 37 leaves 65 - 37 = 28 points at the left for the picture, while the
  // button's full 65 points still take taps.
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->triggerGoBack();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(back);
  saveButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  saveButton_->setFrame(CGRectMake(W - 55, buttonY, 45, 25));
  saveButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  saveButton_->setTitle("保存", UIControlStateNormal);
  saveButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  saveButton_->setTitleColor(UIColor::colorWithRGB255(0, 156, 251), UIControlStateNormal);
  saveButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->triggerSaveEvent();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(saveButton_);
  root.addSubview(toolbar_);

  auto panel = std::make_shared<UIView>(CGRectMake(0, T, W, 60));
  panel->setBackgroundColor(UIColor::whiteColor());
  panel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  inputTextField_ = std::make_shared<UITextField>(CGRectMake(15, 8, W - 30, 44));
  inputTextField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  inputTextField_->setBackgroundColor(UIColor::clearColor());
  inputTextField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  inputTextField_->setAutocorrectionType(UITextAutocorrectionTypeNo);
  inputTextField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  inputTextField_->setFont(getDefaultFontWithSize(14));
  inputTextField_->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  inputTextField_->setPlaceholder("请输入新的名字");
  panel->addSubview(inputTextField_);
  root.addSubview(panel);

  // While a rename runs nothing on the screen takes touches.
  blocker_ = std::make_shared<UIView>(root.bounds());
  blocker_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  blocker_->setBackgroundColor(UIColor::clearColor());
  blocker_->setHidden(true);
  root.addSubview(blocker_);
  // Added after the blocker, so messages are drawn above it; it starts fully transparent.
  messageView_ = MessageView::create(CGRectMake(0, 0, W, H));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  if (lookUpFirstPlan_) {
    // Held strongly, unlike in the button handlers: the lookup and the request after it keep the
    // screen alive until they have answered.
    const auto screen = self();
    CourseClassLookup::firstClass(true, [screen](std::shared_ptr<Course> course, std::shared_ptr<Clazz>) {
      // Without a course, or with one the user does not teach, no plan is requested and planModel_
      // stays as it was.
      if (!course || course->courseType != Course::kTaught) return;
      const std::string uid = VeldoUserConfigInfo::getUserUID().value_or("");  // the course user
      const std::string courseId = course->ID;
      MainQueueReply::run(
          DispatchQueue::global(DispatchQueue::Priority::High),
          [uid, courseId] { return lessonPlanFirst(LessonPlanApi::getTeacherLessonPlanList(uid, courseId)); },
          [screen](std::optional<LessonPlanModel> plan) {
            if (!plan) return;
            // The plan is stored before fillField runs, because fillField reads the name from it.
            screen->planModel_ = std::move(*plan);
            screen->fillField();
          });
    });
  }
}

void EditLessonPlanViewController::fillField() {
  // Runs on each appearance and again when a looked-up plan arrives, which may be after the screen
  // has appeared. With an empty plan name or fromNewLes_ set the field is left alone, so an
  // untouched field keeps showing its placeholder.
  if (!planModel_.lessonPlanName.empty() && !fromNewLes_) inputTextField_->setText(planModel_.lessonPlanName);
}

void EditLessonPlanViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  fillField();
  inputTextField_->becomeFirstResponder();
}

void EditLessonPlanViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  inputTextField_->resignFirstResponder();
}

// The blocker's visibility is itself the busy state; there is no separate flag to keep in step
// with it.
bool EditLessonPlanViewController::isBlocking() const { return !blocker_->isHidden(); }

void EditLessonPlanViewController::triggerSaveEvent() {
  // Trimming serves the emptiness test only. Three spaces bring up the alert, while " Plan A" is
  // sent and passed to the callback with its leading space.
  const std::string typed = inputTextField_->text();
  if (Strings::trimSpacesAndTabs(typed).empty()) {
    DiscussScreenParts::alert(kEmptyName);
    return;
  }
  view()->endEditing(true);
  showMessage(kWorking);
  inputTextField_->setEnabled(false);
  if (planModel_.lessonPlanID.empty()) {
    // Nothing can be renamed: the screen is given back at once with the failure.
    dismissMessageWithNoAnimate();
    // This path counts as an answered rename too, although no request was sent, so
    // renamesAnswered_ grows by one for each save that gets past the name check.
    ++renamesAnswered_;
    displayMessageAtBottom(kFailed);
    return;
  }
  const std::string id = planModel_.lessonPlanID;
  const auto screen = self();
  // The background step works on copies of the name and the id and never touches the screen; the
  // reply step does all the view work and keeps the screen alive until then.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [typed, id] { return LessonPlanApi::updateLessonPlanName(typed, id); },
      [screen, typed](std::optional<Json> reply) {
        ++screen->renamesAnswered_;
        screen->dismissMessageView();
        // No reply, a reply that is not an object and a false "status" all count as failure.
        const bool done = reply && reply->is_object() && DictionaryValues::flag(*reply, "status");
        if (!done) {
          screen->displayMessageAtBottom(kFailed);
          return;
        }
        // The callback is optional and runs before the pop, so the opener has the new name before
        // this screen starts to leave.
        if (screen->block_) screen->block_(typed, screen->index_);
        screen->triggerGoBack();
      });
}

void EditLessonPlanViewController::triggerGoBack() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void EditLessonPlanViewController::displayMessage(const std::string& text) {
  // The text is kept for lastToast(). showMessage does not record its text, so the progress text
  // never replaces the last result there.
  lastToast_ = text;
  blocker_->setHidden(true);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessage(text);
}

void EditLessonPlanViewController::displayMessageAtBottom(const std::string& text) {
  lastToast_ = text;
  blocker_->setHidden(true);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessageAtBottom(text);
}

void EditLessonPlanViewController::showMessage(const std::string& text) {
  // The order of the two bring-to-front calls matters: the blocker goes above the toolbar and the
  // field, then the message view above the blocker. Reversed, the blocker would cover the message.
  // While it is up the back button gets no touches either.
  view()->bringSubviewToFront(blocker_.get());
  blocker_->setHidden(false);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showMessageAtBottom(text);
}

void EditLessonPlanViewController::dismissMessageView() {
  blocker_->setHidden(true);
  messageView_->dismissMessageView();
}

void EditLessonPlanViewController::dismissMessageWithNoAnimate() {
  blocker_->setHidden(true);
  messageView_->dismissMessageViewWithoutAnimation();
}

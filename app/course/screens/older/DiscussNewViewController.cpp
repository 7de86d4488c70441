/*
 * Adds the publish buttons, the ask switch and the sending to the composer screen it derives from.
 * createButtons chooses the controls by the user's role and the course type, and both publish
 * buttons lead to publishAction. That method takes the typed texts, copies all it needs, sends
 * them in the background and handles the answer in a callback. Success tells the delegate and pops
 * the screen; a captcha demand or an error leaves the screen open.
 */
#include "app/course/screens/older/DiscussNewViewController.h"

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseDiscussions.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"

namespace {

std::shared_ptr<UIButton> discussComposerPublishButton(CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle("发布", UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRGB255(123, 159, 49), UIControlStateNormal);
  return button;
}

}  // namespace

std::shared_ptr<DiscussNewViewController> DiscussNewViewController::initWithCourse(
    std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz, const std::optional<std::string>& chapterId) {
  auto screen = std::make_shared<DiscussNewViewController>();
  screen->course_ = std::move(course);
  screen->clazz_ = std::move(clazz);
  // Without a chapter id the list stays empty, and the discussion is published with no chapter.
  if (chapterId) screen->selectedIds_.push_back(*chapterId);
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

void DiscussNewViewController::createButtons(UIView& titleBar, UIView& bottomBar) {
  addKeyBoardObserver();
  const CGFloat W = view()->bounds().size.width;
  // A bar of at most 44 points has no room for a status bar above the buttons, so they sit at y =
  // 2 there and at 22 otherwise.
  const bool oldSystem = ScreenParts::barHeight() <= 44;
  // The screen owns the buttons and they own the closure, so a strong pointer here would keep the
  // screen alive for good.
  const std::weak_ptr<DiscussNewViewController> weak =
      std::static_pointer_cast<DiscussNewViewController>(sharedController());
  auto publish = [weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->publishAction();
  };
  // An unknown role reads as "" and therefore also gets the button in the title bar.
  if (CourseUserAndFacilityConfig::getUserRoleID().value_or("") != "1") {
    topPublish_ = discussComposerPublishButton(CGRectMake(W - 65, oldSystem ? 2 : 22, 65, 40));
    topPublish_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    topPublish_->addTarget(publish, UIControlEventTouchUpInside);
    titleBar.addSubview(topPublish_);
  }
  const bool taught = course_ && course_->courseType == Course::kTaught;
  // The bottom bar holds either a publish button or the ask label and switch. The members of the
  // other branch stay null, which publishAction has to allow for.
  if (taught) {
    bottomPublish_ = discussComposerPublishButton(CGRectMake(W - 65, 2, 65, 40));
    bottomPublish_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                        UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    bottomPublish_->addTarget(publish, UIControlEventTouchUpInside);
    bottomBar.addSubview(bottomPublish_);
  } else {
    askLabel_ = std::make_shared<UILabel>(CGRectMake(10, 0, 100, 44));
    askLabel_->setText("问老师");
    askLabel_->setFont(getDefaultFontWithSize(17));
    askLabel_->setTextColor(UIColor::blackColor());
    askLabel_->setBackgroundColor(UIColor::clearColor());
    bottomBar.addSubview(askLabel_);
    // Both sizes end 10 points from the right edge: with W = 320, 231 + 79 and 259 + 51 both give
    // 310.
    askSwitch_ = std::make_shared<UISwitch>(oldSystem ? CGRectMake(W - 10 - 79, 8, 79, 27)
                                                      : CGRectMake(W - 10 - 51, 6, 51, 31));
    askSwitch_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    bottomBar.addSubview(askSwitch_);
  }
}

// Checks run before the keyboard is hidden and the overlay shown, so a refused attempt leaves the
// screen as it was.
void DiscussNewViewController::publishAction() {
  if (hud()) return;
  const std::optional<TypedTexts> typed = typedTexts("请输入主题");
  if (!typed) return;
  // These refer into typed, but the [=] capture below copies the strings themselves, so the
  // background work doesn't depend on this call's locals.
  const std::string& title = typed->title;
  const std::string& content = typed->content;
  if (!course_ || !clazz_) {
    DiscussScreenParts::alert(DiscussScreenParts::kServerError);
    return;
  }
  hideKeyboard();
  showOverlay();
  succeed_ = false;
  // In a taught course there is no switch, and the question flag is false.
  const bool ask = askSwitch_ ? askSwitch_->isOn() : false;
  const std::string ut = course_->courseType == Course::kTaught ? "t" : "s";
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course_->ID;
  const std::string clazzId = clazz_->ID;
  const std::vector<std::string> chapters = selectedIds_;
  auto self = std::static_pointer_cast<DiscussNewViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [=] { return CourseDiscussions::discussPublish(userId, courseId, clazzId, title, content, chapters, ask, ut); },
      [self](CourseAnswer<bool> answer) {
        // Comes before the branches, so the overlay goes away on every outcome and publishing can
        // be tried again.
        self->hideOverlay();
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          self->dataDict_ = *demand;
          DiscussScreenParts::presentCaptcha(*self, **demand);
          return;
        }
        const bool* result = std::get_if<bool>(&answer);
        self->dataDict_ = result ? *result : false;
        // True only for an answer that holds a bool and whose bool is true; anything else ends in
        // the alert.
        self->succeed_ = result && *result;
        if (!self->succeed_) {
          DiscussScreenParts::alert(DiscussScreenParts::kServerError);
          return;
        }
        // The delegate is held weakly and may be gone by now. It is told before the pop starts.
        if (auto delegate = self->delegate_.lock()) delegate->publishDiscussFinished();
        if (UINavigationController* nav = self->navigationController()) nav->popViewControllerAnimated(true);
      });
}

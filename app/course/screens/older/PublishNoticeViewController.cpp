/*
 * Lets a teacher write a notice and sends it to one class or to the whole course. The base
 * composer supplies the text fields, overlay and keyboard handling, while this class adds the two
 * bottom buttons and the sending. Course and class come from the opener or from a look-up started
 * in viewDidLoad. publishAction gathers the input on the calling thread, sends it from a
 * background queue and handles the answer through MainQueueReply. The screen closes itself only
 * after a successful answer.
 */
#include "app/course/screens/older/PublishNoticeViewController.h"

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/CourseClassLookup.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

void PublishNoticeViewController::viewDidLoad() {
  DiscussComposerScreen::viewDidLoad();
  addKeyBoardObserver();
  if (!lookUpFirstClass_) return;
  // The look-up holds the screen weakly, so a slow answer does not keep a closed screen alive.
  const std::weak_ptr<PublishNoticeViewController> weak =
      std::static_pointer_cast<PublishNoticeViewController>(sharedController());
  CourseClassLookup::firstClass(true, [weak](std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz) {
    auto screen = weak.lock();
    // An answer without a course is dropped, and so is one that arrives when course_ is already
    // set. Course and class are stored together, so the pair stays from one source.
    if (!screen || !course || screen->course_) return;
    screen->course_ = std::move(course);
    screen->clazz_ = std::move(clazz);
  });
}

void PublishNoticeViewController::createButtons(UIView&, UIView& bottomBar) {
  const CGFloat W = view()->bounds().size.width;
  // The screen owns the buttons and the buttons own their handlers. A shared pointer in a handler
  // would close that circle and the screen would never be freed.
  const std::weak_ptr<PublishNoticeViewController> weak =
      std::static_pointer_cast<PublishNoticeViewController>(sharedController());
  const UIColor green = UIColor::colorWithRGB255(123, 159, 49);
  allClazz_ = UIButton::buttonWithType(UIButtonTypeCustom);
  allClazz_->setFrame(CGRectMake(0, 0, 100, 44));
  allClazz_->setImage(UIImage::imageNamed("Course.bundle/unSelect_essence.png"), UIControlStateNormal);
  // The tick follows the button's selected state, so toggling that state is enough to swap the
  // image.
  allClazz_->setImage(UIImage::imageNamed("Course.bundle/select_essence.png"), UIControlStateSelected);
  allClazz_->setImageEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 5));
  allClazz_->setTitle("全部班级", UIControlStateNormal);
  allClazz_->titleLabel()->setFont(getDefaultFontWithSize(16));
  allClazz_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 15, 0, 0));
  allClazz_->setTitleColor(green, UIControlStateNormal);
  allClazz_->setBackgroundColor(UIColor::clearColor());
  allClazz_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->clickAllClazzBtn();
  }, UIControlEventTouchUpInside);
  bottomBar.addSubview(allClazz_);
  publish_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // With a view 320 wide the button starts at 255 and ends at the right edge. All four margins are
  // flexible and the size is not, so it stays 65 by 40 when the bar resizes.
  publish_->setFrame(CGRectMake(W - 65, 2, 65, 40));
  publish_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  publish_->setTitle("发布", UIControlStateNormal);
  publish_->setTitleColor(green, UIControlStateNormal);
  publish_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->publishAction();
  }, UIControlEventTouchUpInside);
  bottomBar.addSubview(publish_);
}

// The button's selected state is the only record of the choice; publishAction reads it when
// sending.
void PublishNoticeViewController::clickAllClazzBtn() { allClazz_->setSelected(!allClazz_->isSelected()); }

void PublishNoticeViewController::backAction() {
  course_.reset();
  clazz_.reset();
  DiscussComposerScreen::backAction();
}

void PublishNoticeViewController::publishAction() {
  // While hud() is set, a further tap ends here, before the fields are read or anything is sent.
  if (hud()) return;
  const std::optional<TypedTexts> typed = typedTexts("请输入标题");
  // Without typed texts the method stops before the keyboard is hidden or the overlay shown, so
  // the user can go on typing.
  if (!typed) return;
  const std::string& title = typed->title;
  const std::string& content = typed->content;
  hideKeyboard();
  showOverlay();
  succeed_ = false;
  std::vector<std::string> receivers;
  // "全部班级" takes precedence over the opener's class. A course whose list holds A, null and B gives
  // the ids of A and B; without the tick only clazz_ counts.
  if (allClazz_->isSelected()) {
    if (course_) {
      for (const auto& each : course_->clazzList)
        if (each) receivers.push_back(each->ID);
    }
  } else if (clazz_) {
    receivers.push_back(clazz_->ID);
  }
  lastReceivers_ = receivers;
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course_ ? course_->ID : "";
  auto self = std::static_pointer_cast<PublishNoticeViewController>(sharedController());
  // The task captures by value, which copies the strings behind the title and content references,
  // so it does not depend on locals that are gone when it runs. The reply holds self as a shared
  // pointer, which keeps the screen alive until the answer is handled.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [=] { return CourseApi::publishNotice(schoolId, userId, courseId, receivers, content, title); },
      [self](CourseAnswer<bool> answer) {
        self->hideOverlay();
        // A null demand does not count as a captcha. It falls through to the bool check, finds
        // none there and ends in the server error alert.
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          // The captcha page alone: no failure alert behind it.
          DiscussScreenParts::presentCaptcha(*self, **demand);
          return;
        }
        const bool* result = std::get_if<bool>(&answer);
        self->succeed_ = result && *result;
        if (!self->succeed_) {
          DiscussScreenParts::alert(DiscussScreenParts::kServerError);
          return;
        }
        // Reached only on success: the captcha and failure branches return earlier and leave the
        // screen open with its keyboard observers. The opener is told before the pop, and skipped
        // if it no longer exists.
        if (auto delegate = self->delegate_.lock()) delegate->publishNoticeFinished();
        self->removeKeyBoardObserver();
        if (UINavigationController* nav = self->navigationController()) nav->popViewControllerAnimated(true);
      });
}

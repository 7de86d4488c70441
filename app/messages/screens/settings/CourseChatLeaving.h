#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIAlertView.h"

class UIViewController;

// "退课" of a course chat's settings: asked first ("你确定要退课"); a student (never the
// group's owner) leaves the course at the service, then the chat group, and every
// screen hears "didExitCourse" with the class id. The settings go back past the
// course's screen or the chat it was opened from; once the kit has left the group, a
// stack that holds the subscriptions goes back to them. A refusal shows the service's
// text and changes nothing.
class CourseChatLeaving : public UIAlertViewDelegate, public std::enable_shared_from_this<CourseChatLeaving> {
 public:
  static constexpr const char* kExitQuestion = "你确定要退课";

  // `isOwner` is asked when the answer comes.
  static std::shared_ptr<CourseChatLeaving> create(UIViewController& screen, std::string groupId, std::string classId,
                                                   std::function<bool()> isOwner);

  void exitCourse();
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void goBackToExitCourse();

  struct Passkey {};
  CourseChatLeaving(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId, std::string classId,
                    std::function<bool()> isOwner);

 private:
  std::weak_ptr<UIViewController> screen_;
  std::string groupId_;
  std::string classId_;
  std::function<bool()> isOwner_;
  std::shared_ptr<UIAlertView> exitAlert_;
};

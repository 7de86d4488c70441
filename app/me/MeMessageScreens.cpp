#include "app/me/MeMessageScreens.h"

#include "app/me/QMMessageCenterViewController.h"
#include "app/me/QMRichTextMessageBrowser.h"
#include "app/me/UserFeedbackViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/JsonValues.h"

void MeMessageScreens::install() {
  ScreenMakers::registerMaker(QMMessageCenterViewController::kScreenName, [](const Json&) {
    auto centre = std::make_shared<QMMessageCenterViewController>();
    centre->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(centre);
  });
  // {"messageToFeedback": {"feedbackContent", "feedbackType", "feedbackInfo"}} prepares the first message.
  ScreenMakers::registerMaker(UserFeedbackViewController::kScreenName, [](const Json& arguments) {
    auto feedback = std::make_shared<UserFeedbackViewController>();
    feedback->setHidesBottomBarWhenPushed(true);
    if (const Json* prepared = JsonValues::member(arguments, "messageToFeedback"); prepared && prepared->is_object())
      feedback->setMessageToFeedback(*prepared);
    return std::static_pointer_cast<UIViewController>(feedback);
  });
  QMRichTextMessageBrowser::install();
}

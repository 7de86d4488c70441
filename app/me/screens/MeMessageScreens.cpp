#include "app/me/screens/MeMessageScreens.h"

#include "app/me/screens/BorrowInforViewController.h"
#include "app/me/screens/ChangeInvitationCodeViewController.h"
#include "app/me/screens/QMMessageCenterViewController.h"
#include "app/me/screens/QMRichTextMessageBrowser.h"
#include "app/me/screens/StudyHistoryWebViewController.h"
#include "app/me/screens/UserCenterViewController.h"
#include "app/me/screens/UserFeedbackViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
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
    if (const Json* prepared = DictionaryValues::member(arguments, "messageToFeedback"); prepared && prepared->is_object())
      feedback->setMessageToFeedback(*prepared);
    return std::static_pointer_cast<UIViewController>(feedback);
  });
  QMRichTextMessageBrowser::install();
  // {"urls": [{"showName", "opaclendurl"}, ...]}
  ScreenMakers::registerMaker(BorrowInforViewController::kScreenName, [](const Json& arguments) {
    auto links = std::make_shared<BorrowInforViewController>();
    links->setHidesBottomBarWhenPushed(true);
    if (const Json* urls = DictionaryValues::member(arguments, "urls")) links->setUrls(*urls);
    return std::static_pointer_cast<UIViewController>(links);
  });
  // {"remoteUrl": the page's address}
  ScreenMakers::registerMaker(StudyHistoryWebViewController::kScreenName, [](const Json& arguments) {
    auto record = std::make_shared<StudyHistoryWebViewController>();
    record->setHidesBottomBarWhenPushed(true);
    if (const Json* address = DictionaryValues::member(arguments, "remoteUrl"))
      record->setRemoteUrl(JsonValues::text(*address).value_or(""));
    return std::static_pointer_cast<UIViewController>(record);
  });
  // The me page: the root makes one and keeps it.
  ScreenMakers::registerMaker(UserCenterViewController::kScreenName, [](const Json&) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<UserCenterViewController>());
  });
  ScreenMakers::registerMaker(ChangeInvitationCodeViewController::kScreenName, [](const Json&) {
    auto codes = std::make_shared<ChangeInvitationCodeViewController>();
    codes->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(codes);
  });
}

/*
 * Connects request types with the screens that answer them. For the requests registered here, a
 * factory makes a new screen, copies what the request carries into it and returns it as a plain
 * UIViewController, so an opener needs to know the request but not the screen class. install has
 * to run before these factories can serve a request.
 */
#include "app/me/screens/MeMessageScreens.h"

#include "app/me/data/records/MeScreenRequests.h"
#include "app/me/screens/BorrowInforViewController.h"
#include "app/me/screens/ChangeInvitationCodeViewController.h"
#include "app/me/screens/QMMessageCenterViewController.h"
#include "app/me/screens/QMRichTextMessageBrowser.h"
#include "app/me/screens/StudyHistoryWebViewController.h"
#include "app/me/screens/UserCenterViewController.h"
#include "app/me/screens/UserFeedbackViewController.h"
#include "app/widgets/ScreenMakers.h"

void MeMessageScreens::install() {
  ScreenMakers::registerRequest<MessageCentreRequest>([](const MessageCentreRequest&) {
    auto centre = std::make_shared<QMMessageCenterViewController>();
    // Has to be set before the push, since the navigation controller looks at it when the screen
    // is pushed.
    centre->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(centre);
  });
  // A prepared message makes the first message of the conversation.
  ScreenMakers::registerRequest<UserFeedbackRequest>([](const UserFeedbackRequest& request) {
    auto feedback = std::make_shared<UserFeedbackViewController>();
    feedback->setHidesBottomBarWhenPushed(true);
    // A request whose message isn't a JSON object, such as null, opens the conversation without a
    // prepared message.
    if (request.messageToFeedback.is_object()) feedback->setMessageToFeedback(request.messageToFeedback);
    return std::static_pointer_cast<UIViewController>(feedback);
  });
  QMRichTextMessageBrowser::install();
  ScreenMakers::registerRequest<BorrowInfoRequest>([](const BorrowInfoRequest& request) {
    auto links = std::make_shared<BorrowInforViewController>();
    links->setHidesBottomBarWhenPushed(true);
    // The addresses are handed over before the screen is returned, so they are in place when its
    // view loads.
    links->setUrls(request.urls);
    return std::static_pointer_cast<UIViewController>(links);
  });
  ScreenMakers::registerRequest<StudyHistoryRequest>([](const StudyHistoryRequest& request) {
    auto record = std::make_shared<StudyHistoryWebViewController>();
    record->setHidesBottomBarWhenPushed(true);
    record->setRemoteUrl(request.remoteUrl);
    return std::static_pointer_cast<UIViewController>(record);
  });
  // The me page: the root makes one and keeps it.
  ScreenMakers::registerRequest<UserCenterRequest>([](const UserCenterRequest&) {
    // The bottom bar is left alone here, unlike in the factories for pushed screens.
    return std::static_pointer_cast<UIViewController>(std::make_shared<UserCenterViewController>());
  });
  ScreenMakers::registerRequest<ChangeInvitationCodeRequest>([](const ChangeInvitationCodeRequest&) {
    auto codes = std::make_shared<ChangeInvitationCodeViewController>();
    codes->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(codes);
  });
}

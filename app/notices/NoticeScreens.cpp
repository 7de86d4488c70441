/*
 * Registers the notice screens with the screen makers in a single call, which has to run before
 * any of them is asked for by its request.
 */
#include "app/notices/NoticeScreens.h"

#include "app/notices/list/NotificationsViewController.h"
#include "app/notices/read/NoticeReadCountViewController.h"
#include "app/notices/page/NoticeReplyListViewController.h"
#include "app/notices/read/NoticeReadViewController.h"
#include "app/notices/records/NoticeScreenRequests.h"
#include "app/notices/send/SendHomeWorkViewController.h"
#include "app/notices/send/SendNotificationViewController.h"
#include "app/widgets/ScreenMakers.h"

void NoticeScreens::install() {
  // Registered here because this screen is created straight from its request; the classes below
  // register themselves through their own install.
  ScreenMakers::registerRequest<NoticeReadRequest>(
      [](const NoticeReadRequest& request) -> std::shared_ptr<UIViewController> {
        return NoticeReadViewController::create(request);
      });
  SendNotificationViewController::install();
  SendHomeWorkViewController::install();
  NotificationsViewController::install();
  NoticeReadCountViewController::install();
  NoticeReplyListViewController::install();
}

/*
 * Connects the notice screens to the screen makers: one maker is registered here directly, and the
 * other screens are connected through their own install functions.
 */
#include "app/notices/screens/NoticeScreens.h"

#include "app/notices/screens/list/NotificationsViewController.h"
#include "app/notices/screens/read/NoticeReadCountViewController.h"
#include "app/notices/screens/page/NoticeReplyListViewController.h"
#include "app/notices/screens/read/NoticeReadViewController.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/screens/send/SendHomeWorkViewController.h"
#include "app/notices/screens/send/SendNotificationViewController.h"
#include "app/widgets/ScreenMakers.h"

void NoticeScreens::install() {
  // The lambda captures nothing, so it can outlive this call. Its declared return type makes it
  // yield the base controller pointer that the registration works with.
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

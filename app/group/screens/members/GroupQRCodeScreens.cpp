/*
 * Registers one maker per QR request type, so code holding such a request can get its screen from
 * ScreenMakers without including the controllers' headers. The two code screens go through
 * create() because they need the request's contents, while the instruction screen takes nothing
 * from its request and is made directly.
 */
#include "app/group/screens/members/GroupQRCodeScreens.h"

#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/members/GroupQRCodeJoinViewController.h"
#include "app/group/screens/members/GroupQRCodeViewController.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupQRCodeRequests.h"
#include "app/widgets/ScreenMakers.h"

void GroupQRCodeScreens::install() {
  ScreenMakers::registerRequest<GroupQRCodeRequest>(
      [](const GroupQRCodeRequest& request) -> std::shared_ptr<UIViewController> {
        return GroupQRCodeViewController::create(request);
      });
  ScreenMakers::registerRequest<GroupQRCodeJoinRequest>(
      [](const GroupQRCodeJoinRequest& request) -> std::shared_ptr<UIViewController> {
        return GroupQRCodeJoinViewController::create(request);
      });
  ScreenMakers::registerRequest<QRCodeInstructionRequest>([](const QRCodeInstructionRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<QRCodeInstructionViewController>();
  });
}

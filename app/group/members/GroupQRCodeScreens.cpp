/*
 * Registers how three screens are built, so callers can open them through ScreenMakers without
 * including their classes. Two are looked up by request type and receive the request; the third is
 * looked up by name and ignores its JSON argument. Install must run before those lookups.
 */
#include "app/group/members/GroupQRCodeScreens.h"

#include "app/group/members/GroupQRCodeJoinViewController.h"
#include "app/group/members/GroupQRCodeViewController.h"
#include "app/group/records/GroupQRCodeRequests.h"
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
  ScreenMakers::registerMaker(QRCodeInstructionViewController::kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<QRCodeInstructionViewController>();
  });
}

/*
 * Registers a maker that builds a MyGroupViewController for each MyGroupRequest and hands it back
 * as a plain UIViewController.
 */
#include "app/group/home/GroupHomeScreens.h"

#include "app/group/home/MyGroupViewController.h"
#include "app/group/records/MyGroupRequest.h"
#include "app/widgets/ScreenMakers.h"

void GroupHomeScreens::install() {
  ScreenMakers::registerRequest<MyGroupRequest>([](const MyGroupRequest& request) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<MyGroupViewController>(request));
  });
}

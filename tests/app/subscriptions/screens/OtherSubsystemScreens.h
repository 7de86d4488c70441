#pragma once

#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/MediaShelfRequest.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/data/records/LauncherBindingSync.h"
#include "app/webapp/data/records/LauncherHomeRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"

// The real web-app page and folder screens for the tests that look into them
// (the subscription screens make them through the registry), for the life of the
// fixture; afterwards those names make stubs again.
struct OtherSubsystemScreens {
  OtherSubsystemScreens() {
    WebAppScreens::install();
    ResourceScreens::install();
  }
  ~OtherSubsystemScreens() {
    for (const char* name : {WebAppPageRequest::kScreen, LauncherHomeRequest::kScreen, FunctionDispatcher::kWebAppShelf,
                             FunctionDispatcher::kAppMarket, MoveToFolderRequest::kScreen, CreateFolderRequest::kScreen,
                             MediaShelfRequest::kScreen})
      ScreenMakers::removeMaker(name);
    LauncherBindingSync::setMaker({});
  }
  OtherSubsystemScreens(const OtherSubsystemScreens&) = delete;
  OtherSubsystemScreens& operator=(const OtherSubsystemScreens&) = delete;
};

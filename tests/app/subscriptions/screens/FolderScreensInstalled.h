#pragma once

#include "app/subscriptions/screens/folders/FolderScreens.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/subscriptions/screens/folders/ResInShareFolderViewController.h"
#include "app/widgets/ScreenMakers.h"

// The real folder screens in the registry for the life of a fixture; afterwards
// their names make stubs again.
struct FolderScreensInstalled {
  FolderScreensInstalled() { FolderScreens::install(); }
  ~FolderScreensInstalled() {
    for (const char* name : {MyResInFolderRequest::kScreen, UserResInFolderRequest::kScreen,
                             UserRecoInFolderRequest::kScreen, ResInShareFolderViewController::kScreenName})
      ScreenMakers::removeMaker(name);
  }
  FolderScreensInstalled(const FolderScreensInstalled&) = delete;
  FolderScreensInstalled& operator=(const FolderScreensInstalled&) = delete;
};

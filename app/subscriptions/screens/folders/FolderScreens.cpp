/*
 * Ties three folder screens to the request type that opens each of them, and lets the screen of
 * shared folders do its own registration through its install.
 */
#include "app/subscriptions/screens/folders/FolderScreens.h"

#include "app/subscriptions/screens/folders/MyResInFolderViewController.h"
#include "app/subscriptions/screens/folders/ResInShareFolderViewController.h"
#include "app/subscriptions/screens/folders/UserRecoInFolderViewController.h"
#include "app/subscriptions/screens/folders/UserResInFolderViewController.h"

void FolderScreens::install() {
  MyResInFolderViewController::registerRequest<MyResInFolderRequest>();
  UserResInFolderViewController::registerRequest<UserResInFolderRequest>();
  UserRecoInFolderViewController::registerRequest<UserRecoInFolderRequest>();
  ResInShareFolderViewController::install();
}

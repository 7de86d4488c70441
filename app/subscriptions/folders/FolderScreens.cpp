/*
 * Ties three folder screens to their request types and lets the forwarded-folder screen do its own
 * install. It belongs before the first folder request is opened, since opening goes by request
 * type.
 */
#include "app/subscriptions/folders/FolderScreens.h"

#include "app/subscriptions/folders/MyResInFolderViewController.h"
#include "app/subscriptions/folders/ResInShareFolderViewController.h"
#include "app/subscriptions/folders/UserRecoInFolderViewController.h"
#include "app/subscriptions/folders/UserResInFolderViewController.h"

void FolderScreens::install() {
  MyResInFolderViewController::registerRequest<MyResInFolderRequest>();
  UserResInFolderViewController::registerRequest<UserResInFolderRequest>();
  UserRecoInFolderViewController::registerRequest<UserRecoInFolderRequest>();
  ResInShareFolderViewController::install();
}

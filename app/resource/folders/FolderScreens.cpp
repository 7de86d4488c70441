/*
 * Runs the install step of four folder view controllers, one after another, so that a single call
 * makes all of them ready for use.
 */
#include "app/resource/folders/FolderScreens.h"

#include "app/resource/folders/MyResInFolderViewController.h"
#include "app/resource/folders/ResInShareFolderViewController.h"
#include "app/resource/folders/UserRecoInFolderViewController.h"
#include "app/resource/folders/UserResInFolderViewController.h"

void FolderScreens::install() {
  MyResInFolderViewController::install();
  UserResInFolderViewController::install();
  UserRecoInFolderViewController::install();
  ResInShareFolderViewController::install();
}

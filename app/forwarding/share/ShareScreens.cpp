#include "app/forwarding/share/ShareScreens.h"

#include "app/forwarding/share/SentWeiboViewController.h"
#include "app/forwarding/share/ShareViewController.h"

void ShareScreens::install() {
  ShareViewController::install();
  SentWeiboViewController::install();
}

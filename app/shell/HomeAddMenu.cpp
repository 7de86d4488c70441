/*
 * Builds the home's pop-up menu and carries out its two choices, reaching the home only through
 * the optional callbacks of host_, each tested before use. createPopMenuView must run before the
 * menu can be shown.
 */
#include "app/shell/HomeAddMenu.h"

#include "app/me/data/records/MeScreenRequests.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIButton.h"

void HomeAddMenu::createPopMenuView(UIButton& anchor) {
  // The menu view is owned by this object, so a strong capture would keep both alive for good.
  std::weak_ptr<HomeAddMenu> weak = weak_from_this();
  const CGRect frame = anchor.convertRectToView(anchor.bounds(), nullptr);
  popMenuView_ = PopMenuView::create({kScanMenuTitle, kInviteMenuTitle}, frame, [weak](int64_t index) {
    auto menu = weak.lock();
    if (!menu) return;
    if (index == 0 && menu->host_.scan) menu->host_.scan();
    else if (index == 1) menu->showInviteCodeViewController();
  });
}

void HomeAddMenu::showOrHideGroupSheetView() {
  if (host_.dismissMask) host_.dismissMask();
  if (host_.closeHistory && host_.closeHistory()) return;
  if (popMenuView_) popMenuView_->show();
}

void HomeAddMenu::showInviteCodeViewController() {
  // Tested first, so a tap during a login doesn't post a second login request.
  if (FunctionAccessGate::isLoginRunning()) {
    if (host_.displayAtBottom) host_.displayAtBottom(kLoginRunningText);
  } else if (FunctionAccessGate::isLoggedIn()) {
    if (host_.push) host_.push(ScreenMakers::make(ChangeInvitationCodeRequest{}));
  } else {
    FunctionAccessGate::postLoginRequestWithoutId();
  }
}

/*
 * Shows a lazily made panel over the form and takes its submit or cancel as the panel's delegate.
 * Both answers go through closeDialog(), which fades the view out, detaches the delegate and then
 * runs the follow-up step. The same screen is reused at the next showing, with its frame and phone
 * number set afresh.
 */
#include "app/contest/screens/ContestProfileDialog.h"

#include "app/account/data/records/AccountScreenRequests.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

ContestProfileDialog::~ContestProfileDialog() {
  if (panel_) panel_->setCompleteInforDelegate({});
}

void ContestProfileDialog::showUserCompleteInforView() {
  UIView* form = host_.form ? host_.form() : nullptr;
  if (!form) return;
  if (!dialog_) {
    UserCompleteInforRequest request;
    request.panelType = kCompleteProfilePanelType;
    dialog_ = ScreenMakers::make(request);
    // A borrowed pointer into dialog_, valid while that is held; it stays null if the made screen
    // is no CompleteInforPanel, hence the checks before each use.
    panel_ = dynamic_cast<CompleteInforPanel*>(dialog_.get());
  }
  UIView* view = dialog_->view();
  view->setFrame(form->bounds());
  if (panel_) panel_->setPhoneNumber(host_.phone ? host_.phone() : "");
  view->setAlpha(0);
  form->addSubview(view->sharedView());
  std::weak_ptr<ContestProfileDialog> weak = weak_from_this();
  UIView::animateWithDuration(
      kDialogFadeSeconds, [view] { view->setAlpha(1); },
      [weak](bool) {
        // The delegate is attached only once the fade-in ends, so a first showing reports no tap
        // made during the fade.
        if (auto dialog = weak.lock(); dialog && dialog->panel_)
          dialog->panel_->setCompleteInforDelegate(std::static_pointer_cast<CompleteInforDelegate>(dialog));
      });
}

void ContestProfileDialog::closeDialog(std::function<void()> then) {
  // With no dialog on hand the follow-up is dropped too, not run early.
  if (!dialog_ || !dialog_->isViewLoaded()) return;
  const std::shared_ptr<UIView> view = dialog_->view()->sharedView();
  std::weak_ptr<ContestProfileDialog> weak = weak_from_this();
  UIView::animateWithDuration(
      kDialogFadeSeconds, [view] { view->setAlpha(0); },
      [weak, view, then = std::move(then)](bool) {
        auto dialog = weak.lock();
        if (!dialog) return;
        if (dialog->panel_) dialog->panel_->setCompleteInforDelegate({});
        view->removeFromSuperview();
        if (then) then();
      });
}

void ContestProfileDialog::didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                                         const std::optional<std::string>&,
                                                                         const std::optional<std::string>& code) {
  // The phone goes out before the fade starts, while verifyCode_ changes only after it; during
  // this callback verifyCode() still returns the earlier value.
  if (host_.submitted) host_.submitted(phone.value_or(""));
  std::weak_ptr<ContestProfileDialog> weak = weak_from_this();
  const std::string typed = code.value_or("");
  closeDialog([weak, typed] {
    if (auto dialog = weak.lock()) dialog->verifyCode_ = GlobalEncoder::URLEncodedString(typed).value_or("");
  });
}

void ContestProfileDialog::didTriggerUserInforCancelEvent() {
  std::weak_ptr<ContestProfileDialog> weak = weak_from_this();
  closeDialog([weak] {
    auto dialog = weak.lock();
    if (dialog && dialog->host_.cancelled) dialog->host_.cancelled();
  });
}

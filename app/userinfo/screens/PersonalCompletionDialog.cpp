/*
 * Lays the phone panel over the host's view and turns its submit or cancel into the host's
 * callbacks. The panel reports through the delegate set on each showing, and both ways out go
 * through closeCompletionDialog, which calls the host only when the fade has ended. The instance
 * must be owned by a shared_ptr, because it hands itself out as the delegate and is watched weakly
 * during the fade.
 */
#include "app/userinfo/screens/PersonalCompletionDialog.h"

#include "app/account/data/records/AccountScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/foundation/GlobalEncoder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

void PersonalCompletionDialog::showUserCompleteInforView(const std::string& phone) {
  // The phone panel with its SMS code, made once and reused.
  if (!inforScreen_) inforScreen_ = ScreenMakers::make(UserCompleteInforRequest{1});
  auto* panel = dynamic_cast<CompleteInforPanel*>(inforScreen_.get());
  // A screen that is not a CompleteInforPanel counts as unavailable, and so does a host without a
  // parent view; nothing has been added to the page by then.
  if (!panel || !host_.parent) return host_.unavailable();
  panel->setPhoneNumber(phone);
  const std::shared_ptr<UIView> dialog = inforScreen_->sharedViewHandle();
  dialog->setFrame(host_.parent->bounds());
  dialog->setAlpha(0);
  host_.parent->addSubview(dialog);
  UIView::animateWithDuration(kFadeSeconds, [dialog] { dialog->setAlpha(1); });
  panel->setCompleteInforDelegate(std::static_pointer_cast<CompleteInforDelegate>(shared_from_this()));
}

void PersonalCompletionDialog::didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                                             const std::optional<std::string>&,
                                                                             const std::optional<std::string>& code) {
  // The phone goes to the host at once, before the fade, so it is already in place when submitted
  // starts the next save.
  if (phone) host_.phoneChanged(*phone);
  const std::string encoded = GlobalEncoder::URLEncodedString(code.value_or("")).value_or("");
  // A missing code arrives at the host as an empty text.
  closeCompletionDialog([submitted = host_.submitted, encoded] { submitted(encoded); });
}

void PersonalCompletionDialog::didTriggerUserInforCancelEvent() { closeCompletionDialog(host_.cancelled); }

UIView* PersonalCompletionDialog::inforView() const { return inforScreen_ ? inforScreen_->view() : nullptr; }

void PersonalCompletionDialog::closeCompletionDialog(std::function<void()> then) {
  if (!inforScreen_) return then();
  const std::shared_ptr<UIView> dialog = inforScreen_->sharedViewHandle();
  UIView::animateWithDuration(kFadeSeconds, [dialog] { dialog->setAlpha(0); },
                              [weak = weak_from_this(), dialog, then](bool) {
                                // If this object is gone when the fade ends, the callback is not
                                // run.
                                auto self = weak.lock();
                                if (!self) return;
                                // The panel is kept for reuse, so its delegate is removed here and
                                // set again by the next showing.
                                if (auto* panel = dynamic_cast<CompleteInforPanel*>(self->inforScreen_.get()))
                                  panel->setCompleteInforDelegate({});
                                dialog->removeFromSuperview();
                                // Asked at the end because the page can be left during the fade.
                                if (!self->host_.left()) then();
                              });
}

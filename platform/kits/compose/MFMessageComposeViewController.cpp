/*
 * Runs the text-message composer: it puts a one-row form on the navigation stack and passes what
 * was typed to a process-wide sender. The form's buttons call send() and cancel(), and both end in
 * finish(), which tells the delegate or, without one, dismisses the composer. sending_ and
 * finished_ make later taps do nothing.
 */
#include "platform/kits/compose/MFMessageComposeViewController.h"

#include <mutex>

#include "platform/kits/compose/DesktopComposeSenders.h"
#include "platform/kits/compose/MFMailComposeViewController.h"
#include "platform/kits/compose/internal/ComposeFormController.h"

namespace message_compose_detail {

std::mutex gMutex;
std::shared_ptr<MessageComposeSender> gSender;  // guarded

}  // namespace message_compose_detail

// The stack is filled here and not in the constructor, so a composer made directly has no screen
// to show.
std::shared_ptr<MFMessageComposeViewController> MFMessageComposeViewController::create() {
  auto composer = std::make_shared<MFMessageComposeViewController>();
  composer->setViewControllers({composer->form_});
  return composer;
}

MFMessageComposeViewController::MFMessageComposeViewController() {
  // The callbacks capture a raw this because the composer owns the form; a shared pointer here
  // would be a cycle.
  form_ = std::make_shared<ComposeFormController>(kTitle, std::vector<ComposeFormController::Row>{{kToCaption, ""}},
                                                  [this] { cancel(); }, [this] { send(); });
}

MFMessageComposeViewController::~MFMessageComposeViewController() = default;

bool MFMessageComposeViewController::canSendText() {
  auto s = sender();
  return s && s->isAvailable();
}

void MFMessageComposeViewController::setSender(std::shared_ptr<MessageComposeSender> sender) {
  std::lock_guard lock(message_compose_detail::gMutex);
  message_compose_detail::gSender = std::move(sender);
}

std::shared_ptr<MessageComposeSender> MFMessageComposeViewController::sender() {
  std::lock_guard lock(message_compose_detail::gMutex);
  // The desktop sender is made on first use, so setSender(nullptr) brings it back at the next
  // call.
  if (!message_compose_detail::gSender) message_compose_detail::gSender = std::make_shared<SmsAddressSender>();
  return message_compose_detail::gSender;
}

void MFMessageComposeViewController::setRecipients(const std::vector<std::string>& recipients) {
  form_->setRowText(0, ComposeAddressText(recipients));
}

std::vector<std::string> MFMessageComposeViewController::recipients() const {
  return ComposeAddressList(form_->rowText(0));
}

void MFMessageComposeViewController::setBody(const std::string& body) { form_->setBodyText(body, true); }

std::string MFMessageComposeViewController::body() const { return form_->bodyText(); }

void MFMessageComposeViewController::send() {
  if (sending_ || finished_) return;
  auto target = sender();
  if (!target || !target->isAvailable()) {
    finish(MessageComposeResultFailed);
    return;
  }
  // Set before the call, so a sender that completes at once clears the flag rather than having it
  // set again afterwards.
  sending_ = true;
  form_->setSending(true);
  // The completion holds a weak pointer: a composer dismissed and freed during sending is not kept
  // alive, and the answer is dropped.
  std::weak_ptr<MFMessageComposeViewController> weak =
      std::static_pointer_cast<MFMessageComposeViewController>(sharedController());
  target->send(recipients(), body(), [weak](bool sent) {
    auto self = weak.lock();
    if (!self) return;
    self->sending_ = false;
    self->form_->setSending(false);
    self->finish(sent ? MessageComposeResultSent : MessageComposeResultFailed);
  });
}

void MFMessageComposeViewController::cancel() {
  if (sending_ || finished_) return;
  finish(MessageComposeResultCancelled);
}

void MFMessageComposeViewController::finish(MessageComposeResult result) {
  // A failure leaves the composer open for another send(). The flag is set before the delegate
  // runs, so a cancel() from inside that call does nothing.
  finished_ = result != MessageComposeResultFailed;
  if (auto d = delegate_.lock()) {
    d->didFinishWithResult(*this, result);
  } else {
    dismissViewControllerAnimated(true);
  }
}

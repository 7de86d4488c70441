/*
 * Runs a mail form from prefilled fields to a reported result. The setters fill the form rows or
 * the stored draft, and draft() merges the two, taking what the user edited from the form. Sending
 * builds the message as a check, passes the draft to the shared sender and ends in finish(), as
 * cancelling does. Two flags, sending_ and finished_, keep a second send or cancel from
 * overlapping the first, while a failed send leaves the form usable for another try.
 */
#include "platform/kits/compose/MFMailComposeViewController.h"

#include <mutex>

#include "platform/core/Strings.h"
#include "platform/kits/compose/DesktopComposeSenders.h"
#include "platform/kits/compose/MimeMail.h"
#include "platform/kits/compose/internal/ComposeFormController.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIAlertView.h"

namespace mail_compose_detail {

std::mutex gMutex;
std::shared_ptr<MailComposeSender> gSender;  // guarded

// Indexes into the form's rows; the order must match the row list built in the constructor.
enum Row : size_t { kTo = 0, kCc = 1, kSubject = 2 };

}  // namespace mail_compose_detail

std::vector<std::string> ComposeAddressList(const std::string& text) {
  std::string spaced = text;
  for (const char* separator : {"，", "；"}) spaced = Strings::replaceAll(spaced, separator, ",");
  std::vector<std::string> out;
  std::string current;
  for (char c : spaced + ",") {
    if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n') {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return out;
}

std::string ComposeAddressText(const std::vector<std::string>& addresses) {
  std::string out;
  for (const std::string& a : addresses) out += (out.empty() ? "" : ", ") + a;
  return out;
}

// The form is installed here and not in the constructor, so composers should be made through
// create().
std::shared_ptr<MFMailComposeViewController> MFMailComposeViewController::create() {
  auto composer = std::make_shared<MFMailComposeViewController>();
  composer->setViewControllers({composer->form_});
  return composer;
}

MFMailComposeViewController::MFMailComposeViewController() {
  form_ = std::make_shared<ComposeFormController>(
      kTitle,
      std::vector<ComposeFormController::Row>{{kToCaption, ""}, {kCcCaption, ""}, {kSubjectCaption, ""}},
      [this] { cancel(); }, [this] { send(); });
}

MFMailComposeViewController::~MFMailComposeViewController() = default;

bool MFMailComposeViewController::canSendMail() {
  auto s = sender();
  return s && s->isAvailable();
}

void MFMailComposeViewController::setSender(std::shared_ptr<MailComposeSender> sender) {
  std::lock_guard lock(mail_compose_detail::gMutex);
  mail_compose_detail::gSender = std::move(sender);
}

std::shared_ptr<MailComposeSender> MFMailComposeViewController::sender() {
  std::lock_guard lock(mail_compose_detail::gMutex);
  // The default sender is made on first use, so setSender(nullptr) brings it back at the next
  // call. The returned copy keeps a sender alive even if it is replaced during a send.
  if (!mail_compose_detail::gSender) mail_compose_detail::gSender = std::make_shared<XdgEmailSender>();
  return mail_compose_detail::gSender;
}

void MFMailComposeViewController::setSubject(const std::string& subject) {
  draft_.subject = subject;
  form_->setRowText(mail_compose_detail::kSubject, subject);
}

// Recipients live only in the form row, as text; draft() splits them again.
void MFMailComposeViewController::setToRecipients(const std::vector<std::string>& recipients) {
  form_->setRowText(mail_compose_detail::kTo, ComposeAddressText(recipients));
}

void MFMailComposeViewController::setCcRecipients(const std::vector<std::string>& recipients) {
  form_->setRowText(mail_compose_detail::kCc, ComposeAddressText(recipients));
}

// Blind copies have no row in the form, so the user does not see them there and draft() passes
// them on as set.
void MFMailComposeViewController::setBccRecipients(const std::vector<std::string>& recipients) {
  draft_.bccRecipients = recipients;
}

void MFMailComposeViewController::setMessageBody(const std::string& body, bool isHTML) {
  draft_.body = body;
  draft_.isHTML = isHTML;
  // An HTML body shows as its text and is sent as given.
  form_->setBodyText(isHTML ? MimeMail::plainTextOfHtml(body) : body, !isHTML);
}

void MFMailComposeViewController::addAttachmentData(const std::vector<uint8_t>& data, const std::string& mimeType,
                                                    const std::string& fileName) {
  draft_.attachments.push_back({data, mimeType, fileName});
}

MailDraft MFMailComposeViewController::draft() const {
  MailDraft draft = draft_;
  draft.toRecipients = ComposeAddressList(form_->rowText(mail_compose_detail::kTo));
  draft.ccRecipients = ComposeAddressList(form_->rowText(mail_compose_detail::kCc));
  draft.subject = form_->rowText(mail_compose_detail::kSubject);
  // An HTML body is not read back, because the form holds only its text and the markup would be
  // lost.
  if (!draft.isHTML) draft.body = form_->bodyText();
  return draft;
}

void MFMailComposeViewController::send() {
  if (sending_ || finished_) return;
  const MailDraft mail = draft();
  std::optional<std::string> message = MimeMail::build(mail);
  // Nothing is marked as sending yet, so the user can correct the address and try again.
  if (!message) {
    UIAlertView::create("", kBadAddressText, {}, "确定")->show();
    return;
  }
  auto target = sender();
  if (!target || !target->isAvailable()) {
    finish(MFMailComposeResultFailed, "no mail program");
    return;
  }
  // Set before the sender is called, so that a completion running at once still clears it
  // afterwards.
  sending_ = true;
  form_->setSending(true);
  // Held weakly, so a pending send does not keep a closed composer alive; if it is gone by then,
  // the result is dropped.
  std::weak_ptr<MFMailComposeViewController> weak =
      std::static_pointer_cast<MFMailComposeViewController>(sharedController());
  target->send(mail, *message, [weak](bool sent, const std::string& error) {
    auto self = weak.lock();
    if (!self) return;
    self->sending_ = false;
    self->form_->setSending(false);
    self->finish(sent ? MFMailComposeResultSent : MFMailComposeResultFailed, error);
  });
}

void MFMailComposeViewController::cancel() {
  if (sending_ || finished_) return;
  finish(MFMailComposeResultCancelled, {});
}

void MFMailComposeViewController::finish(MFMailComposeResult result, const std::string& error) {
  // Set before the delegate is told, so a send or cancel made from its callback is ignored, except
  // after a failure, which permits a retry.
  finished_ = result != MFMailComposeResultFailed;
  auto d = delegate_.lock();
  // With no delegate the composer dismisses itself, even after a failure; otherwise closing it is
  // left to the delegate.
  if (!d) {
    dismissViewControllerAnimated(true);
    return;
  }
  if (result == MFMailComposeResultFailed) {
    // The error is a local, so the delegate must copy what it wants to keep after the call.
    NSError failure{"MFMailComposeErrorDomain", kErrorCode, error};
    d->didFinishWithResult(*this, result, &failure);
  } else {
    d->didFinishWithResult(*this, result, nullptr);
  }
}

/*
 * Runs a delivery as a chain of asynchronous steps: the dialog yields a mail address and a code,
 * the address is registered, the delivery link is fetched, and a DocTransmit submits the address
 * built from it. Each step starts from the success of the one before, and a failure ends the chain
 * with an alert. Replies hold this object weakly and do nothing once it is gone or dropped. It has
 * to be owned by a shared_ptr, because the steps take weak and shared pointers to it.
 */
#include "app/academic/screens/detail/AcademicQuickDelivery.h"

#include "app/academic/data/AcademicDetailRequests.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

namespace {

constexpr int kQuickDeliveryPanelType = 2;

}  // namespace

// The screen's views are held weakly, so a delivery does not keep them alive; each use has to lock
// them first.
AcademicQuickDelivery::AcademicQuickDelivery(UIView& root, MessageCenterView& hint,
                                             std::function<void(const std::string&)> storeLink)
    : root_(root.sharedView()),
      hint_(std::static_pointer_cast<MessageCenterView>(hint.sharedView())),
      storeLink_(std::move(storeLink)) {}

AcademicQuickDelivery::~AcademicQuickDelivery() {
  request_.cancel();
  if (panel_) panel_->setCompleteInforDelegate({});
}

UIView* AcademicQuickDelivery::dialog() const { return dialog_ && dialog_->isViewLoaded() ? dialog_->view() : nullptr; }

// Gives an empty string when no address can be built, either for None or for an Article link
// without the marker.
std::string AcademicQuickDelivery::submitAddress(Submit kind, const std::string& deliveryHost, const std::string& link,
                                                 const std::string& code) {
  switch (kind) {
    case Submit::Article: {
      const size_t at = link.find(kMarker);
      if (at == std::string::npos) return {};
      // Everything up to and including the marker is replaced. A link ending in
      // "action=document_transmit&a=1" with the code "x7" becomes
      // "/magsubmit.do?mf.verifycode=x7&a=1" on the delivery host.
      return "http://" + deliveryHost + "/magsubmit.do?mf.verifycode=" + GlobalEncoder::URLEncodedString(code).value_or("") + "&" +
             link.substr(at + std::string(kMarker).size());
    }
    // The code is joined on with "&", so the link must already carry a query.
    case Submit::ForeignArticle: return link + "&mf.verifycode=" + GlobalEncoder::URLEncodedString(code).value_or("");
    case Submit::None: return {};
  }
  return {};
}

// Stops the running request and detaches from the submission, whose outcome then no longer arrives
// here. The state lasts until showUserCompleteInforView opens the dialog again.
void AcademicQuickDelivery::drop() {
  dropped_ = true;
  request_.cancel();
  if (transmit_) transmit_->setDelegate({});
}

// Showing the hint also marks the delivery busy; showAlertViewWithMessage is the counterpart that
// ends both.
void AcademicQuickDelivery::showHint(const std::string& text) {
  busy_ = true;
  if (auto hint = hint_.lock()) {
    hint->updateMessage(text);
    hint->setAlpha(1);
  }
}

void AcademicQuickDelivery::showAlertViewWithMessage(const std::string& text) {
  busy_ = false;
  if (auto hint = hint_.lock()) hint->setAlpha(0);
  // After drop() the hint and busy flag are still cleared, but no alert appears over the next
  // screen.
  if (!dropped_) UIAlertView::create("", text, {}, std::string("确定"))->show();
}

void AcademicQuickDelivery::showUserCompleteInforView(const std::string& detailUrl, Submit kind) {
  auto root = root_.lock();
  if (!root) return;
  dropped_ = false;
  detailUrl_ = detailUrl;
  kind_ = kind;
  if (auto hint = hint_.lock()) hint->setAlpha(0);
  // The dialog is made once and reused. panel_ is a plain pointer into it, valid only while
  // dialog_ holds the controller, and null if that controller is not a CompleteInforPanel.
  if (!dialog_) {
    UserCompleteInforRequest request;
    request.panelType = kQuickDeliveryPanelType;
    dialog_ = ScreenMakers::make(request);
    panel_ = dynamic_cast<CompleteInforPanel*>(dialog_.get());
  }
  if (!panel_) return;
  UIView* view = dialog_->view();
  view->setFrame(root->bounds());
  // A reused dialog still has its last input, so the stored mail address is put back and the code
  // field reset at each opening.
  panel_->setMailAddress(OpacUserConfigInfo::getRzMailAddress());
  panel_->resetVerifyInput();
  view->setAlpha(0);
  root->addSubview(view->sharedView());
  // The delegate is attached only when the fade-in has ended, so a submit or cancel during the
  // fade is not reported here.
  UIView::animateWithDuration(
      kFadeSeconds, [view] { view->setAlpha(1); },
      [weak = weak_from_this()](bool) {
        if (auto self = weak.lock(); self && self->panel_)
          self->panel_->setCompleteInforDelegate(std::static_pointer_cast<CompleteInforDelegate>(self));
      });
}

void AcademicQuickDelivery::closeDialog() {
  if (!panel_ || !dialog_->isViewLoaded()) return;
  // Detaching before the fade-out keeps a second tap on the vanishing dialog from starting another
  // delivery.
  panel_->setCompleteInforDelegate({});
  // The animation blocks share ownership of the view, which therefore lasts until it has been
  // removed.
  const std::shared_ptr<UIView> view = dialog_->view()->sharedView();
  UIView::animateWithDuration(
      kFadeSeconds, [view] { view->setAlpha(0); }, [view](bool) { view->removeFromSuperview(); });
}

void AcademicQuickDelivery::didTriggerUserInforCancelEvent() { closeDialog(); }

void AcademicQuickDelivery::didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>&,
                                                                          const std::optional<std::string>& mail,
                                                                          const std::optional<std::string>& code) {
  // The phone number is ignored; a missing mail address or code goes on as an empty string.
  closeDialog();
  ModifyUserInforWihtMail(mail.value_or(""), code.value_or(""));
}

void AcademicQuickDelivery::ModifyUserInforWihtMail(const std::string& mail, const std::string& code) {
  showHint(kWorkingText);
  request_ = AcademicDetailRequests::registerMail(mail, [weak = weak_from_this(), mail, code](
                                                            AcademicDetailRequests::MailRegistration registration) {
    auto self = weak.lock();
    if (!self || self->dropped_) return;
    if (registration.replied && registration.result == 1) {
      // The address is stored only after the service has accepted it, and the next opening fills
      // it in.
      OpacUserConfigInfo::setRzMailAddress(mail);
      self->getDeliverURLWithVerifyCode(code);
      return;
    }
    // The service's own message is shown only for a reply with result 0. No reply, another result
    // or an empty message gives the network error text.
    const std::string error = registration.replied && registration.result == 0 ? registration.errorMsg : "";
    self->showAlertViewWithMessage(error.empty() ? DocTransmit::kNetworkErrorText : error);
  });
}

void AcademicQuickDelivery::getDeliverURLWithVerifyCode(const std::string& code) {
  showHint(kWorkingText);
  if (detailUrl_.empty()) {
    showAlertViewWithMessage(DocTransmit::kNetworkErrorText);
    return;
  }
  request_ = AcademicDetailRequests::fetchDeliveryLink(detailUrl_, [weak = weak_from_this(), code](std::string link) {
    auto self = weak.lock();
    if (!self || self->dropped_) return;
    if (link.empty()) {
      self->showAlertViewWithMessage(DocTransmit::kNetworkErrorText);
      return;
    }
    // The screen learns the link before the submission starts, so it has the link even if the
    // submission fails.
    if (self->storeLink_) self->storeLink_(link);
    self->DocTransmit_Submit_WithUrl(link, code);
  });
}

void AcademicQuickDelivery::DocTransmit_Submit_WithUrl(const std::string& link, const std::string& code) {
  transmit_ = DocTransmit::initWithSubmitUrl(submitAddress(kind_, OpacUserConfigInfo::getDeliveryDomain(), link, code));
  // The delegate must be set before the start, or docTransmitStarted could be missed. The member
  // keeps the transmission alive while it runs.
  transmit_->setDelegate(std::static_pointer_cast<DocTransmitDelegate>(shared_from_this()));
  transmit_->StartAsySubmit();
}

void AcademicQuickDelivery::docTransmitStarted(DocTransmit&) { showHint(kWorkingText); }
void AcademicQuickDelivery::docTransmitSucced(DocTransmit& transmit) { showAlertViewWithMessage(transmit.extraMsg()); }
void AcademicQuickDelivery::docTransmitFailed(DocTransmit& transmit) { showAlertViewWithMessage(transmit.extraMsg()); }

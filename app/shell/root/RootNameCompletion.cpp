/*
 * Asks the user for a real name in a dialog over the window, sends the name to the user service
 * and stores it when the service accepts. The dialog reports back through the delegate methods: a
 * submission goes to a background queue and returns to nameSubmissionDidEnd, a cancel just hides
 * the dialog. The dialog's screen is made once and reused, and its delegate is set only between
 * the end of the fade in and the end of the fade out. Progress and failures are shown in the
 * shared hint box, which is held weakly.
 */
#include "app/shell/root/RootNameCompletion.h"

#include "app/account/data/records/AccountScreenRequests.h"
#include "app/account/data/records/User_Infor.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/shell/root/RootHintBox.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace root_name_completion_detail {

constexpr double kDialogFade = 0.25;

}  // namespace root_name_completion_detail

void RootNameCompletion::forceCompleteUserName() {
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0) && BaseUserConfigInfo::getUserRealName().empty()) {
    showUserCompleteInforView();
  }
}

UIView* RootNameCompletion::userCompleteInforView() const {
  // The loaded check comes first so that asking for the view does not create it.
  return inforView_ && inforView_->isViewLoaded() ? inforView_->view() : nullptr;
}

void RootNameCompletion::showUserCompleteInforView() {
  if (const auto hints = hints_.lock()) hints->dismissMessageView();
  if (!inforView_) inforView_ = ScreenMakers::make(UserCompleteInforRequest{3});
  // The cast may give null; the dialog is then still shown, but without clearing the name or
  // setting a delegate.
  auto* panel = dynamic_cast<CompleteInforPanel*>(inforView_.get());
  // The screen is reused, so a name typed the last time is removed.
  if (panel) panel->setUserRealName("");
  UIView* dialog = inforView_->view();
  UIView* screen = host_.view ? host_.view() : nullptr;
  dialog->setFrame(screen ? screen->bounds() : CGRect{});
  dialog->setAlpha(0);
  if (UIWindow* window = RootTabbarHost::keyOrFirstWindow()) window->addSubview(dialog->sharedView());
  const std::weak_ptr<RootNameCompletion> weak = weak_from_this();
  UIView::animateWithDuration(
      root_name_completion_detail::kDialogFade, [dialog] { dialog->setAlpha(1); },
      [weak, panel](bool) {
        // The delegate is set when the fade ends, so this object gets no submit or cancel from the
        // panel before the dialog is fully visible.
        if (const auto completion = weak.lock(); completion && panel) panel->setCompleteInforDelegate(completion);
      });
}

void RootNameCompletion::didTriggerUserInforSubmitEventWihtName(const std::string& name) {
  if (const auto hints = hints_.lock()) hints->showMessage(kSubmittingText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The address is built here, before the work is queued, so the background closure needs no
  // account state beyond the finished text.
  const std::string url = BaseAppConfigInfo::getApiURLWithBaseURLString(
                              ServiceHosts::userHost() + kUpdateUserPath, Json{{"uid", uid}, {"name", name}},
                              BaseApi::requestToken(), BaseApi::requestKey(), true)
                              .value_or("");
  struct Outcome {
    bool succeeded = false;
    std::string text;
  };
  // The handle is not used by name again; the reply closure captures it so that it lives until the
  // reply has been handled.
  auto work = RootTabbarHost::backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [url] {
        Outcome outcome;
        Asyhttp_request request;
        request.setFTimeOut(kNameSubmitTimeout);
        const bool fetched = !ServiceHosts::userHost().empty() && request.GetDataWithUrl(url);
        const std::string body(request.revData().begin(), request.revData().end());
        // An empty service host, a failed fetch and an empty body all give the network text; a
        // body that is no JSON object gives the parse text below.
        if (!fetched || body.empty()) {
          outcome.text = kNetworkErrorText;
          return outcome;
        }
        const auto reply = parseJsonLenient(body);
        if (!reply || !reply->is_object()) {
          outcome.text = kParseErrorText;
          return outcome;
        }
        const Json* result = DictionaryValues::member(*reply, "result");
        // Only 1 is a success. 0 takes the service's "errorMsg" as the failure text, and a missing
        // "result" becomes -1, a failure without a text of its own.
        const int64_t code = result ? JsonValues::integer(*result) : -1;
        outcome.succeeded = code == 1;
        if (code == 0) outcome.text = DictionaryValues::text(*reply, "errorMsg");
        return outcome;
      },
      [weak = weak_from_this(), name, work](const Outcome& outcome) {
        if (const auto completion = weak.lock()) completion->nameSubmissionDidEnd(outcome.succeeded, name, outcome.text);
      });
}

void RootNameCompletion::nameSubmissionDidEnd(bool succeeded, const std::string& name,
                                                    const std::string& failureText) {
  if (!succeeded) {
    // The timed hint replaces the submitting text. The dialog and its delegate are left alone, so
    // the user can submit again.
    if (const auto hints = hints_.lock()) hints->showAndDismissMessage(failureText);
    return;
  }
  if (const auto hints = hints_.lock()) hints->dismissMessageView();
  AppState& state = AppState::shared();
  // The user in memory is changed first, because the row written next is taken from it.
  state.updateUserInfor([&name](User_Infor& user) { user.realName = name; });
  // One transaction: the stored user stays when the new row cannot be written.
  marrowLitSqlite().replaceInforOfUser(*state.userInfor());
  hideUserCompleteInforView();
}

void RootNameCompletion::didTriggerUserInforCancelEvent() { hideUserCompleteInforView(); }

void RootNameCompletion::hideUserCompleteInforView() {
  if (!inforView_ || !inforView_->isViewLoaded()) return;
  // This copy keeps the dialog's screen alive until the fade has ended, even if this object is
  // destroyed meanwhile.
  const auto dialog = inforView_;
  UIView::animateWithDuration(
      root_name_completion_detail::kDialogFade, [dialog] { dialog->view()->setAlpha(0); },
      [dialog](bool) {
        if (auto* panel = dynamic_cast<CompleteInforPanel*>(dialog.get())) panel->setCompleteInforDelegate({});
        dialog->view()->removeFromSuperview();
      });
}

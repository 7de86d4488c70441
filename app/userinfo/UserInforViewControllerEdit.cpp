// The own page's edit mode, the save with its outcomes, the profile-completion
// dialog the service can ask for, and the head photo.
#include <tuple>

#include "app/account/records/AccountScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/userinfo/PersonalPageForm.h"
#include "app/userinfo/PersonalPageLook.h"
#include "app/userinfo/UserInforViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

namespace {


// Builds the address with the request token and key from BaseApi. When no address can be built the
// result is an empty string, so callers have no optional to check.
std::string personalSignedAddress(const std::string& path, const Json& params) {
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::urlForKey(ServiceHosts::kUserHostKey, path),
                                                       params, BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

}  // namespace

// Opens edit mode, and submitCancel is its counterpart: whatever is switched on here has to be
// switched back there.
void UserInforViewController::switchEditStatus() {
  bars_->showEditing(true);
  isEditing_ = true;
  tableView_->reloadData();
  rows_->showGenderChoices(true);
  form_->enableEditingStatus(userInfo.get());
  bars_->hideQuitButton(true);
  // Without a profile the gender is passed as -1.
  form_->chooseGender(userInfo ? userInfo->sexCode : -1);
  form_->setFistResponder(userInfo.get());
}

// Moves the table on by 50 points and passes the focus on from the field with this tag, so the
// return key walks through the form.
bool UserInforViewController::textFieldShouldReturn(UITextField& field) {
  CGPoint offset = tableView_->contentOffset();
  offset.y += 50;
  tableView_->setContentOffset(offset, true);
  form_->focusAfter(field.tag(), userInfo.get());
  return true;
}

void UserInforViewController::keyboardWillShow(const NSNotification& notification) {
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  CGRect frame = tableView_->frame();
  // The table gets the space between title bar and keyboard, plus 20 points. With a view 568 high,
  // a bar of 64 and a keyboard of 216, that is 308. keyboardWillHide uses the same sum without the
  // keyboard, giving 524.
  frame.size.height = view()->bounds().size.height - AccountTitleBar::height() - keyboard.size.height + 20;
  tableView_->setFrame(frame);
}

void UserInforViewController::keyboardWillHide() {
  CGRect frame = tableView_->frame();
  frame.size.height = view()->bounds().size.height - AccountTitleBar::height() + 20;
  tableView_->setFrame(frame);
}

void UserInforViewController::submitInfor() {
  // Mail and phone are checked before anything changes, so on a problem the page stays in edit
  // mode with the typed text untouched.
  if (const auto problem = UserInforProfileCheck::checkTexts(rows_->fieldWithTag(kMailTag)->text(),
                                                             rows_->fieldWithTag(kPhoneTag)->text())) {
    // Given no delegate, because a click reaching clickedButtonAtIndex untagged would be handled
    // as the answer to a failed save.
    alert_ = UIAlertView::create("", *problem, {}, "确定");
    alert_->show();
    return;
  }
  // This snapshot is what gets sent, retried and finally written to the user records, so later
  // steps do not depend on the fields.
  saved_ = form_->formOfFields();
  // Without a profile there is nothing to compare with, so it counts as unchanged and the edit
  // simply closes without a request.
  const bool changed = userInfo && UserInforProfileCheck::differs(saved_, *userInfo);
  form_->closeEditingStatus();
  rows_->mailOverlay()->setText(saved_.mail);
  rows_->phoneOverlay()->setText(saved_.phone);
  if (!changed) {
    submitCancel();
    return;
  }
  // Stays in force until the save succeeds, fails or is called off in the completion dialog. Each
  // of those paths has to enable the buttons again.
  setAllButtonsEnabled(false);
  showMessage(kSubmittingText);
  startSave();
}

void UserInforViewController::setAllButtonsEnabled(bool enabled) {
  bars_->saveButton()->setEnabled(enabled);
  if (UINavigationController* stack = navigationController()) {
    // The swipe back is blocked along with the save button, so the page cannot be swiped away
    // while a save is running.
    if (UIPanGestureRecognizer* swipe = stack->interactivePopGestureRecognizer()) swipe->setEnabled(enabled);
  }
}

// Common entry for the first attempt, the retry after a failure and the attempt with an SMS code.
// All three send saved_.
void UserInforViewController::startSave() {
  saving_ = true;
  ModifyUserInfor();
}

void UserInforViewController::ModifyUserInfor() {
  // The code is empty on a first attempt. When the service asks for completion, the dialog fills
  // nsRegCode_ and the same request goes out again with it.
  const std::string address = personalSignedAddress(
      kUpdateUserPath, Json{{"uid", userInfo ? userInfo->uuid : std::string()},
                            {"name", saved_.name},
                            {"nick", saved_.nick},
                            {"phone", saved_.phone},
                            {"email", saved_.mail},
                            {"sex", std::to_string(saved_.gender)},
                            {"code", nsRegCode_}});
  auto request = std::make_shared<Asyhttp_request>();
  request->setFTimeOut(kSaveTimeoutSeconds);
  // Kept in the page so that submitCancel can stop the request while the worker is still waiting
  // on it.
  editSubmitRequest_ = request;
  // Each save takes a new number and submitCancel raises it too. If a save runs as 4 and is
  // cancelled, the counter stands at 5 and the late reply for 4 is ignored.
  const uint64_t generation = ++saveGeneration_;
  auto page = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [request, address] {
        request->GetDataWithUrl(address);
        const std::string body(request->revData().begin(), request->revData().end());
        const auto reading = UserInforProfileCheck::readSaveReply(static_cast<int>(request->netStatusCode()), body);
        // Read after the request has returned, so a stop made while it was running is noticed.
        const bool stopped = request->userInterrupt();
        return std::make_tuple(reading, stopped);
      },
      [page, generation](auto values) {
        auto& [reading, stopped] = values;
        if (stopped || generation != page->saveGeneration_ || page->hasLeft_) return;
        // Cleared before the outcome is handled: ModifySucced calls submitCancel, which would
        // otherwise try to stop a request that has already ended.
        page->editSubmitRequest_.reset();
        page->saving_ = false;
        switch (reading.outcome) {
          case UserInforProfileCheck::Outcome::Saved:
            return page->ModifySucced();
          case UserInforProfileCheck::Outcome::CompletionNeeded:
            return page->showUserCompleteInforView();
          case UserInforProfileCheck::Outcome::Failed:
            return page->ModifyFaild(reading.text);
        }
      });
}

void UserInforViewController::ModifySucced() {
  dismissMessageView();
  VAVirOdezEd().logEventWithAppid("", "changeaccountinfo", "修改账户信息");
  // One function writes the same six fields to the page's profile and to the shared user, so the
  // two cannot drift apart.
  const auto write = [this](User_Infor& user) {
    user.nickName = saved_.nick;
    user.phoneNumber = saved_.phone;
    user.mailAddress = saved_.mail;
    user.facultyName = saved_.faculty;
    user.realName = saved_.name;
    user.sexCode = saved_.gender;
  };
  if (userInfo) write(*userInfo);
  // Has to come before the database write, which stores the shared user.
  AppState::shared().updateUserInfor(write);
  // One transaction: a failed write keeps the stored user as it was.
  marrowLitSqlite().replaceInforOfUser(*AppState::shared().userInfor());
  // The code belongs to the save that just succeeded and must not go out with the next one.
  nsRegCode_.clear();
  setAllButtonsEnabled(true);
  // Also the way out of edit mode after a success. It refills the fields from userInfo, which is
  // why the new values had to be written there first.
  submitCancel();
  sendUserInfoModifideNotitication();
}

// The page stays in edit mode behind the alert. The alert carries no tag, so its buttons lead to
// the last branch of clickedButtonAtIndex: retry or give up.
void UserInforViewController::ModifyFaild(const std::string& text) {
  dismissMessageView();
  setAllButtonsEnabled(true);
  alert_ = UIAlertView::create("", text, std::static_pointer_cast<UIAlertViewDelegate>(self()), "确认", {"重试"});
  alert_->show();
}

void UserInforViewController::sendUserInfoModifideNotitication() {
  NSNotificationCenter::defaultCenter().postNotificationName(kUserInfoModified);
}

void UserInforViewController::submitCancel() {
  // Raised before the request is stopped, so a reply already on its way to the main thread is
  // dropped as well.
  ++saveGeneration_;
  if (editSubmitRequest_) editSubmitRequest_->QuitNetWork();
  editSubmitRequest_.reset();
  saving_ = false;
  bars_->showEditing(false);
  rows_->showGenderChoices(false);
  form_->closeEditingStatus();
  isEditing_ = false;
  bars_->hideQuitButton(false);
  CGRect frame = tableView_->frame();
  // Takes back the full height down to the lower edge, undoing what the keyboard methods set.
  frame.size.height = view()->bounds().size.height - frame.origin.y;
  tableView_->setFrame(frame);
  tableView_->reloadData();
  // Typed text that was not saved is lost here, as the fields are filled from userInfo again.
  form_->resetTextField(userInfo.get());
}

void UserInforViewController::showUserCompleteInforView() {
  dismissMessageView();
  // The phone panel with its SMS code, made once and reused.
  if (!inforScreen_) inforScreen_ = ScreenMakers::make(UserCompleteInforRequest{1});
  auto* panel = dynamic_cast<CompleteInforPanel*>(inforScreen_.get());
  // If the screen could not be made or is no such panel, the save ends as failed, so the disabled
  // buttons come back.
  if (!panel) return ModifyFaild(UserInforProfileCheck::kSaveFailedText);
  panel->setPhoneNumber(saved_.phone);
  const std::shared_ptr<UIView> dialog = inforScreen_->sharedViewHandle();
  dialog->setFrame(view()->bounds());
  dialog->setAlpha(0);
  view()->addSubview(dialog);
  UIView::animateWithDuration(0.25, [dialog] { dialog->setAlpha(1); });
  // Set on every showing, because closeCompletionDialog takes the delegate away from the reused
  // panel.
  panel->setCompleteInforDelegate(std::static_pointer_cast<CompleteInforDelegate>(self()));
}

void UserInforViewController::didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                                            const std::optional<std::string>&,
                                                                            const std::optional<std::string>& code) {
  // The confirmed number replaces the one in the field and in saved_, so the repeated save sends
  // the number the code belongs to. Without a number both stay as they are.
  if (phone) {
    rows_->fieldWithTag(kPhoneTag)->setText(*phone);
    saved_.phone = *phone;
  }
  // A missing code, or one that cannot be encoded, becomes an empty string.
  nsRegCode_ = GlobalEncoder::URLEncodedString(code.value_or("")).value_or("");
  closeCompletionDialog([](UserInforViewController& page) {
    page.showMessage(kSubmittingText);
    page.startSave();
  });
}

// Returns to editing rather than leaving it: the fields, closed by submitInfor, open again and the
// save button works.
void UserInforViewController::didTriggerUserInforCancelEvent() {
  closeCompletionDialog([](UserInforViewController& page) {
    page.setAllButtonsEnabled(true);
    page.form_->enableEditingStatus(page.userInfo.get());
  });
}

UIView* UserInforViewController::inforView() const { return inforScreen_ ? inforScreen_->view() : nullptr; }

// Fades the dialog out and then runs `then`, unless the page has gone or left meanwhile. If no
// dialog was ever made, `then` runs at once.
void UserInforViewController::closeCompletionDialog(std::function<void(UserInforViewController&)> then) {
  if (!inforScreen_) return then(*this);
  const std::shared_ptr<UIView> dialog = inforScreen_->sharedViewHandle();
  const std::weak_ptr<UserInforViewController> weak = self();
  // The closure holds the view itself, so it can be removed after the fade, while the page is held
  // only weakly.
  UIView::animateWithDuration(0.25, [dialog] { dialog->setAlpha(0); }, [weak, dialog, then](bool) {
    auto page = weak.lock();
    if (!page) return;
    if (auto* panel = dynamic_cast<CompleteInforPanel*>(page->inforScreen_.get())) panel->setCompleteInforDelegate({});
    dialog->removeFromSuperview();
    if (!page->hasLeft_) then(*page);
  });
}

// --- the head photo ------------------------------------------------------------------------

std::string UserInforViewController::getUploadURL() const {
  return personalSignedAddress(kUploadHeadPath, Json{{"uid", userInfo ? userInfo->uuid : std::string()}});
}

void UserInforViewController::addButtonDown() {
  // The fields are closed while the photo view is up. dissmissQMUploadLogoView opens them again if
  // the page is still in edit mode.
  if (!editBtnHidden) form_->closeEditingStatus();
  uploadView_ = QMUploadLogoView::create(view());
  uploadView_->setParentController(self());
  uploadView_->setDelegate(std::static_pointer_cast<QMUploadLogoViewDelegate>(self()));
  uploadView_->setCanUploadLogo(isSelfInfo);
  uploadView_->setUploadURL(getUploadURL());
  const std::string current = userInfo ? userInfo->headPicUrl : userHeadUrl;
  uploadView_->setCurrentLogoUrl(current);
  // Without an address for the original picture, the current one serves for both.
  uploadView_->setOriginLogoUrl(BaseAppConfigInfo::constructQMHeadPicOriginUrl(current).value_or(current));
  uploadView_->setSaveOriginalImageEnabled(true);
  uploadView_->setCurLogoView(rows_->sharedHeadButton());
  uploadView_->show();
}

void UserInforViewController::dissmissQMUploadLogoView() {
  if (isEditing_) form_->enableEditingStatus(userInfo.get());
}

void UserInforViewController::didQMUploadLogoViewUploadSucced(bool success, const Json& response) {
  if (!success) return;
  const std::string address = DictionaryValues::text(response, "msg");
  if (userInfo) userInfo->headPicUrl = address;
  // The shared user is changed along with the page's own profile, since they are separate objects.
  AppState::shared().updateUserInfor([&](User_Infor& user) { user.headPicUrl = address; });
  // An empty address starts no image load, so the button keeps the picture it has.
  if (!address.empty()) {
    setImageWithURL(*rows_->headButton(), address, UIControlStateNormal, UIImage::imageNamed("user_center_user_photo.png"));
  }
  sendUserInfoModifideNotitication();
}

// The own page's edit mode, the save with its outcomes, the profile-completion
// dialog the service can ask for, and the head photo.
#include <tuple>

#include "app/account/data/records/AccountScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/userinfo/screens/PersonalCompletionDialog.h"
#include "app/userinfo/screens/PersonalPageForm.h"
#include "app/userinfo/screens/PersonalHeadPhoto.h"
#include "app/userinfo/screens/PersonalPageLook.h"
#include "app/userinfo/data/PersonalProfileSave.h"
#include "app/userinfo/screens/UserInforViewController.h"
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


void UserInforViewController::switchEditStatus() {
  bars_->showEditing(true);
  // Must be set before the reload, because the table asks for its rows during it and the edit mode
  // has a different set. shownRows_ is then told of the reload, since it keeps the keys of the
  // rows on show for later redraws in place.
  isEditing_ = true;
  tableView_->reloadData();  // the rows of the other mode
  shownRows_.reloaded();
  rows_->showGenderChoices(true);
  form_->enableEditingStatus(userInfo.get());
  bars_->hideQuitButton(true);
  // Without a profile, -1 is passed in place of a gender code.
  form_->chooseGender(userInfo ? userInfo->sexCode : -1);
  form_->setFistResponder(userInfo.get());
}

bool UserInforViewController::textFieldShouldReturn(UITextField& field) {
  CGPoint offset = tableView_->contentOffset();
  // Scrolls 50 points further for each press of return, so an offset of 120 becomes 170, and then
  // moves the focus on according to the tag of the field just left.
  offset.y += 50;
  tableView_->setContentOffset(offset, true);
  form_->focusAfter(field.tag(), userInfo.get());
  return true;
}

void UserInforViewController::keyboardWillShow(const NSNotification& notification) {
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  CGRect frame = tableView_->frame();
  // Shrinks the table to the space above the keyboard. With a view of 667, a title bar of 64 and a
  // keyboard of 258, the height is 667 - 64 - 258 + 20 = 365; keyboardWillHide leaves out the
  // keyboard and gives 623.
  frame.size.height = view()->bounds().size.height - AccountTitleBar::height() - keyboard.size.height + 20;
  tableView_->setFrame(frame);
}

void UserInforViewController::keyboardWillHide() {
  CGRect frame = tableView_->frame();
  frame.size.height = view()->bounds().size.height - AccountTitleBar::height() + 20;
  tableView_->setFrame(frame);
}

void UserInforViewController::submitInfor() {
  // Only mail and phone are checked here. On a problem the method returns before anything is
  // closed, so the user stays in edit mode with the typed text. The alert has no delegate, since
  // its button 0 would otherwise run the cancel branch of clickedButtonAtIndex.
  if (const auto problem = UserInforProfileCheck::checkTexts(rows_->fieldWithTag(kMailTag)->text(),
                                                             rows_->fieldWithTag(kPhoneTag)->text())) {
    alert_ = UIAlertView::create("", *problem, {}, "确定");
    alert_->show();
    return;
  }
  // saved_ is the snapshot that the whole save works on: the first request, a retry and the resend
  // after the completion dialog all send it, not the fields.
  saved_ = form_->formOfFields();
  const bool changed = userInfo && UserInforProfileCheck::differs(saved_, *userInfo);
  form_->closeEditingStatus();
  rows_->mailOverlay()->setText(saved_.mail);
  rows_->phoneOverlay()->setText(saved_.phone);
  // An unchanged form leaves edit mode without a request. A page without a profile also ends here,
  // because changed is then false.
  if (!changed) {
    submitCancel();
    return;
  }
  // Blocks a second submit and the swipe back while the save runs. Success, failure and a
  // cancelled completion dialog each switch them on again.
  setAllButtonsEnabled(false);
  status_->showMessage(kSubmittingText);
  startSave();
}

void UserInforViewController::setAllButtonsEnabled(bool enabled) {
  bars_->saveButton()->setEnabled(enabled);
  if (UINavigationController* stack = navigationController()) {
    // The swipe recognizer belongs to the navigation controller and is shared by its screens, so
    // turning it off here affects more than this page until it is turned on again.
    if (UIPanGestureRecognizer* swipe = stack->interactivePopGestureRecognizer()) swipe->setEnabled(enabled);
  }
}

void UserInforViewController::startSave() {
  // The callback holds the page strongly, so the page outlives the request; hasLeft_ then decides
  // whether the outcome is still used. nsRegCode_ is empty unless the completion dialog has
  // supplied a code.
  auto page = self();
  save_->start(saved_, userInfo ? userInfo->uuid : std::string(), nsRegCode_,
               [page](const UserInforProfileCheck::Reading& reading) {
                 if (page->hasLeft_) return;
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
  status_->dismissMessageView();
  // The order matters: submitCancel refills the fields from userInfo, so the saved values must be
  // stored there first or the old ones would reappear. The broadcast comes last, when the profile
  // is already up to date. The code is cleared so that the next save does not send it again.
  PersonalProfileSave::store(saved_, userInfo.get());
  nsRegCode_.clear();
  setAllButtonsEnabled(true);
  submitCancel();
  sendUserInfoModifideNotitication();
}

void UserInforViewController::ModifyFaild(const std::string& text) {
  status_->dismissMessageView();
  setAllButtonsEnabled(true);
  // This alert carries no tag on purpose of clickedButtonAtIndex's last branch, where "重试" (1)
  // sends again and "确认" (0) gives up the edit.
  alert_ = UIAlertView::create("", text, std::static_pointer_cast<UIAlertViewDelegate>(self()), "确认", {"重试"});
  alert_->show();
}

void UserInforViewController::sendUserInfoModifideNotitication() {
  NSNotificationCenter::defaultCenter().postNotificationName(kUserInfoModified);
}

// The common way out of edit mode, used after a successful save and for an unchanged form as well
// as for cancelling. The fields end up showing userInfo, which means the new values after a
// success and the old ones otherwise.
void UserInforViewController::submitCancel() {
  save_->cancel();
  bars_->showEditing(false);
  rows_->showGenderChoices(false);
  form_->closeEditingStatus();
  isEditing_ = false;
  bars_->hideQuitButton(false);
  CGRect frame = tableView_->frame();
  // Undoes any keyboard resizing by stretching the table from its own top to the bottom of the
  // view: 667 high with a top at 64 gives 603.
  frame.size.height = view()->bounds().size.height - frame.origin.y;
  tableView_->setFrame(frame);
  tableView_->reloadData();  // the rows of the other mode
  shownRows_.reloaded();
  form_->resetTextField(userInfo.get());
}

void UserInforViewController::showUserCompleteInforView() {
  status_->dismissMessageView();
  if (!completion_) {
    // The page owns the dialog and the dialog owns these callbacks, so a strong reference would
    // form a cycle and neither would be freed. The dialog is made once and reused.
    const std::weak_ptr<UserInforViewController> weak = self();
    PersonalCompletionDialog::Host host;
    host.parent = view();
    host.phoneChanged = [weak](const std::string& phone) {
      auto page = weak.lock();
      if (!page) return;
      page->rows_->fieldWithTag(kPhoneTag)->setText(phone);
      // The field alone is not enough: the next startSave sends saved_, so the new number must be
      // written there too.
      page->saved_.phone = phone;
    };
    host.submitted = [weak](const std::string& code) {
      auto page = weak.lock();
      if (!page) return;
      // The same form is sent again, now with the code. The buttons are still disabled from the
      // first attempt.
      page->nsRegCode_ = code;
      page->status_->showMessage(kSubmittingText);
      page->startSave();
    };
    host.cancelled = [weak] {
      auto page = weak.lock();
      if (!page) return;
      page->setAllButtonsEnabled(true);
      // submitCancel has not run, so the page is still in edit mode, but submitInfor closed the
      // fields and they must be opened again.
      page->form_->enableEditingStatus(page->userInfo.get());
    };
    host.unavailable = [weak] { if (auto page = weak.lock()) page->ModifyFaild(UserInforProfileCheck::kSaveFailedText); };
    host.left = [weak] {
      auto page = weak.lock();
      return !page || page->hasLeft_;
    };
    completion_ = std::make_shared<PersonalCompletionDialog>(std::move(host));
  }
  completion_->showUserCompleteInforView(saved_.phone);
}

// --- the head photo ------------------------------------------------------------------------

void UserInforViewController::createHeadPhoto() {
  const std::weak_ptr<UserInforViewController> weak = self();
  PersonalHeadPhoto::Host host;
  host.page = [weak]() -> std::shared_ptr<UIViewController> { return weak.lock(); };
  // Copied once, unlike the callbacks around it, so isSelfInfo must be final before this method
  // runs.
  host.ownPage = isSelfInfo;
  host.uid = [weak] {
    auto page = weak.lock();
    return page && page->userInfo ? page->userInfo->uuid : std::string();
  };
  host.photoAddress = [weak] {
    auto page = weak.lock();
    // Until the profile is loaded, the address given by the page's opener is used.
    return !page ? std::string() : page->userInfo ? page->userInfo->headPicUrl : page->userHeadUrl;
  };
  host.photo = rows_->sharedHeadButton();
  host.opening = [weak] {
    auto page = weak.lock();
    if (page && !page->editBtnHidden) page->form_->closeEditingStatus();
  };
  host.closed = [weak] {
    auto page = weak.lock();
    // Reopens the fields that opening closed, but only in edit mode; in plain viewing they stay
    // closed.
    if (page && page->isEditing_) page->form_->enableEditingStatus(page->userInfo.get());
  };
  host.uploaded = [weak](const std::string& address) {
    auto page = weak.lock();
    if (!page) return;
    // A new photo takes effect at once, independently of the form's save. Both the page's record
    // and the app-wide user are updated before the broadcast, so observers find the new address in
    // either.
    if (page->userInfo) page->userInfo->headPicUrl = address;
    AppState::shared().updateUserInfor([&](User_Infor& user) { user.headPicUrl = address; });
    page->sendUserInfoModifideNotitication();
  };
  headPhoto_ = std::make_shared<PersonalHeadPhoto>(std::move(host));
}

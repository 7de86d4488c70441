/*
 * Runs the personal page from opening to leaving, for the signed-in user or for another person.
 * `viewDidLoad` builds the rows, the bars, the friendship part and the status views, which report
 * back through callbacks holding the page weakly, and then `refreshUserInfo` loads the person. The
 * reply fills `userInfo`, from which the rows, the form and the footer are drawn. The row list is
 * worked out afresh from `isSelfInfo`, `isEditing_` and the friendship whenever the table asks.
 * Load replies hold the page alive, so they check `hasLeft_`, set by `goBack`, before touching the
 * screen.
 */
#include "app/userinfo/screens/UserInforViewController.h"

#include <random>

#include "app/account/data/service/UserApi.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/GroupQRCodeRequests.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/petal/data/PetalApi.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/userinfo/screens/PersonalPageBars.h"
#include "app/userinfo/screens/PersonalPageForm.h"
#include "app/userinfo/screens/PersonalPageLogout.h"
#include "app/userinfo/screens/PersonalPageOpeners.h"
#include "app/userinfo/screens/PersonalPageLook.h"
#include "app/userinfo/data/PersonalProfileLoad.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"


// --- making and opening ---------------------------------------------------------------

std::vector<std::string> UserInforViewController::rowKeys(bool isSelfInfo, bool isEditing, bool friendOrColleague) {
  // The order here is also a contract with `heightForRowAtIndexPath`, which goes by position: the
  // gap is row 3 while editing and row 6 on another person's page. Moving or adding a row means
  // changing the heights too.
  if (isSelfInfo && isEditing) {
    return {kHeadRow, kNameRow, kGenderRow, kEditGapRow, kMailRow, kPhoneRow, kUnitRow, kDescriptionRow};
  }
  if (isSelfInfo) return {kHeadRow, kMailRow, kPhoneRow, kUnitRow, kDescriptionRow};
  std::vector<std::string> keys{kHeadRow, kMailRow, kPhoneRow, kUnitRow, kDescriptionRow, kTopicsRow};
  // For a friend or colleague the list grows from six rows to eight, so the count can change once
  // the friend state arrives.
  if (friendOrColleague) {
    keys.push_back(kGapRow);
    keys.push_back(kNoteHidingRow);
  }
  return keys;
}

std::shared_ptr<UserInforViewController> UserInforViewController::fromRequest(const UserInforRequest& request) {
  auto page = std::make_shared<UserInforViewController>();
  page->isSelfInfo = request.isSelfInfo;
  page->userUUID = request.userUUID;
  page->passportID = request.passportID;
  page->userHeadUrl = request.userHeadUrl;
  page->userName = request.userName;
  page->editBtnHidden = request.editBtnHidden;
  page->quiteBtnHidden = request.quiteBtnHidden;
  page->isFromSingleChat = request.isFromSingleChat;
  // Faults are only noted here; the page is still made, and `viewDidLoad` then shows the reload
  // view instead of loading.
  page->requestFaulty_ = !request.faults.empty();
  return page;
}

UserInforViewController::~UserInforViewController() {
  // The observers' blocks hold the page weakly, so they don't keep it from getting here; the
  // tokens are what takes them out of the notification center.
  for (const auto& token : observerTokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

std::vector<std::string> UserInforViewController::currentRowKeys() const {
  return rowKeys(isSelfInfo, isEditing_, friendOrColleague());
}

bool UserInforViewController::friendOrColleague() const {
  // `friendship_` is null until `createFriendship` has run, and that counts as not a friend.
  if (friendship_ && friendship_->isAttentioned()) return true;
  // An empty `ppFidStr` never matches; without that test two people who both lack one would pass
  // for colleagues.
  return userInfo && !userInfo->ppFidStr.empty() && userInfo->ppFidStr == BaseUserConfigInfo::getppFidString();
}

// --- building ----------------------------------------------------------------------------

void UserInforViewController::viewDidLoad() {
  shownRows_ = TableRowKeys([this] { return TableRowKeys::Keys{currentRowKeys()}; });
  if (navigationController()) navigationController()->setNavigationBarHidden(true, false);
  view()->setBackgroundColor(PersonalPageLook::kPageColour);
  // The order matters: `createToolbar` puts its footer into the table, and `createFriendship`
  // takes buttons from both `bars_` and `rows_`. The row callbacks made first may name
  // `friendship_` and `form_` because they look them up only when tapped.
  createTableCells();
  createTableView();
  createToolbar();
  createFriendship();
  createHeadPhoto();
  const std::weak_ptr<UserInforViewController> weak = self();
  // Made after the table and the toolbar, so the hint box and the reload view are added above
  // them.
  status_ = std::make_unique<PersonalPageStatus>(*view(), [weak] {
    if (auto page = weak.lock()) page->refreshUserInfo();
  });
  auto& center = NSNotificationCenter::defaultCenter();
  observerTokens_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                      [weak](const NSNotification& note) {
                                                        if (auto page = weak.lock()) page->keyboardWillShow(note);
                                                      }));
  observerTokens_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                      [weak](const NSNotification&) {
                                                        if (auto page = weak.lock()) page->keyboardWillHide();
                                                      }));
  observerTokens_.push_back(center.addObserverForName(kFlowerConfigChanged, nullptr, [weak](const NSNotification&) {
    if (auto page = weak.lock()) page->shownRows_.showInPlace(*page->tableView_);
  }));
  // The rows stay out of sight until there is a person to show; both `loadUserInfoSucced` and the
  // own page's branch of `loadUserInfoFailed` bring the table back.
  tableView_->setHidden(true);
  if (requestFaulty_) {
    // A request read with faults names no person to load: the reload view alone.
    status_->showRefreshView();
    return;
  }
  refreshUserInfo();
}

void UserInforViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // `prViewTag` is the tag given to the latest petal result view in `petalBadgeTapped`, so the
  // helper is told which view belongs to this page, here on appearing and below on disappearing.
  PetalButtonHelper::showTabBarCoverViewFormWindow(prViewTag);
}

void UserInforViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  PetalButtonHelper::hiddenTabBarCoverViewFormWindow(prViewTag);
}

void UserInforViewController::createTableCells() {
  const std::weak_ptr<UserInforViewController> weak = self();
  // Turns a member function into a callback that does nothing once the page is gone. The page owns
  // `rows_`, which keeps these callbacks, so a strong pointer in them would form a cycle and the
  // page would never be freed.
  const auto on = [weak](void (UserInforViewController::*action)()) {
    return [weak, action] { if (auto page = weak.lock()) ((*page).*action)(); };
  };
  PersonalPageRows::Host host;
  host.headTapped = [weak] { if (auto page = weak.lock()) page->headPhoto_->addButtonDown(); };
  host.petalTapped = on(&UserInforViewController::petalBadgeTapped);
  host.star = [weak] { if (auto page = weak.lock()) page->friendship_->addconcern(); };
  host.unstar = [weak] { if (auto page = weak.lock()) page->friendship_->cancelconcern(); };
  host.genderChosen = [weak](bool male) { if (auto page = weak.lock()) page->form_->btnSeleted(male); };
  host.mail = [weak] { if (auto page = weak.lock()) PersonalPageOpeners::mailToMe(page->userInfo.get()); };
  host.call = [weak] { if (auto page = weak.lock()) PersonalPageOpeners::callMe(page->userInfo.get()); };
  host.text = [weak] { if (auto page = weak.lock()) PersonalPageOpeners::messageToMe(page->userInfo.get()); };
  host.topics = on(&UserInforViewController::toggleMyCreateZhuanTiView);
  // The user's own QR code, pushed with the bottom bar hidden.
  host.qrCode = [weak] {
    auto page = weak.lock();
    // Without a loaded person, a uid or a navigation controller there is nothing to encode or
    // nowhere to push, so the tap is ignored.
    if (!page || !page->userInfo || page->userInfo->uuid.empty() || !page->navigationController()) return;
    GroupQRCodeRequest request;
    request.controllerType = 1;
    request.userInfo = page->userInfo;
    auto screen = ScreenMakers::make(request);
    if (!screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    page->navigationController()->pushViewController(screen, true);
  };
  host.noteHidingSwitched = [weak](bool isOn) { if (auto page = weak.lock()) page->switchAction(isOn); };
  // The host keeps both delegates as weak pointers, so passing the page itself makes no cycle.
  host.copyDelegate = std::static_pointer_cast<QMCopyableLabelDelegate>(self());
  host.fieldDelegate = std::static_pointer_cast<UITextFieldDelegate>(self());
  // The photo can be tapped before the profile arrives only if the opener gave its address;
  // otherwise `loadUserInfoSucced` turns the taps on.
  rows_ = std::make_unique<PersonalPageRows>(std::move(host), view()->bounds().size.width, !userHeadUrl.empty());
  form_ = std::make_unique<PersonalPageForm>(*rows_);
}

void UserInforViewController::createTableView() {
  const CGRect bounds = view()->bounds();
  // The table starts one device pixel above the title bar's lower edge, which is 0.5 points at
  // scale 2. The toolbar is added later and so lies over that strip.
  const CGFloat top = AccountTitleBar::height() - 1.0 / UIScreen::mainScreen().scale();
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setShowsHorizontalScrollIndicator(false);
  tableView_->setBackgroundColor(PersonalPageLook::kPageColour);
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  view()->addSubview(tableView_);
}

void UserInforViewController::createToolbar() {
  const std::weak_ptr<UserInforViewController> weak = self();
  const auto on = [weak](void (UserInforViewController::*action)()) {
    return [weak, action] { if (auto page = weak.lock()) ((*page).*action)(); };
  };
  PersonalPageBars::Host host;
  host.back = on(&UserInforViewController::goBack);
  host.edit = on(&UserInforViewController::switchEditStatus);
  host.save = on(&UserInforViewController::submitInfor);
  host.addFriend = [weak] { if (auto page = weak.lock()) page->friendship_->addToMyFriends(); };
  host.removeFriend = [weak] { if (auto page = weak.lock()) page->friendship_->cancelUserFriend(); };
  host.quit = on(&UserInforViewController::userQuitOut);
  host.message = on(&UserInforViewController::sendmessage);
  bars_ = std::make_unique<PersonalPageBars>(std::move(host), view()->bounds().size.width, editBtnHidden,
                                             quiteBtnHidden);
  tableView_->setTableFooterView(bars_->footer());
  view()->addSubview(bars_->toolbar());
}

void UserInforViewController::resetFooterView() {
  // The second argument is true only for a known uid other than the signed-in user's. A page
  // opened without a uid gets one from the loaded profile, so this has to be called again after
  // loading.
  bars_->resetFooterView(isEditing_, !userUUID.empty() && userUUID != BaseUserConfigInfo::getUserUID());
}

void UserInforViewController::createFriendship() {
  const std::weak_ptr<UserInforViewController> weak = self();
  PersonalPageFriendship::Host host;
  host.ownPage = isSelfInfo;
  // Asked at the time of use, as the answer changes: the loaded person's uid, before that the
  // opener's, and an empty string once the page is gone.
  host.friendUid = [weak] {
    auto page = weak.lock();
    return !page ? std::string() : page->userInfo ? page->userInfo->uuid : page->userUUID;
  };
  host.addFriend = bars_->addFriendButton();
  host.isFriend = bars_->isFriendButton();
  // These are bare pointers to buttons that `rows_` owns, so `rows_` must not be replaced while
  // the friendship part is using them.
  host.star = rows_->starButton();
  host.unstar = rows_->unstarButton();
  host.hint = [weak](const std::string& text) {
    if (auto page = weak.lock()) page->status_->showAndDismissMessage(text);
  };
  host.reload = [weak] { if (auto page = weak.lock()) page->shownRows_.showInPlace(*page->tableView_); };
  host.push = [weak](const std::shared_ptr<UIViewController>& screen) {
    auto page = weak.lock();
    if (!page || !screen || !page->navigationController()) return;
    screen->setHidesBottomBarWhenPushed(true);
    page->navigationController()->pushViewController(screen, true);
  };
  host.askToDelete = [weak] { if (auto page = weak.lock()) page->deleteTip(); };
  // A page that no longer exists counts as left, so a late reply is treated the same in both
  // cases.
  host.left = [weak] {
    auto page = weak.lock();
    return !page || page->hasLeft_;
  };
  friendship_ = std::make_shared<PersonalPageFriendship>(std::move(host));
}

// --- loading -------------------------------------------------------------------------------

void UserInforViewController::refreshUserInfo() {
  status_->hideRefreshView();
  status_->showMessage(kLoadingText);
  // The network activity indicator is on while the profile loads.
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  auto page = self();  // held until the replies have been handled
  // The person first, then whether they are a friend and starred.
  PersonalProfileLoad::load(
      userUUID, passportID, BaseUserConfigInfo::getUserUID(),
      [page](const PersonalProfileLoad::Person& person) {
        // Switched off before the `hasLeft_` check; after it, leaving during a load would keep the
        // indicator on.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (page->hasLeft_) return;
        if (!person.info) return page->loadUserInfoFailed(person.failure);
        // Only gaps are filled: ids given by the opener stay, and a missing one is taken from the
        // profile because the petal request and the footer need it.
        if (page->userUUID.empty()) page->userUUID = person.info->uuid;
        if (page->passportID.empty()) page->passportID = person.info->passportId;
        page->userInfo = person.info;
        page->loadUserInfoSucced();
      },
      [page](bool isFriend, bool isStarred) {
        if (!page->hasLeft_) page->friendship_->friendStateArrived(isFriend, isStarred);
      });
}

void UserInforViewController::loadUserInfoSucced() {
  status_->hideRefreshView();
  // Ends the loading text, which `showMessage` holds up until it is dismissed.
  status_->dismissMessageViewAfterDelay(0.3);
  rows_->headButton()->setUserInteractionEnabled(true);
  // The footer and the fields are set from the new person while the table is still hidden on a
  // first load, so it doesn't appear with old contents.
  resetFooterView();
  form_->resetTextField(userInfo.get());
  tableView_->setHidden(false);
  shownRows_.showInPlace(*tableView_);
  // Another person's petals need a request of their own and arrive later; the own page takes its
  // star values from `UserInfoMationTool` at once.
  if (!isSelfInfo) {
    get_user_petal_info();
  } else {
    PetalStarValues values;
    UserInfoMationTool::shareInfoMationTool().setDataToPetalStarView(values);
    rows_->psView()->setValues(values);
  }
}

void UserInforViewController::loadUserInfoFailed(const std::string& text) {
  // The own page never ends on the reload view: it falls back on the app's record of the user and
  // drops the failure text.
  if (isSelfInfo) {
    status_->dismissMessageView();
    // A person loaded earlier is kept. Otherwise the record is copied, so the page works on an
    // object of its own and not on the one `AppState` holds.
    if (!userInfo) userInfo = std::make_shared<User_Infor>(*AppState::shared().userInfor());
    resetFooterView();
    form_->resetTextField(userInfo.get());
    tableView_->setHidden(false);
    shownRows_.showInPlace(*tableView_);
    return;
  }
  // The reload view is shown second and so lies above the hint, taking the tap that loads again.
  status_->showAndDismissMessage(text);
  status_->showRefreshView();
}

void UserInforViewController::get_user_petal_info() {
  // Held strongly until the reply, so the page may already have been left when it comes; hence the
  // `hasLeft_` check.
  auto page = self();
  PersonalProfileLoad::petal(BaseUserConfigInfo::getUserUID(), userUUID, passportID, userName,
                             [page](std::shared_ptr<PetalInfo> match) {
                               if (page->hasLeft_) return;
                               page->petalInfo = match;
                               page->rows_->showPetals(*match);
                               page->shownRows_.showInPlace(*page->tableView_);
                             });
}

void UserInforViewController::petalBadgeTapped() {
  std::shared_ptr<PetalInfo> record;
  const bool own = userUUID == BaseUserConfigInfo::getUserUID();
  if (own) {
    if (auto stored = UserInfoMationTool::shareInfoMationTool().personMation()) {
      // Copied before the name and uid are written in, which leaves the stored record unchanged.
      // The other person's record below is copied for the same reason.
      record = std::make_shared<PetalInfo>(*stored);
      record->userName = BaseUserConfigInfo::getUserRealName();
      record->uid = BaseUserConfigInfo::getUserUID();
    }
  } else if (petalInfo) {
    record = std::make_shared<PetalInfo>(*petalInfo);
    record->userName = userInfo ? userInfo->realName : std::string();
  }
  // A missing record is treated like one without petals, so a tap before the petal reply has come
  // also ends in the hint.
  if (!record || record->hasPersonPetalZero()) {
    status_->showAndDismissMessage(own ? kOwnZeroPetalsText : kLazyPersonText);
    return;
  }
  auto view = PetalButtonHelper::showPetalResultView(record, getUserInfoDictionary(), self());
  std::random_device random;
  // Gives a tag from 100000 to 1099998: a draw of 999999 leaves remainder 0 and becomes 100000. It
  // is kept in `prViewTag` so that appearing and disappearing can name this view.
  prViewTag = static_cast<int32_t>(random() % 999999) + 100000;
  if (view) view->setTag(prViewTag);
}

Json UserInforViewController::getUserInfoDictionary() const {
  // Without a person or a uid the result is an empty object, not one with blank fields.
  if (!userInfo || userInfo->uuid.empty()) return Json::object();
  Json info{{"uid", userInfo->uuid}, {"name", userInfo->realName}, {"sex", userInfo->sexCode}};
  // `right` and `isFriend` are present only for another person, so a reader must not expect them
  // for the signed-in user.
  if (userInfo->uuid != BaseUserConfigInfo::getUserUID()) {
    // The type is tested first because `get<int64_t>` throws on a value such as a string; anything
    // that isn't a number becomes 0.
    info["right"] = userInfo->rights.is_number() ? userInfo->rights.get<int64_t>() : 0;
    info["isFriend"] = friendship_ && friendship_->isAttentioned();
  }
  return info;
}

// --- the rows --------------------------------------------------------------------------------

int64_t UserInforViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // Counted from the same list that `cellForRowAtIndexPath` reads, so the two agree as long as the
  // page's state doesn't change in between.
  return static_cast<int64_t>(currentRowKeys().size());
}

std::optional<CGFloat> UserInforViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Heights follow the positions in `rowKeys`: the head row is 80, the gap is 10 (row 3 while
  // editing, row 6 on another person's page) and the rest are 50.
  if (path.row == 0) return 80;
  if (isEditing_ && path.row == 3) return 10;
  if (!isSelfInfo && path.row == 6) return 10;
  return 50;
}

std::shared_ptr<UITableViewCell> UserInforViewController::cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto keys = currentRowKeys();
  // The list may have shrunk since the table last counted: if it drops from eight rows to six, a
  // request for row 7 gets the gap row instead of reading past the end. The sign is tested before
  // the cast, which would turn -1 into a huge index.
  const std::string key = path.row >= 0 && static_cast<size_t>(path.row) < keys.size()
                              ? keys[static_cast<size_t>(path.row)]
                              : std::string(kGapRow);
  PersonalPageRows::Shown shown;
  // Null until a person is there; the rows then draw from `headUrl` and `userName`.
  shown.person = userInfo.get();
  shown.editing = isEditing_;
  shown.headUrl = userHeadUrl;
  shown.userName = userName;
  shown.editBtnHidden = editBtnHidden;
  shown.ownPage = isSelfInfo;
  return rows_->row(key, shown);
}

void UserInforViewController::willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath& path) {
  // Waits for the last row, which is row 7 of the eight shown while editing, before the form picks
  // the field to focus.
  if (isEditing_ && path.row + 1 == static_cast<int64_t>(currentRowKeys().size())) {
    form_->setFistResponder(userInfo.get());
  }
}

// --- logout ----------------------------------------------------------------------------------

void UserInforViewController::userQuitOut() {
  alert_ = UIAlertView::create("", kLogoutQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消",
                               {"退出"});
  // The page is the alert's delegate, and the tag marks this alert as the logout question when the
  // answer comes back.
  alert_->setTag(kLogoutAlertTag);
  alert_->show();
}

void UserInforViewController::userLogout() {
  // The page swaps its person for a copy of the record that the logout returns, and only then
  // leaves.
  userInfo = std::make_shared<User_Infor>(*PersonalPageLogout::run());
  PersonalPageLogout::step("goBack");
  goBack();
}

// --- leaving -----------------------------------------------------------------------------------

void UserInforViewController::goBack() {
  // While editing, back only cancels the edit: the page stays, and `hasLeft_` remains false so
  // replies are still handled.
  if (isEditing_) {
    submitCancel();
    return;
  }
  save_->drop();  // a running save reports nothing
  // Relies on the field tags running from 1 to 6 without a gap; a tag with no field gives null and
  // is skipped. Giving up focus puts the keyboard away before the page goes.
  for (long tag = kNickTag; tag <= kDescriptionTag; ++tag) {
    if (UITextField* field = rows_->fieldWithTag(tag)) field->resignFirstResponder();
  }
  // Set before the pop. Pending load replies keep the page alive, so this flag, not the page's
  // destruction, is what makes them stop.
  hasLeft_ = true;
  if (navigationController()) navigationController()->popViewControllerAnimated(true);
}

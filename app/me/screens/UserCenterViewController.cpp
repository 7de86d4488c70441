/*
 * Turns the action codes sent by the me page view into screens, requests and hints, and hosts the
 * overlay boxes that report on them. A tap arrives in userCenterAction, which either pushes a
 * screen at once or first runs login and network gates that may stop it. Slower work follows one
 * path: a box is shown, the lookup runs on a background queue, and a reply on the main queue
 * closes the box and decides what to show next. Borrowing, scan and study actions that need a
 * login are noted in a pending record, and resumeAction runs them later. Boxes and page view are
 * built in viewDidLoad, so the gates and hints may only be used after it.
 */
#include "app/me/screens/UserCenterViewController.h"

#include <random>

#include "app/forwarding/data/records/ShareBindingRequest.h"
#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/me/screens/AboutVersionController.h"
#include "app/me/data/AppVersionCheck.h"
#include "app/me/screens/BorrowInforViewController.h"
#include "app/me/screens/ChangeInvitationCodeViewController.h"
#include "app/me/data/NextActionResume.h"
#include "app/me/screens/MeScreenExit.h"
#include "app/me/screens/QMMessageCenterViewController.h"
#include "app/me/screens/SetupViewController.h"
#include "app/me/screens/StudyHistoryWebViewController.h"
#include "app/me/data/UserCenterLookups.h"
#include "app/me/screens/UserFeedbackViewController.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/RemoteImageManager.h"
#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/news/data/records/NewsListRequest.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"

UserCenterViewController::UserCenterViewController() {
  // The record and the observers live exactly as long as the screen, which removes
  // the observers when it goes, so they may hold it plainly.
  nextActionInfo_ = NextActionResume::create(NextActionResume::Owner{
      [](const NextActionInfo&) { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; },
      [this](const NextActionInfo& info) { resumeAction(info.nextActionType()); }});
  // The update check can finish before viewDidLoad has built the page view, hence the null test
  // inside the callback.
  tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
      AppVersionCheck::kUserCheckUpdateFinished, nullptr, [this](const NSNotification&) {
        if (userCenterView_) userCenterView_->userCheckUpdateFinish();
      }));
}

// The observer callbacks hold a plain pointer to this screen, so leaving one registered would let
// a later broadcast reach a destroyed object. The hint timer and an alert still on display can
// also outlast the screen, so the one is cancelled and the other loses its delegate.
UserCenterViewController::~UserCenterViewController() {
  for (const auto& token : tokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
  hintDismissal_.cancel();
  if (alert_) alert_->setDelegate({});
}

// Gives an owning pointer to this screen. Code that waits for a timer or a background reply
// narrows it to a weak pointer, so that pending work does not keep a closed screen alive.
std::shared_ptr<UserCenterViewController> UserCenterViewController::self() {
  return std::static_pointer_cast<UserCenterViewController>(sharedController());
}

int32_t UserCenterViewController::pendingActionType() const { return nextActionInfo_->info().nextActionType(); }

void UserCenterViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  userCenterView_ = UserCenterView::create(bounds);
  userCenterView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  userCenterView_->setDelegate(std::static_pointer_cast<UserCenterViewDelegate>(self()));
  root.addSubview(userCenterView_);

  // Both boxes are added after the page view, so they are drawn over it, and they stay in the tree
  // at alpha 0 between uses. The hint box is centred with its lower edge 75 points above the
  // bottom: on a page 320 wide its x is (320 - 200) / 2 = 60.
  hintBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
  hintBox_->setIsMultLineDisplay(true);
  hintBox_->setAlpha(0);
  root.addSubview(hintBox_);

  // Clearing has its own centred box because its progress must survive hints: showMessage and
  // closeMessage touch only hintBox_.
  clearBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 110) / 2, (bounds.size.height - 88) / 2, 110, 88));
  clearBox_->setShowIndicator(true);
  clearBox_->setAlpha(0);
  root.addSubview(clearBox_);
}

void UserCenterViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  // The root pushes the page with the tab bar showing: the table's end stays above it.
  UITabBarController* tabs = tabBarController();
  // With a 49-point tab bar on show the inset is 49. It is 0 without a tab bar controller or bar,
  // and also when this screen was pushed with the bar hidden, since nothing then covers the table.
  const CGFloat covered = tabs && tabs->tabBar() && !hidesBottomBarWhenPushed() ? tabs->tabBar()->frame().size.height : 0;
  userCenterView_->tableView().setContentInset(UIEdgeInsets{0, 0, covered, 0});
  userCenterView_->tableView().setScrollIndicatorInsets(UIEdgeInsets{0, 0, covered, 0});
  // These refreshes run on every appearance, not just the first, because login state, counters and
  // cache size may have changed on a screen that was pushed over this one.
  userCenterView_->refreshUserViewIfNeeded();
  userCenterView_->refreshFuntionCellIndicator();
  userCenterView_->refreshFuntionCount();
  // While the stored result is -1, each appearance posts this broadcast again. The version row is
  // not touched here; it changes when the observer set up in the constructor hears that a check
  // has finished.
  if (BaseAppConfigInfo::getCheckUpdateResult() == -1)
    NSNotificationCenter::defaultCenter().postNotificationName(kForceCheckUpdate);
  // A tag of 0 means that no petal popup has been opened from this screen. Otherwise the cover
  // that viewWillDisappear hid is brought back under the same tag.
  if (prViewTag_ != 0) PetalButtonHelper::showTabBarCoverViewFormWindow(prViewTag_);
}

void UserCenterViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  if (prViewTag_ != 0) PetalButtonHelper::hiddenTabBarCoverViewFormWindow(prViewTag_);
}

void UserCenterViewController::dissmissUserCenterView() {
  MeScreenExit::leave(*this);
}

// --- gates ---

void UserCenterViewController::showLoginComponent() {
  AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent);
}

// Gate for actions that are simply dropped when nobody is logged in: nothing is recorded, so the
// user has to tap again after logging in. A login already in progress is tested first, so that the
// login screen is not opened a second time on top of it.
bool UserCenterViewController::passesLoginGate() {
  if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) {
    showAndDismissMessage(kLoggingInText);
    return false;
  }
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    showLoginComponent();
    return false;
  }
  return true;
}

bool UserCenterViewController::passesNetworkGate() {
  if (BaseAppConfigInfo::isNetWorkReachable()) return true;
  showAndDismissMessage(kNetworkText);
  return false;
}

// Gate for the actions that can be resumed. Unlike passesLoginGate it stores the action type, and
// it does so before asking, so that a refusal in the alert has a record to clear. If a login is
// already running there is only a hint, and the record stays in place.
bool UserCenterViewController::passesPendingLoginGate(int32_t actionType) {
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) return true;
  nextActionInfo_->recordType(actionType);
  checkIfNeedLogin();
  return false;
}

void UserCenterViewController::checkIfNeedLogin() {
  if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) return showAndDismissMessage(kLoggingInWaitText);
  showNeedLoginAlert();
}

void UserCenterViewController::showNeedLoginAlert() {
  // An alert being replaced may still be on screen; without its delegate, a late tap on it can no
  // longer start a login or clear the record made for the new one.
  if (alert_) alert_->setDelegate({});
  alert_ = UIAlertView::create("", kNeedLoginText, std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消",
                               {"确定"});
  alert_->setTag(kNeedLoginAlertTag);
  alert_->show();
}

void UserCenterViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.tag() != kNeedLoginAlertTag) return;
  // Index 0 is "取消" and index 1 is "确定". Cancelling must forget the recorded action, or a later
  // login for some other purpose could open a screen the user had given up.
  if (buttonIndex == 1) showLoginComponent();
  else nextActionInfo_->clearNextAction();
}

// The resumed methods go through their gates again. If the network has gone in the meantime, the
// user gets the network hint instead of the screen.
void UserCenterViewController::resumeAction(int32_t type) {
  switch (type) {
    case kBorrowInfoAction: return showBorrowInfo();
    case kScanHistoryAction: return showScanHistory();
    case kStudyHistoryAction: return showStudyHistory();
    default: return;
  }
}

// --- actions ---

void UserCenterViewController::push(std::shared_ptr<UIViewController> screen, bool hideTabBar) {
  auto* nav = navigationController();
  if (!nav || !screen) return;
  // The navigation controller reads this flag while pushing, so it has to be set before the push.
  screen->setHidesBottomBarWhenPushed(hideTabBar);
  nav->pushViewController(std::move(screen), true);
}

namespace {

// The friends list of `viewType` (1 the friends, 2 the fans), not as a picker.
FriendsRequest userCenterFriends(int64_t viewType, bool followed) {
  FriendsRequest request;
  request.isSelectMode = false;
  request.viewType = viewType;
  request.isFriendFollow = followed;
  return request;
}

}  // namespace

void UserCenterViewController::logEvent(const char* name, const char* detail) {
  VAVirOdezEd().logEventWithAppid("", name, detail);
}

void UserCenterViewController::userCenterAction(int32_t code) {
  using V = UserCenterView;
  // Read afresh on every tap, so that a screen opened after a change of account gets the current
  // user and not one remembered from an earlier visit.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string realName = BaseUserConfigInfo::getUserRealName();
  switch (code) {
    case V::kHeaderPanel:
      if (!passesLoginGate()) return;
    {
      // The braces confine the local request: C++ does not let a later case label jump past the
      // initialisation of a variable that is still in scope.
      UserInforRequest own;
      own.userUUID = uid;
      own.userHeadUrl = BaseUserConfigInfo::getUserHeadPicUrl();
      own.userName = realName;
      return push(ScreenMakers::make(own));
    }
    case V::kFavourites:
      return push(ScreenMakers::make(NewsListRequest{nullptr, "", NewsListRequest::kFavoritesStyle, 1}));
    case V::kMessageCentre:
      return push(std::make_shared<QMMessageCenterViewController>());
    case 6:
      if (!passesLoginGate()) return;
    {
      // The online service group, as a joined group of that name.
      auto group = std::make_shared<GroupInfo>();
      group->groupId = "199315";
      group->groupName = "在线客服";
      group->hasJoin = true;
      return push(ScreenMakers::make(EnterSectionRequest::ofGroup(group)));
    }
    case 8:
      logEvent("openbindaccount", "打开绑定账户");
      return push(ScreenMakers::make(ShareBindingRequest{}));
    case V::kVersion:
      return push(std::make_shared<AboutVersionController>());
    case V::kInvitationCode:
      if (!passesLoginGate()) return;
      return push(std::make_shared<ChangeInvitationCodeViewController>());
    case V::kClearCache:
      return clearAppDataCache();
    case 12:
      if (!passesLoginGate()) return;
      return push(ScreenMakers::make(userCenterFriends(1, false)));
    case 13:
    // Two codes lead to the same list, 13 and the row id 53. Code 12 opens the same kind of list
    // but with the follow flag off.
    case V::kFriends:
      if (!passesLoginGate()) return;
      return push(ScreenMakers::make(userCenterFriends(1, true)));
    case 14:
      if (!passesLoginGate()) return;
    {
      MyTopicListRequest topics;
      topics.uuId = uid;
      topics.title = "我的话题";
      topics.userHeadUrl = BaseUserConfigInfo::getUserHeadPicUrl();
      topics.userName = realName;
      return push(ScreenMakers::make(topics));
    }
    case 15:
      if (!passesLoginGate()) return;
      return push(ScreenMakers::make(ReplyMineListRequest::feed(uid, 0, "回复我的")));
    case 16:
      if (!passesLoginGate()) return;
      return push(ScreenMakers::make(MyContactsRequest{}));
    case V::kPrivacy:
      if (!passesLoginGate()) return;
      return push(ScreenMakers::make(UserPrivacyRequest{}));
    case 20:
      if (!passesLoginGate()) return;
      return push(ScreenMakers::make(GroupActivityRequest{}));
    case V::kPassword:
      // No gate stands here because the method runs its own; the borrowing, scan and study cases
      // below work the same way.
      return showUserPswdSetupView();
    case 22:
      if (!passesLoginGate()) return;
      return push(ScreenMakers::make(ReplyMineListRequest::feed(uid, 3, "我的回复")));
    case V::kOwnTopics:
      // The explicit false keeps the tab bar visible on the pushed screen.
      return push(ScreenMakers::make(UserCreatedSpecialTopicRequest{realName, uid}), false);
    case V::kVisits:
      return push(ScreenMakers::make(PersonalActivityRequest{uid, BaseUserConfigInfo::getUserSexCode(), "", {}}));
    case V::kNotes:
      return push(ScreenMakers::make(ShareNoteListRequest::person(uid, realName, BaseUserConfigInfo::getUserName())));
    case V::kSubscriptions:
      return push(ScreenMakers::make(UserSubscribedResRequest{realName, uid}));
    case V::kReading: {
      WebAppPageRequest page;
      page.toolbarType = 1;
      page.title = " ";
      page.link = ServiceHosts::userHost() + "/friend/readrank/rankList";
      return push(ScreenMakers::make(page));
    }
    case V::kQrCode: {
      WebAppPageRequest page;
      page.toolbarType = 1;
      page.title = ConfigUtil::appDownloadUrl();
      page.link = ConfigUtil::appDownloadUrl();
      return push(ScreenMakers::make(page));
    }
    case V::kCodeInstructions:
      return push(ScreenMakers::make(QRCodeInstructionRequest{}));
    case V::kBorrowInfo:
      return showBorrowInfo();
    case V::kScanHistory:
      return showScanHistory();
    case V::kStudyHistory:
      return showStudyHistory();
    case V::kFeedback:
      return showFeedbackComponent();
    case V::kSettings:
      return showSetupView();
    default:
      return;  // "自建专题订阅量", "个人二维码" and anything unknown
  }
}

void UserCenterViewController::showScanHistory() {
  // The network is tested first, and the short circuit matters: when offline, no login is asked
  // for and no pending action is recorded. The event is logged only once both gates have let the
  // action through.
  if (!passesNetworkGate() || !passesPendingLoginGate(kScanHistoryAction)) return;
  logEvent("openscanhistory", "打开扫描历史");
  push(ScreenMakers::make(ScanHistoryRequest{}));
}

void UserCenterViewController::showStudyHistory() {
  if (!passesNetworkGate() || !passesPendingLoginGate(kStudyHistoryAction)) return;
  logEvent("openlearningPortfolios", "打开学习历程");
  auto record = std::make_shared<StudyHistoryWebViewController>();
  record->setRemoteUrl("http://" + OpacUserConfigInfo::getWebDomain() +
                       "/other/process?productId=" + BaseAppConfigInfo::getProductIDString());
  push(record);
}

void UserCenterViewController::showFeedbackComponent() { push(std::make_shared<UserFeedbackViewController>()); }

void UserCenterViewController::showSetupView() { push(std::make_shared<SetupViewController>()); }

void UserCenterViewController::showMyFansView() {
  if (!passesLoginGate()) return;
  push(ScreenMakers::make(userCenterFriends(2, false)));
}

// --- borrowing information ---

void UserCenterViewController::showBorrowInfo() {
  if (!passesNetworkGate() || !passesPendingLoginGate(kBorrowInfoAction)) return;
  logEvent("openborrowinfo", "打开借阅信息");
  // This hint has no timer. It stays up until borrowInfoEnded closes it, so that method must close
  // it on every outcome.
  showMessage(kLoadingText);
  // Read here on the main thread and captured by value, so the background work uses neither the
  // screen nor its members.
  const std::string domain = OpacUserConfigInfo::getWebDomain();
  std::weak_ptr<UserCenterViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [domain] { return UserCenterLookups::borrowLinks(domain); },
      [weak](Json links) {
        if (auto page = weak.lock()) page->borrowInfoEnded(links);
      });
}

void UserCenterViewController::borrowInfoEnded(const Json& links) {
  closeMessage();
  // Anything but a non-empty array counts as no content, so a result of an unexpected shape ends
  // in the alert and is never indexed.
  if (!links.is_array() || links.empty()) return showAlert(kEmptyContentText);
  // A single link is opened directly, since a list would offer no choice; with two or more, the
  // user picks from the list.
  if (links.size() == 1) {
    const Json& link = links[0];
    return push(ScreenMakers::make(VCMyWebBrowserRequest::forLink(DictionaryValues::text(link, "opaclendurl"),
                                                                  DictionaryValues::text(link, "showName"), 2)));
  }
  auto list = std::make_shared<BorrowInforViewController>();
  list->setUrls(links);
  push(list);
}

// --- the account-name check before the password screen ---

void UserCenterViewController::showUserPswdSetupView() {
  // Login comes before network here, the reverse of the borrowing action, and nothing is recorded
  // for later: after a login the row must be tapped again.
  if (!passesLoginGate() || !passesNetworkGate()) return;
  showMessage(kLoadingText);
  const std::string name = BaseUserConfigInfo::getUserName();
  std::weak_ptr<UserCenterViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak, [name] { return UserCenterLookups::checkName(name); },
      [weak](UserCenterLookups::NameCheck check) {
        if (auto page = weak.lock()) page->nameCheckEnded(check);
      });
}

void UserCenterViewController::nameCheckEnded(const UserCenterLookups::NameCheck& check) {
  closeMessage();
  using Kind = UserCenterLookups::NameCheck::Kind;
  if (check.kind == Kind::PasswordScreen) return push(ScreenMakers::make(UserPswdRequest{check.pswdType}));
  // Only ServiceText carries a message of its own. Every other kind that does not lead to the
  // password screen is reported as a network problem.
  showAlert(check.kind == Kind::ServiceText ? check.text : kNetworkText);
}

// --- cache clearing ---

void UserCenterViewController::clearAppDataCache() {
  // The flag is raised before the 0.3 second wait and lowered only in the final reply, so repeated
  // taps during the wait or the deletion start nothing. The counter below therefore counts
  // accepted clearings, not taps.
  if (isClearCache_) return;
  isClearCache_ = true;
  ++clearingsStarted_;
  clearBox_->setShowIndicator(true);
  clearBox_->updateMessage(kClearingText);
  clearBox_->setAlpha(1);
  std::weak_ptr<UserCenterViewController> weak = self();
  // The wait returns control to the main loop, which can draw the box before the work starts. If
  // the screen goes away within it, nothing is deleted; once the background work has begun it runs
  // to its end, and only the reply is skipped.
  RunLoop::main().performAfter(0.3, [weak] {
    if (!weak.lock()) return;
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::Default),
        [] {
          RemoteImageManager::clearImageCache();
          BookFileManager().removeOnlineBookReadCacheSize();
        },
        [weak] {
          auto page = weak.lock();
          if (!page) return;
          page->clearBox_->showMessageBelowIndicatorDone(true);
          page->clearBox_->updateMessage(kClearedText);
          page->clearBox_->dismissAfterDelay(1.0);
          // This has to follow the deletion, because it discards the known size and has the caches
          // measured again; done earlier, it could bring back the old figure.
          page->userCenterView_->refreshFuntionCellIndicator();
          page->isClearCache_ = false;
        });
  });
}

// --- the petal badge ---

void UserCenterViewController::userCenterPetalTapEventWithPetalInfo(std::shared_ptr<PetalInfo> info) {
  // A missing record and one whose petals are all zero are treated alike: the user sees a hint and
  // no popup opens.
  if (!info || info->hasPersonPetalZero()) return showAndDismissMessage(kNoPetalsText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string realName = BaseUserConfigInfo::getUserRealName();
  // The record is shared with the caller, so the name and id written here are visible to whoever
  // else holds it.
  info->userName = realName;
  info->uid = uid;
  const Json user{{"uid", uid}, {"name", realName}, {"sex", BaseUserConfigInfo::getUserSexCode()}};
  auto popup = PetalButtonHelper::showPetalResultView(info, user, std::weak_ptr<UIViewController>(self()));
  static std::mt19937 draws{std::random_device{}()};
  // The unsigned cast keeps the remainder from being negative, so the tag lies between 100000 and
  // 1099998. It can never be 0, the value that the appear and disappear methods take for no popup.
  // The generator is static, so it is seeded once and successive popups draw from one sequence.
  prViewTag_ = static_cast<int32_t>(100000 + static_cast<uint32_t>(draws()) % 999999u);
  if (popup) popup->setTag(prViewTag_);
}

// --- the hint box ---

void UserCenterViewController::showMessage(const std::string& text) {
  // Stops the timer of an earlier hint, which would otherwise close this one too soon. A loading
  // text in particular must outlast any hint shown just before it.
  hintDismissal_.cancel();
  const UIFontPtr font = getDefaultFontWithSize(14);
  const CGFloat textHeight = sizeWithFont(text, font, CGSizeMake(182, 10000)).height;
  const CGFloat line = font->lineHeight();
  // The box holds up to three lines at its normal height of 60 and grows beyond that. With a line
  // height of 17, three lines measure 51 and give 60, while five measure 85 and give 85 - 34 + 60
  // = 111.
  const CGFloat height = textHeight > 3 * line ? textHeight - 2 * line + 60 : 60;
  const CGRect bounds = view()->bounds();
  // The height is subtracted from the y position, so a taller box grows upwards and its lower edge
  // stays 75 points above the bottom.
  hintBox_->setFrame(CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - height, 200, height));
  hintBox_->updateMessage(text);
  hintBox_->setAlpha(1);
  view()->bringSubviewToFront(hintBox_.get());
}

void UserCenterViewController::showAndDismissMessage(const std::string& text) {
  showMessage(text);
  std::weak_ptr<UserCenterViewController> weak = self();
  // The timer is stored after showMessage has cancelled the previous one, so each hint gets its
  // full two seconds. With hints at 0 and 1.5 seconds, the second closes at 3.5, not at 2.
  hintDismissal_ = RunLoop::main().performAfter(2.0, [weak] {
    if (auto page = weak.lock()) page->closeMessage();
  });
}

void UserCenterViewController::closeMessage() {
  hintDismissal_.cancel();
  hintBox_->setAlpha(0);
}

void UserCenterViewController::showAlert(const std::string& text) {
  if (alert_) alert_->setDelegate({});
  // This alert has no delegate because its only button just closes it; clickedButtonAtIndex is
  // never called for it.
  alert_ = UIAlertView::create("", text, {}, "确定");
  alert_->show();
}

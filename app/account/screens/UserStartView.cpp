/*
 * Builds the first-start view and leads the user from it to the login screen or the tabs. Views
 * come from create(), since build() needs shared ownership to set up its callbacks. Once in a
 * window, the view either starts a timer that ends in leaving or slides its button panel up; a
 * failed automatic login raises the panel too. Verification sends its requests from a background
 * queue and comes back to verifyEnded on the main thread, which sets the next state of the
 * controls and keeps three NSUserDefaults flags in step. The actual change of screen is left to
 * the delegate.
 */
#include "app/account/screens/UserStartView.h"

#include "app/account/data/AccountNotifications.h"
#include "app/account/data/AccountStore.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/Device.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"

namespace user_start_detail {
const UIColor kButtonBlue = UIColor::colorWithRGB255(0, 153, 255);
const UIColor kGrey153 = UIColor::colorWithRGB255(153, 153, 153);
}  // namespace user_start_detail

using namespace user_start_detail;

// What the verification thread hands to the main thread.
struct UserStartView::VerifyOutcome {
  // loggedIn can be true only when verified is, because the login is tried after a successful
  // verification; verified without loggedIn is a case of its own in verifyEnded.
  bool verified = false;
  bool loggedIn = false;
  // Stays 0 unless the verification reply is parsed, so a request without a reply ends in the
  // general failure branch and not in the one for -1.
  int64_t resultCode = 0;
  std::shared_ptr<User_Infor> user;
  std::shared_ptr<facility_Infor> unit;
};

// Building waits until make_shared has returned: build() calls self(), which needs an owning
// shared_ptr, and none exists while the constructor runs.
std::shared_ptr<UserStartView> UserStartView::create(CGRect frame, int32_t kind) {
  auto view = std::make_shared<UserStartView>(frame, kind);
  view->build();
  return view;
}

// Any kind other than kVerifyKind becomes kLoginKind, for example 7 becomes 0, so later code needs
// to test for kVerifyKind only.
UserStartView::UserStartView(CGRect frame, int32_t kind)
    : UIView(frame), kind_(kind == kVerifyKind ? kVerifyKind : kLoginKind) {}

// The callbacks hold the view weakly, so the timer and the observer do not keep it alive; they are
// ended here so that they do not outlive it.
UserStartView::~UserStartView() {
  if (controlTimer_) controlTimer_->invalidate();
  NSNotificationCenter::defaultCenter().removeObserver(autoLoginToken_);
}

std::shared_ptr<UserStartView> UserStartView::self() { return std::static_pointer_cast<UserStartView>(sharedView()); }

// The guard keeps a second call from adding the subviews and the observer twice. createVerifyView
// must run before createBtnPanel, which places verifyingView_ in the panel.
void UserStartView::build() {
  if (built_) return;
  built_ = true;
  setBackgroundColor(UIColor::whiteColor());
  createImageView();
  createVerifyView();
  createBtnPanel();
  addSwipeGesture();
  addObserverForStartView();
}

// The first device test that holds picks the picture, so the order of the tests matters for a
// device that meets more than one.
void UserStartView::createImageView() {
  const char* name = Device::isIphone6plus()     ? "LaunchImage-800-Portrait-736h"
                     : Device::isIphone6()        ? "LaunchImage-800-667h"
                     : Device::isIphone5OrLater() ? "LaunchImage-700-568h"
                                                  : "LaunchImage-700";
  auto image = UIImage::imageNamed(name);
  if (!image) image = UIImage::imageNamed("LaunchImage");
  launchImage_ = std::make_shared<UIImageView>(image);
  launchImage_->setFrame(bounds());
  launchImage_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  launchImage_->setBackgroundColor(UIColor::whiteColor());
  launchImage_->setContentMode(UIViewContentModeScaleAspectFill);
  addSubview(launchImage_);
}

void UserStartView::createVerifyView() {
  verifyingView_ = std::make_shared<UIView>(CGRectMake(0, 0, 180, 45));
  verifyingView_->setBackgroundColor(kButtonBlue);
  verifyingView_->layer().setCornerRadius(4);
  verifyingView_->setHidden(true);
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 180, 45));
  label->setText("立即验证");
  label->setTextColor(UIColor::whiteColor());
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(getDefaultFontWithSize(16));
  verifyingView_->addSubview(label);
  spinner_ = std::make_shared<DOVezuruZevoduvIred>(CGRectMake(145, 12.5, 20, 20));
  spinner_->setLineColor(UIColor::colorWithRGB255(116, 119, 121));
  verifyingView_->addSubview(spinner_);
}

// Lays out the panel for either kind. The verify kind has a caption on top, so everything below
// moves down by 24 and the height grows from 110 to 134.
void UserStartView::createBtnPanel() {
  const bool verify = kind_ == kVerifyKind;
  const CGFloat width = bounds().size.width;
  const CGFloat height = verify ? 134 : 110;
  const CGFloat shift = verify ? 24 : 0;
  // The panel starts with its top at the view's bottom edge, just out of sight, until
  // showLoginPanel raises it.
  panel_ = std::make_shared<UIView>(CGRectMake(0, bounds().size.height, width, height));
  panel_->setBackgroundColor(UIColor::clearColor());
  panel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(panel_);
  if (verify) {
    auto caption = std::make_shared<UILabel>(CGRectMake(0, 0, width, 15));
    caption->setText("请验证您的邮箱或手机，体验更多功能");
    caption->setFont(getDefaultFontWithSize(12));
    caption->setTextColor(kGrey153);
    caption->setTextAlignment(NSTextAlignmentCenter);
    panel_->addSubview(caption);
  }
  // The box begins where the main button ends. For the verify kind that is y = 45 + 24 = 69 with a
  // height of 134 - 69 = 65; for the login kind y is 45 and the height again 65.
  auto box = std::make_shared<UIView>(CGRectMake((width - 180) / 2, 45 + shift, 180, height - 45 - shift));
  box->setBackgroundColor(UIColor::colorWithRGB255(238, 242, 245));
  panel_->addSubview(box);

  mainButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  mainButton_->setFrame(CGRectMake((width - 180) / 2, shift, 180, 45));
  mainButton_->setBackgroundColor(kButtonBlue);
  mainButton_->setTitle(verify ? "立即验证" : "立即登录", UIControlStateNormal);
  mainButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  mainButton_->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  mainButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  mainButton_->layer().setCornerRadius(4);
  if (verify) {
    mainButton_->addTarget(self(), &UserStartView::toVerifyThirdAccount, UIControlEventTouchUpInside);
  } else {
    mainButton_->addTarget(self(), &UserStartView::showLoginComponent, UIControlEventTouchUpInside);
  }
  panel_->addSubview(mainButton_);
  // The same frame as the button, so that swapping the two hidden flags looks like one control
  // changing state.
  verifyingView_->setFrame(mainButton_->frame());
  panel_->addSubview(verifyingView_);

  tryButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  tryButton_->setFrame(CGRectMake((width - 120) / 2, 63 + shift, 120, 25));
  tryButton_->setTitle("先用用看", UIControlStateNormal);
  tryButton_->setTitleColor(kGrey153, UIControlStateNormal);
  tryButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  tryButton_->addTarget(self(), &UserStartView::tryToUseFirst, UIControlEventTouchUpInside);
  panel_->addSubview(tryButton_);

  // Shares its row with tryButton_ (both at 63 + shift, 25 high), so code that shows a text here
  // hides that button first.
  promptLabel_ = std::make_shared<UILabel>(CGRectMake(0, 63 + shift, width, 25));
  promptLabel_->setTextColor(kGrey153);
  promptLabel_->setFont(getDefaultFontWithSize(14));
  promptLabel_->setTextAlignment(NSTextAlignmentCenter);
  promptLabel_->setHidden(true);
  panel_->addSubview(promptLabel_);
}

void UserStartView::addSwipeGesture() {
  // The view owns the recognizer, so a strong capture in its handler would form a cycle and the
  // view would never be freed.
  std::weak_ptr<UserStartView> weak = self();
  swipe_ = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto view = weak.lock()) view->tryToUseFirst();
  });
  swipe_->setDirection(UISwipeGestureRecognizerDirectionUp);
  addGestureRecognizer(swipe_);
}

void UserStartView::addObserverForStartView() {
  std::weak_ptr<UserStartView> weak = self();
  autoLoginToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      AccountNotifications::kAutoLoginThreadOver, nullptr, [weak](const NSNotification& note) {
        // A note without a userInfo object or without the value key counts as a failed login,
        // which brings up the panel.
        const bool succeeded = note.userInfo.is_object() && note.userInfo.value(AccountNotifications::kValueKey, false);
        if (succeeded) return;
        // The note may be posted from another thread, and the panel may be touched on the main
        // thread only. The view is looked up again there because it can be gone by then.
        DispatchQueue::main().async([weak] {
          if (auto view = weak.lock()) view->showLoginPanel();
        });
      });
}

void UserStartView::removeObserverForStartView() {
  NSNotificationCenter::defaultCenter().removeObserver(autoLoginToken_);
  autoLoginToken_ = {};
}

// Clearing the pointer as well as invalidating matters: didMoveToWindow takes a set controlTimer_
// to mean that the wait is still running.
void UserStartView::stopTimer() {
  if (controlTimer_) controlTimer_->invalidate();
  controlTimer_.reset();
}

void UserStartView::didMoveToWindow() {
  // Also runs when the view leaves its window, where window() is null. The other two tests keep a
  // later move from starting a second timer or raising the panel again.
  if (!window() || panelShown_ || controlTimer_) return;
  // User type 1 gets the timed exit. A failed automatic login within those three seconds still
  // cancels it, through showLoginPanel.
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    std::weak_ptr<UserStartView> weak = self();
    controlTimer_ = NSTimer::scheduledTimerWithTimeInterval(kQuitDelay, false, [weak](NSTimer&) {
      if (auto view = weak.lock()) view->quitShow();
    });
    return;
  }
  showLoginPanel();
}

void UserStartView::quitShow() {
  // The one-shot timer has just fired, so there is nothing to invalidate and dropping the pointer
  // is enough.
  controlTimer_.reset();
  panel_->setHidden(true);
  tryToUseFirst();
}

void UserStartView::showLoginPanel() {
  // Stopped before the panelShown_ test, so that even a repeated call cancels a pending timed
  // exit.
  stopTimer();
  if (panelShown_) return;
  panelShown_ = true;
  // Must match the panel height chosen in createBtnPanel. In a view 667 high, the verify panel
  // comes to rest at 667 - 134 = 533.
  const CGFloat rise = kind_ == kVerifyKind ? 134 : 110;
  auto panel = panel_;
  const CGFloat top = bounds().size.height - rise;
  UIView::animateWithDuration(kPanelDuration, [panel, top] {
    CGRect frame = panel->frame();
    frame.origin.y = top;
    panel->setFrame(frame);
  });
}

// Ends the timer and the observer first, so that neither can move this view on or raise its panel
// while the user is logging in.
void UserStartView::showLoginComponent() {
  stopTimer();
  removeObserverForStartView();
  if (auto d = delegate()) d->triggerLoginEventInStartView(*this);
}

void UserStartView::tryToUseFirst() {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  // Leaving with a verification or tie-back still open sets the third flag too, so the pending
  // update is not lost by skipping.
  if (defaults.boolForKey(kNeedVerifyKey) || defaults.boolForKey(kNeedTiedBackKey)) {
    defaults.setBool(true, kNeedPostUpdateUserKey);
  }
  stopTimer();
  removeObserverForStartView();
  // The delegate may drop the last reference to this view during the call; keep holds it until the
  // method returns.
  auto keep = self();
  if (auto d = delegate()) d->triggerTryEventInStartView(*this);
}

void UserStartView::toVerifyThirdAccount() {
  if (!BaseAppConfigInfo::isNetWorkReachable()) {
    // Without a network the message takes the place of the try button. The swipe is enabled so
    // there is still a way on, and the main button stays for another attempt.
    tryButton_->setHidden(true);
    promptLabel_->setText(kNoNetworkText);
    promptLabel_->setHidden(false);
    swipe_->setEnabled(true);
    return;
  }
  // Hiding the button also prevents a second verification while this one runs.
  mainButton_->setHidden(true);
  verifyingView_->setHidden(false);
  spinner_->startAnimating();
  tryButton_->setHidden(true);
  // Clears an earlier failure or network message. With the try button hidden and the swipe
  // disabled, the user cannot use them to leave before the result arrives.
  promptLabel_->setText("");
  promptLabel_->setHidden(false);
  swipe_->setEnabled(false);

  std::weak_ptr<UserStartView> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(),
      [] {
        // Everything in this block works on the outcome's own user and unit; they are published on
        // the main thread, and only after both steps have succeeded.
        auto outcome = std::make_shared<VerifyOutcome>();
        outcome->user = AccountStore::copyOfCurrentUser();
        outcome->unit = AccountStore::copyOfCurrentUnit();
        UserAuthorityActions actions;
        const loginResult verification =
            actions.verifyOrTiedBack(OldOpacUserConfiginfo::getOldOpacUserName().value_or(""),
                                     OldOpacUserConfiginfo::getOldOpacUserPswd().value_or(""), "1", "",
                                     OldOpacUserConfiginfo::getOldOpacUserFacilityID(), "", "", "");
        // A reply is parsed only when the request succeeded and brought a body; otherwise verified
        // stays false and resultCode stays 0.
        if (verification.status && verification.htmlValue) {
          outcome->verified = UserInfoParser::parseUserThirdAccountInforInString(
              *verification.htmlValue, *outcome->user, *outcome->unit, nullptr, outcome->resultCode);
        }
        if (outcome->verified) {
          // Name and password are read after the parser has had the user object, so whatever it
          // wrote there is what the login sends.
          const loginResult login = actions.login(outcome->user->name, outcome->user->pswd);
          outcome->loggedIn = login.status && login.htmlValue &&
                              UserInfoParser::parseUserInforInString(*login.htmlValue, *outcome->user, *outcome->unit);
        }
        return outcome;
      },
      [weak](auto outcome) {
        // If the view has gone in the meantime, the outcome is dropped and the stored flags stay
        // as they were.
        if (auto view = weak.lock()) view->verifyEnded(*outcome);
      });
}

// Leaves the main button as the one active control: the try button stays hidden and the swipe is
// off.
void UserStartView::showFailedState() {
  mainButton_->setHidden(false);
  verifyingView_->setHidden(true);
  tryButton_->setHidden(true);
  swipe_->setEnabled(false);
  promptLabel_->setText(kFailedText);
  promptLabel_->setHidden(false);
}

// Sorts the outcome into four cases: verified and logged in, verified only, result -1, and
// everything else. Each sets all three flags, so no value from an earlier attempt survives.
void UserStartView::verifyEnded(const VerifyOutcome& outcome) {
  spinner_->stopAnimating();
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  if (outcome.verified && outcome.loggedIn) {
    defaults.setBool(false, kNeedVerifyKey);
    // The old name and unit are read before the old record is removed further down, since the
    // notification needs both.
    const std::string oldName = OldOpacUserConfiginfo::getOldOpacUserName().value_or("");
    const std::string oldUnit = OldOpacUserConfiginfo::getOldOpacUserFacilityID();
    AccountStore::publishLogin(outcome.user, outcome.unit);
    AccountStore::storeCurrentUserAndUnit();
    // Tells listeners which old identity now belongs to which new one. With unit "12" and name
    // "reader", oldUID is "12_reader".
    NSNotificationCenter::defaultCenter().postNotificationName(
        AccountNotifications::kUpdateUserDataForVersion7, nullptr,
        Json{{"oldUID", stringWithFormat("%@_%@", oldUnit, oldName)},
             {"newUID", outcome.user->uuid},
             {"description",
              stringWithFormat("岫阁升级7.0(%@1.0)保留原opac登录用户的个人数据", ConfigUtil::appClientName())},
             {"opacAccount", oldName}});
    // This view's own observer may receive this too, but returns at once on success.
    AccountNotifications::post(AccountNotifications::kAutoLoginThreadOver, true);
    defaults.removeObjectForKey(OldOpacUserConfiginfo::kUserInfoKey);
    KeychainStore::shared().removePassword(OldOpacUserConfiginfo::kKeychainService,
                                           OldOpacUserConfiginfo::kPasswordAccount);
    defaults.setBool(false, kNeedTiedBackKey);
    defaults.setBool(false, kNeedPostUpdateUserKey);
    // As in tryToUseFirst, the view must survive a delegate that releases it.
    auto keep = self();
    if (auto d = delegate()) d->triggerTryEventInStartView(*this);
    return;
  }
  if (outcome.verified) {
    defaults.setBool(false, kNeedVerifyKey);
    // Verified, but the login failed: a separate copy marked as not logged in becomes the current
    // user, so the outcome's object is left unchanged.
    auto user = std::make_shared<User_Infor>(*outcome.user);
    user->bLogin = false;
    user->userTypeCode = 1;
    AppState::shared().setUserInfor(std::move(user));
    showFailedState();
    defaults.setBool(false, kNeedTiedBackKey);
    defaults.setBool(true, kNeedPostUpdateUserKey);
    return;
  }
  // Restores the normal controls before the delegate opens the login, so they are usable if the
  // user comes back to this view. The flags now ask for a tie-back instead of a verification.
  if (outcome.resultCode == -1) {
    mainButton_->setHidden(false);
    tryButton_->setHidden(false);
    verifyingView_->setHidden(true);
    promptLabel_->setHidden(true);
    swipe_->setEnabled(true);
    defaults.setBool(false, kNeedVerifyKey);
    defaults.setBool(true, kNeedTiedBackKey);
    defaults.setBool(true, kNeedPostUpdateUserKey);
    return showLoginComponent();
  }
  // A refusal with 0, no reply, or any other result: the failure state, so the
  // user can verify again.
  showFailedState();
  defaults.setBool(true, kNeedVerifyKey);
  defaults.setBool(true, kNeedTiedBackKey);
  defaults.setBool(true, kNeedPostUpdateUserKey);
}

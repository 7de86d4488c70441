/*
 * Shows a group's card and lets the user join by one of two routes. The direct route sends the
 * request at once, posts a notification on success and then swaps this screen for the group's
 * page. The approval route opens a dialog, whose confirmation sends the request with a message and
 * leaves a waiting button in place of the join button. Both run the network call on a background
 * queue, lock the controls meanwhile, and reach the screen again through a weak pointer. The
 * shared GroupInfo carries the state that both routes update.
 */
#include "app/group/screens/members/GroupQRCodeJoinViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/screens/members/QRScreenParts.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"

namespace group_join_card_detail {

// A reply without a "result" member counts as not joined, as does any value but 1: {"result":1}
// gives true, {"result":0} and {} give false.
bool joined(const Json& reply) {
  const Json* result = DictionaryValues::member(reply, "result");
  return result && JsonValues::integer(*result) == 1;
}

}  // namespace group_join_card_detail

std::shared_ptr<GroupQRCodeJoinViewController> GroupQRCodeJoinViewController::create(
    const GroupQRCodeJoinRequest& request) {
  auto screen = std::make_shared<GroupQRCodeJoinViewController>();
  // The caller's GroupInfo is shared, not copied, so later writes to hasJoin and checkState show
  // up there too. A missing one is replaced by an empty object, which lets the rest of the class
  // dereference groupInfo_ without a test.
  screen->groupInfo_ = request.groupInfo ? request.groupInfo : std::make_shared<GroupInfo>();
  return screen;
}

std::weak_ptr<GroupQRCodeJoinViewController> GroupQRCodeJoinViewController::weakSelf() {
  return std::static_pointer_cast<GroupQRCodeJoinViewController>(sharedController());
}

void GroupQRCodeJoinViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957));
  const auto weak = weakSelf();
  // The screen owns the bar, and the bar holds this callback; a strong capture would form a cycle
  // and keep both alive.
  bar_ = QRScreenParts::addTitleBar(root, "", [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  const bool large = Device::isIphone6OrLater();
  const CGFloat top = QRScreenParts::barHeight();
  const CGFloat width = root.bounds().size.width;
  const GroupInfo& group = *groupInfo_;

  auto strip = std::make_shared<UIView>(CGRectMake(0, top, width, large ? 160 : 150));
  strip->setBackgroundColor(UIColor::whiteColor());
  // Written as 1.0 / 2 to give half a point; integer division would give a border of 0.
  strip->layer().setBorderWidth(1.0 / 2);
  strip->layer().setBorderColor(UIColor::colorWithWhite(0.851));
  root.addSubview(strip);
  auto avatar = std::make_shared<GroupHeadPicView>(CGRectMake((width - 50) / 2, large ? 29 : 25, 50, 50));
  avatar->setHasMargin(false);
  avatar->layer().setCornerRadius(25);
  avatar->setClipsToBounds(true);
  // The group's own picture wins; without one the avatar is made from the members' pictures.
  if (!group.groupPicUrl.empty()) avatar->setGroupHeadPicViewWithPicUrl(group.groupPicUrl);
  else avatar->setGroupHeadPicViewWithPicArray(group.groupMemberPicArray, group.groupMemberCount);
  strip->addSubview(avatar);
  strip->addSubview(std::make_shared<UIButton>(avatar->frame()));  // takes the taps, does nothing

  const CGFloat nameTop = large ? 95 : 88, nameSize = large ? 16 : 15;
  auto name = std::make_shared<UILabel>(CGRectMake(10, nameTop, width - 20, nameSize + 4));
  name->setText(group.groupName);
  name->setFont(UIFont::systemFontOfSize(nameSize));
  name->setTextAlignment(NSTextAlignmentCenter);
  strip->addSubview(name);
  // The count sits below the name: its top is 95 + 16 + 4 + 9 = 124 in the large layout and 88 +
  // 15 + 4 + 6 = 113 in the small one.
  const CGFloat countSize = large ? 14 : 12;
  auto count = std::make_shared<UILabel>(
      CGRectMake(10, nameTop + nameSize + 4 + (large ? 9 : 6), width - 20, countSize + 4));
  count->setText(stringWithFormat(kMemberCountFormat, group.groupMemberCount));
  count->setFont(UIFont::systemFontOfSize(countSize));
  count->setTextColor(UIColor::colorWithWhite(0.4));
  count->setTextAlignment(NSTextAlignmentCenter);
  strip->addSubview(count);

  // Both buttons share this frame, so showJoinButton must keep exactly one visible. It starts 70
  // points below the strip in the large layout (230 - 160) and 60 in the small one (210 - 150),
  // which leaves room for the spinner centred 25 points above it.
  const CGRect buttonFrame = CGRectMake((width - 155) / 2, top + (large ? 230 : 210), 155, 33);
  joinButton_ = std::make_shared<UIButton>(buttonFrame);
  joinButton_->setTitle(std::string(kJoinTitle), UIControlStateNormal);
  joinButton_->setBackgroundColor(UIColor::colorWithRed(0, 0.6, 1));
  statusButton_ = std::make_shared<UIButton>(buttonFrame);
  statusButton_->setTitle(group.statusMessage, UIControlStateNormal);
  statusButton_->setBackgroundColor(UIColor::colorWithRed(0.839, 0.839, 0.847));
  // A button in looks only: it reports a status and takes no touches.
  statusButton_->setUserInteractionEnabled(false);
  for (const auto& button : {joinButton_, statusButton_}) {
    button->layer().setCornerRadius(5);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    root.addSubview(button);
  }
  joinButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->joinButtonPressed();
  }, UIControlEventTouchUpInside);
  // Only statusJoin 0 offers the join button; any other value shows the group's statusMessage
  // instead.
  showJoinButton(group.statusJoin == 0);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(width / 2, buttonFrame.origin.y - 25));
  root.addSubview(spinner_);
  hintBox_ = QRScreenParts::addHintBox(root);
}

// Finds the button by its tag among the bar's direct children, so it relies on addTitleBar giving
// the back button tag 1. Returns null when there is none, which setControlsEnabled allows for.
UIButton* GroupQRCodeJoinViewController::backButton() const {
  for (const auto& child : bar_->subviews())
    if (auto* button = dynamic_cast<UIButton*>(child.get()); button && button->tag() == 1) return button;
  return nullptr;
}

void GroupQRCodeJoinViewController::showJoinButton(bool join) {
  joinButton_->setHidden(!join);
  statusButton_->setHidden(join);
}

// Used around a request so that the user can neither leave by button or swipe nor send a second
// join. The swipe recognizer belongs to the navigation controller, so its state is not confined to
// this screen.
void GroupQRCodeJoinViewController::setControlsEnabled(bool enabled) {
  if (UIButton* back = backButton()) back->setEnabled(enabled);
  joinButton_->setEnabled(enabled);
  if (UINavigationController* navigation = navigationController())
    if (auto* swipe = navigation->interactivePopGestureRecognizer()) swipe->setEnabled(enabled);
}

void GroupQRCodeJoinViewController::joinButtonPressed() {
  namespace d = group_join_card_detail;
  // The approval route returns before anything is locked or sent; the request goes out only from
  // confirmJoinGroupCheck. The dialog is built on the first press and reused on later ones.
  if (groupInfo_->needCheckJoin) {
    if (!checkDialog_) {
      checkDialog_ = std::make_shared<JoinGroupCheckDialog>();
      checkDialog_->setDelegate(std::static_pointer_cast<JoinGroupCheckViewDelegate>(weakSelf().lock()));
    }
    checkDialog_->showForGroup(groupInfo_->groupId);
    return;
  }
  setControlsEnabled(false);
  const auto weak = weakSelf();
  // Both ids are copied before the work leaves this thread, so the background call touches neither
  // the screen nor groupInfo_.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_->groupId;
  spinner_->startAnimating();
  MainQueueReply::run(
      DispatchQueue::global(), [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak](auto reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // The reply may be empty, so it is tested before it is dereferenced.
        const bool joined = reply && d::joined(*reply);
        // The notification is delivered before the hint and the group page.
        if (joined)
          NSNotificationCenter::defaultCenter().postNotificationName(kAddGroupFinished, screen->groupInfo_.get());
        screen->setControlsEnabled(true);
        screen->spinner_->stopAnimating();
        // On failure the controls are already back, so the user can try again. The hint is the
        // reply's own errorMsg, or kNoReplyLine when nothing came back.
        if (!joined) {
          QRScreenParts::flashHint(*screen->hintBox_, reply ? DictionaryValues::text(*reply, "errorMsg") : kNoReplyLine);
          return;
        }
        screen->groupInfo_->hasJoin = true;
        // The delay lets the hint below be seen before the page replaces this screen. The controls
        // work again by now, so the user may leave in the meantime, hence the second lock and the
        // navigation test in openGroupPage.
        DispatchQueue::main().asyncAfter(1, [weak] {
          if (auto s = weak.lock()) s->openGroupPage();
        });
        QRScreenParts::flashHint(*screen->hintBox_, DictionaryValues::text(*reply, "msg"));
      });
}

void GroupQRCodeJoinViewController::openGroupPage() {
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  auto page = ScreenMakers::make(EnterSectionRequest::byId(groupInfo_->groupId));
  page->setHidesBottomBarWhenPushed(true);
  // The stack is rebuilt without this card, so going back from the group page skips it: [home,
  // scan, card] becomes [home, scan, page].
  std::vector<std::shared_ptr<UIViewController>> stack;
  for (const auto& screen : navigation->viewControllers())
    if (screen.get() != this) stack.push_back(screen);
  stack.push_back(page);
  navigation->setViewControllers(stack, true);
}

// Nothing to undo: opening the dialog changed neither the buttons nor the group.
void GroupQRCodeJoinViewController::cancelJoinGroupCheck(const std::string&, const std::string&) {}

void GroupQRCodeJoinViewController::confirmJoinGroupCheck(const std::string& message, const std::string&) {
  namespace d = group_join_card_detail;
  // The waiting state is shown before the reply arrives and is taken back below if the request
  // fails.
  showJoinButton(false);
  statusButton_->setTitle(std::string(kWaitingTitle), UIControlStateNormal);
  groupInfo_->checkState = 0;
  setControlsEnabled(false);
  const auto weak = weakSelf();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_->groupId;
  MainQueueReply::run(
      DispatchQueue::global(), [uid, groupId, message] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, message); },
      [weak](auto reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->setControlsEnabled(true);
        if (reply) QRScreenParts::flashHint(*screen->hintBox_, DictionaryValues::text(*reply, "msg"));
        // Success keeps the waiting button. Unlike the direct join, this route neither posts
        // kAddGroupFinished nor opens the group page.
        if (reply && d::joined(*reply)) return;
        // Reached on a refusal and on an empty reply alike: both the stored state and the button
        // return, so the user can ask again.
        screen->groupInfo_->checkState = GroupInfo::kNoJoinRequest;
        screen->showJoinButton(true);
      });
}

void GroupQRCodeJoinViewController::goBack() {
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

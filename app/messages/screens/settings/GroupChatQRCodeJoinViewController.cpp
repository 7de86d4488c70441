/*
 * The screen presents a group by its head pictures, name and size, and lets a user who is not in
 * it join and go straight to its chat. viewDidLoad builds the views, fills them from the group the
 * chat manager already has or from one made with the id alone, then asks for current details.
 * Fetching and joining both run through askKit, which handles the waiting display and the failure
 * hint and passes a group on to the caller's last step when the request succeeds. The join button
 * and the member label share one frame, and the code keeps one of them hidden.
 */
#include "app/messages/screens/settings/GroupChatQRCodeJoinViewController.h"

#include <algorithm>

#include "app/chat/data/records/MessageScreenRequests.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/GroupChatHeadPicView.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

void GroupChatQRCodeJoinViewController::install() {
  ScreenMakers::registerRequest<GroupChatQRCodeJoinRequest>(
      [](const GroupChatQRCodeJoinRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<GroupChatQRCodeJoinViewController>();
    // The id must be set before the view loads, because viewDidLoad looks the group up by it.
    screen->groupId = request.groupId;
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
}

void GroupChatQRCodeJoinViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height, barHeight = ScreenParts::barHeight();
  // One device pixel in points, for example 0.5 at scale 2; it serves as the border width and as
  // the overlap with the title bar.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // The closures below are stored in views that the screen owns, so they take a weak reference; a
  // strong one would keep the screen alive through its own button.
  std::weak_ptr<GroupChatQRCodeJoinViewController> weak =
      std::static_pointer_cast<GroupChatQRCodeJoinViewController>(sharedController());
  ScreenParts::addTitleBar(root, kTitle, WebAppPageRequest::kBackImageName, [weak] {
    auto screen = weak.lock();
    if (screen && screen->navigationController()) screen->navigationController()->popViewControllerAnimated(true);
  });
  // The content starts one pixel inside the title bar, so the card's top border falls on the bar's
  // last pixel row. The height grows by the same pixel to keep the bottom at H: with a bar of 64,
  // H of 667 and scale 2, it runs from 63.5 for 603.5 points.
  auto content = std::make_shared<UIScrollView>(CGRectMake(0, barHeight - pixel, W, H - barHeight + pixel));
  content->setScrollEnabled(false);
  root.addSubview(content);
  const bool wide = Device::isIphone6OrLater();
  auto card = std::make_shared<UIView>(CGRectMake(0, 0, W, wide ? 160 : 150));
  card->setBackgroundColor(UIColor::whiteColor());
  card->layer().setBorderWidth(pixel);
  card->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  card->setClipsToBounds(true);
  content->addSubview(card);
  heads_ = std::make_shared<GroupChatHeadPicView>(CGRectMake((W - 50) / 2, wide ? 29 : 25, 50, 50));
  card->addSubview(heads_);
  const auto nameFont = getDefaultFontWithSize(wide ? 16 : 15), countFont = getDefaultFontWithSize(wide ? 14 : 12);
  name_ = std::make_shared<UILabel>(CGRectMake(10, wide ? 95 : 88, W - 20, nameFont->lineHeight()));
  name_->setFont(nameFont);
  name_->setTextColor(UIColor::blackColor());
  name_->setTextAlignment(NSTextAlignmentCenter);
  card->addSubview(name_);
  // Placed from the bottom of the name label, whose height is its font's line height, so a
  // different default font moves this line along instead of overlapping it.
  count_ = std::make_shared<UILabel>(
      CGRectMake(10, CGRectGetMaxY(name_->frame()) + (wide ? 9 : 6), W - 20, countFont->lineHeight()));
  count_->setFont(countFont);
  count_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  count_->setTextAlignment(NSTextAlignmentCenter);
  card->addSubview(count_);
  // One frame for both the button and the label, so swapping them does not shift the layout. At a
  // width of 375 it starts at x = 110.
  const CGRect control = CGRectMake((W - 155) / 2, wide ? 230 : 210, 155, 33);
  join_ = UIButton::buttonWithType(UIButtonTypeCustom);
  join_->setFrame(control);
  join_->setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
  join_->layer().setCornerRadius(5);
  join_->setTitle(kJoinTitle, UIControlStateNormal);
  join_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  join_->titleLabel()->setFont(getDefaultFontWithSize(15));
  // Hidden until resetGpInfoView has compared the user with the occupants.
  join_->setHidden(true);
  join_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->viewButtonPressed();
  }, UIControlEventTouchUpInside, this);
  content->addSubview(join_);
  member_ = std::make_shared<UILabel>(control);
  member_->setBackgroundColor(UIColor::colorWithRGB255(214, 214, 216));
  member_->layer().setCornerRadius(5);
  member_->setClipsToBounds(true);
  member_->setText(kMemberText);
  member_->setTextColor(UIColor::whiteColor());
  member_->setFont(getDefaultFontWithSize(15));
  member_->setTextAlignment(NSTextAlignmentCenter);
  member_->setUserInteractionEnabled(false);
  content->addSubview(member_);

  chatGroup_ = EaseMob::sharedInstance().chatManager().groupWithId(groupId);
  // askKit reads the id from chatGroup_ without a null check, so there must be a group object even
  // when the chat manager has none for this id.
  if (!chatGroup_) chatGroup_ = std::make_shared<EMGroup>(groupId);
  resetGpInfoView(chatGroup_);
  fetchGroupInfo();
}

// Redraws all that depends on the group, and is run twice when the fetch succeeds: first with the
// group at hand, then with the fetched one. It needs the views to exist, so it must come after
// they are built in viewDidLoad.
void GroupChatQRCodeJoinViewController::resetGpInfoView(const std::shared_ptr<EMGroup>& group) {
  if (!group) return;
  const auto& occupants = group->occupants();
  // The user counts as a member when their own UID is among the occupant ids; this one test
  // decides which of the two controls is visible.
  const bool member = std::find(occupants.begin(), occupants.end(), BaseUserConfigInfo::getUserUID()) != occupants.end();
  join_->setHidden(member);
  member_->setHidden(!member);
  count_->setText(stringWithFormat(kCountFormat, static_cast<long>(occupants.size())));
  GroupChatMemberActions::Faces faces = GroupChatMemberActions::firstOccupants(occupants);
  picArray_ = std::move(faces.heads);
  // The names must be stored before the title is made from them below. They stay in the field
  // because the join step uses them again for the chat's title.
  nameArray_ = std::move(faces.names);
  heads_->setGroupHeadPicViewWithPicArray(picArray_, static_cast<int64_t>(picArray_.size()));
  name_->setText(ChatTool::groupSubject(group->groupSubject(), group->groupId(), nameArray_, 3));
}

// Runs one chat manager request: shows the wait text, calls `ask` with the group's id and a
// completion, and undoes the wait when that completion arrives. busy_ is a count rather than a
// flag because a join can start while the fetch is still out, which makes it 2.
void GroupChatQRCodeJoinViewController::askKit(
    const std::string& waitText, const std::string& failText,
    const std::function<void(const std::string& groupId, EMChatManager::GroupCompletion)>& ask,
    std::function<void(GroupChatQRCodeJoinViewController&, const std::shared_ptr<EMGroup>&)> done) {
  showHudInView(*this, *view(), waitText);
  ++busy_;
  std::weak_ptr<GroupChatQRCodeJoinViewController> weak =
      std::static_pointer_cast<GroupChatQRCodeJoinViewController>(sharedController());
  ask(chatGroup_->groupId(),
      [weak, failText, done = std::move(done)](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
        // The locked pointer also keeps the screen alive until `done` has returned. If the screen
        // has gone, neither the hint nor `done` runs.
        auto screen = weak.lock();
        if (!screen) return;
        --screen->busy_;
        hideHud(*screen);
        // A missing group is treated as a failure even without an error, so `done` can use the
        // group without checking it.
        if (error || !group) {
          showHint(*screen, failText);
          return;
        }
        done(*screen, group);
      });
}

// On failure the hint appears and the details drawn earlier stay in place, with chatGroup_
// unchanged.
void GroupChatQRCodeJoinViewController::fetchGroupInfo() {
  const NSBundle bundle = NSBundle::mainBundle();
  askKit(bundle.localizedStringForKey("loadData", "正在加载..."),
         bundle.localizedStringForKey("group.fetchInfoFail", "获取群信息失败"),
         [](const std::string& groupId, EMChatManager::GroupCompletion completion) {
           EaseMob::sharedInstance().chatManager().asyncFetchGroupInfo(groupId, std::move(completion));
         },
         [](GroupChatQRCodeJoinViewController& screen, const std::shared_ptr<EMGroup>& group) {
           screen.chatGroup_ = group;
           screen.resetGpInfoView(group);
         });
}

// Joining does not redraw the whole card: the two controls are swapped directly, and the count and
// head pictures stay as last drawn.
void GroupChatQRCodeJoinViewController::viewButtonPressed() {
  askKit(
      kJoiningText, kJoinFailedText,
      [](const std::string& groupId, EMChatManager::GroupCompletion completion) {
        EaseMob::sharedInstance().chatManager().asyncJoinPublicGroup(groupId, std::move(completion));
      },
      [](GroupChatQRCodeJoinViewController& screen, const std::shared_ptr<EMGroup>& group) {
        Log::info("入群成功");
        // Done before the chat is made, so the join button is already gone when the user comes
        // back, or when no chat screen could be made.
        screen.join_->setHidden(true);
        screen.member_->setHidden(false);
        const std::string title = ChatTool::groupSubject(group->groupSubject(), group->groupId(), screen.nameArray_, 3);
        auto chat = ScreenMakers::make(SimpleChatRequest::of(group->groupId(), 1, title));
        if (!chat) return;
        chat->setHidesBottomBarWhenPushed(true);
        if (UINavigationController* stack = screen.navigationController()) stack->pushViewController(chat, true);
      });
}

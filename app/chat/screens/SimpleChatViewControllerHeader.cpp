// The chat screen's top bar (title, back and the right button of each kind of
// chat), the partners asked for from the user service with the hint row of one who
// has not installed the client, and the student's score flower asked for on appearing.
#include <algorithm>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/GroupChatDetailRequest.h"
#include "app/chat/screens/ChatCourseSheet.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/widgets/Guarded.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace chat_header_detail {
// Posted by getPersonInfoAndConfirmStatus with the known partners under the key "persons".
constexpr const char* kUpdatePersonCacheNotification = "KNOTIFICATION_UPDATE_PERSON_CACHE";
}  // namespace chat_header_detail

// Builds the bar on the first call and hands back the same one afterwards, so the frame, the
// pictures and the right button's action are settled by the state of the chat at that first call.
// Later title changes go through placeTitle or resetTitleWithActive.
ToolbarWithTitle& SimpleChatViewController::topToolbar() {
  if (topBar_) return *topBar_;
  const CGFloat width = view()->bounds().size.width;
  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, kTopBarHeight));
  topBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // topBar_ has to be assigned before this call, since placeTitle returns at once without a bar.
  placeTitle();
  const auto me = self();
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // The right inset of 37 leaves the picture the left 28 of the button's 65 points, while the full
  // width still takes taps.
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  back->addTarget(me, &SimpleChatViewController::didClickBackBtn, UIControlEventTouchUpInside);
  topBar_->addSubview(back);
  // The right button is chosen once; its action tests the owner again when tapped.
  auto right = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button ends 12 points from the right edge (37 - 25), and the flexible left margin keeps
  // that distance when the bar gets wider.
  right->setFrame(CGRectMake(width - 37, 29, 25, 25));
  right->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  const char* picture = "singleChat_detail.png";
  if (chatCourse_) {
    picture = isGroupOwer() ? "groupChat_detail.png" : "main_page_menu.png";
    // The menu is passed as a weak pointer, so the button does not keep it alive.
    right->addTarget(guardedBy(std::weak_ptr<ChatCourseMenu>(courseMenu_),
                               [](ChatCourseMenu& menu) { menu.showOrHideSheetView(); }),
                     UIControlEventTouchUpInside);
  } else {
    if (conversationType_ == 1) picture = "groupChat_detail.png";
    right->addTarget(me, &SimpleChatViewController::detailBtnAction, UIControlEventTouchUpInside);
  }
  right->setImage(UIImage::imageNamed(picture), UIControlStateNormal);
  settingsButton_ = right;
  topBar_->addSubview(right);
  return *topBar_;
}

// In a group (type 1) with a course, the course name wins over chatTitle_. In every other case
// chatTitle_ goes in first, because resetTitleWithActive(false) changes nothing when the first
// inactive partner has no name, phone or e-mail.
void SimpleChatViewController::placeTitle() {
  if (!topBar_) return;
  if (conversationType_ == 1 && chatCourse_) {
    topBar_->setTitle(chatCourse_->coursename);
    return;
  }
  topBar_->setTitle(chatTitle_);
  if (conversationType_ == 0 && !partners_.inactive().empty()) resetTitleWithActive(false);
}

// Opens the settings screen for this chat. With no navigation controller, or when no screen is
// made for the request, it returns before the keyboard is touched.
void SimpleChatViewController::detailBtnAction() {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  GroupChatDetailRequest request;
  request.chatter = chatter_;
  request.isGroup = conversationType_ == 1;
  std::weak_ptr<SimpleChatViewController> weak = self();
  // The settings screen may outlive this one or hold the block for long, so the block keeps only a
  // weak pointer and a late title change is dropped.
  request.changeTitleBlock = [weak](const std::string& title) {
    if (auto screen = weak.lock()) screen->setChatTitle(title);
  };
  auto settings = ScreenMakers::make(request);
  if (!settings) return;
  keyBoardHidden();
  // Has to be set before the push, which is when UIKit reads it.
  settings->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(settings, true);
}

// --- Partners ---

void SimpleChatViewController::getPersonInfoAndConfirmStatus(const std::vector<std::shared_ptr<EMMessage>>& messages) {
  // Everything that touches the screen is queued on the main queue, in the order title, hint row,
  // redraw. Each block holds the screen weakly and does nothing if it has gone by then.
  std::weak_ptr<SimpleChatViewController> weak = self();
  if (const std::string names = partners_.unknownAccounts(messages); !names.empty()) {
    // An empty answer from ask leaves the title as it is; only a definite true or false resets it.
    if (const std::optional<bool> active = partners_.ask(names)) {
      DispatchQueue::main().async([weak, active = *active] {
        if (auto screen = weak.lock()) screen->resetTitleWithActive(active);
      });
    }
  }
  // Stands outside the test for unknown names, so the hint is also considered when there was
  // nobody new to ask about.
  if (conversationType_ == 0 && !partners_.inactive().empty()) {
    Json unactive = Json::array();
    for (const auto& person : partners_.inactive()) unactive.push_back(Json{{"uid", person->uid}, {"name", person->name}});
    DispatchQueue::main().async([weak, unactive] {
      auto screen = weak.lock();
      if (!screen || screen->hintShown_ || screen->session_->closed()) return;
      // Set on the main queue before the insertion, so several queued blocks add one hint row at
      // most, and an insertion that gives no position is not tried again.
      screen->hintShown_ = true;
      if (const auto at = screen->session_->insertHint(Json{{"unActivePersons", unactive}}); at && screen->list_)
        screen->list_->showInsertedRow(*at);
    });
  }
  // Runs on every call, even when no name was unknown. The known partners are read when the block
  // runs, not when it is queued.
  DispatchQueue::main().async([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    NSNotificationCenter::defaultCenter().postNotificationName(chat_header_detail::kUpdatePersonCacheNotification,
                                                               nullptr, Json{{"persons", screen->partners_.known()}});
    if (screen->list_ && !screen->session_->closed()) screen->list_->redrawRows();
  });
}

// For an active partner the title is the name, then the nick, then chatTitle_: an empty name with
// the nick "Li" shows "Li". For an inactive one it is the first of name, phone and e-mail that is
// not empty, and with none of them the old title stays.
void SimpleChatViewController::resetTitleWithActive(bool active) {
  if (!topBar_) return;
  if (active) {
    const std::shared_ptr<PersonInfo> partner = partners_.person(chatter_);
    topBar_->setTitle(partner && !partner->name.empty()   ? partner->name
                      : partner && !partner->nick.empty() ? partner->nick
                                                          : chatTitle_);
    return;
  }
  // A local copy of the list, which keeps the person behind `first` alive while the title is set.
  const auto unactive = partners_.inactive();
  if (unactive.empty()) return;
  const PersonInfo& first = *unactive.front();
  if (!first.name.empty()) topBar_->setTitle(first.name);
  else if (!first.mphone.empty()) topBar_->setTitle(first.mphone);
  else if (!first.email.empty()) topBar_->setTitle(first.email);
}

void SimpleChatViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Asked for at each appearance, so also on coming back from a pushed screen. scoreFlower_ must
  // exist by then in a course chat whose user is not the owner.
  if (chatCourse_ && !isGroupOwer()) scoreFlower_->setupNewPetalData();
}

// --- The hint box ---

MessageCenterView& SimpleChatViewController::messageView() {
  if (!messageView_) {
    const CGRect bounds = view()->bounds();
    // Centred, with its lower edge 75 points above the view's bottom: in a 320 by 480 view the box
    // starts at x 60, y 345. It is placed once, from the bounds at first use.
    messageView_ = std::make_shared<MessageCenterView>(
        CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
    // Starts fully transparent, so creating the box shows nothing until showWithMessage is called.
    messageView_->setAlpha(0);
    view()->addSubview(messageView_);
  }
  return *messageView_;
}

void SimpleChatViewController::showAndDismissMessage(const std::string& text) {
  if (text.empty()) return;
  MessageCenterView& box = messageView();
  // The box is made once and kept, so views added since then could cover it.
  view()->bringSubviewToFront(&box);
  box.showWithMessage(text, 3);
}

/*
 * Runs one open conversation by joining separate parts: session, list, composer, row taps, menus,
 * mute state and panels. viewDidLoad registers for kit events, lets buildViews make the parts,
 * gives the session its steps and then asks for the first page; that order matters, as later
 * stages use what earlier ones made. The parts call back through Host structs whose callbacks hold
 * the screen weakly. Group data arrives from the kit's stored group, a fetch and kit events, and
 * these meet in applyGroup, which relies on chatGroup_ being current. Leaving marks the
 * conversation read, and the back button also closes the session.
 */
#include "app/chat/screens/SimpleChatViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/bar/DXChatBarMoreView.h"
#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/bar/DXRecordView.h"
#include "app/chat/screens/rows/EMChatTimeCell.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/MessageModelManager.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/chat/data/records/GroupChatDetailRequest.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ImageCategory.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/kits/chat/EMChatVoice.h"
#include "platform/media/AVAudioSession.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EMReceipt.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace simple_chat_detail {

EMChatManager& chatManager() { return EaseMob::sharedInstance().chatManager(); }

// The list has a single section as far as this screen's row numbers go, so a row index maps to
// section 0.
NSIndexPath rowPath(size_t row) { return NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0); }

}  // namespace simple_chat_detail


namespace chat_detail_ns = simple_chat_detail;

// The members are initialised in the order the class declares them, and that order matters:
// chatter is moved into chatter_ first, partners_ and session_ are built from the member, and
// conversation_ is then taken from the finished session. Moving a field in the class can break
// this. The conversation may be null, so the course is read from it only when there is one.
SimpleChatViewController::SimpleChatViewController(std::string chatter, int conversationType)
    : chatter_(std::move(chatter)),
      conversationType_(conversationType),
      partners_(chatter_, conversationType_),
      session_(ChatSession::make(chatter_, conversationType_)),
      conversation_(session_->conversation()) {
  setHidesBottomBarWhenPushed(true);
  if (conversation_) chatCourse_ = ChatTool::getChatCourse(*conversation_);
}

SimpleChatViewController::~SimpleChatViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(backgroundToken_);
  // The events part exists only after viewDidLoad, so a screen that was made but never shown has
  // nothing to take off the kit.
  if (kitEvents_) chat_detail_ns::chatManager().removeDelegate(kitEvents_.get());
}

std::shared_ptr<SimpleChatViewController> SimpleChatViewController::self() {
  return std::static_pointer_cast<SimpleChatViewController>(sharedController());
}

void SimpleChatViewController::setChatTitle(const std::string& title) {
  chatTitle_ = title;
  setTitle(title);
  // The title may be set before the top bar exists. It is kept in chatTitle_ either way, and is
  // placed at once only if there is a bar to place it on.
  if (topBar_) placeTitle();
}

void SimpleChatViewController::setChatCourse(std::shared_ptr<ChatCourse> course) {
  chatCourse_ = std::move(course);
  // A null course clears the field but leaves what the conversation has stored untouched. The new
  // course is also kept when there is no conversation to write it to.
  if (!chatCourse_ || !conversation_) return;
  const std::string classname = chatCourse_->classname;
  // The nullopt in third place and an empty class name are both passed as "no value" rather than
  // as an empty string: a class name "A" goes along as "A", while "" goes along as nullopt.
  ChatTool::setCourseConversation(*conversation_, ChatCourse::chatCourseStrByChatCourse(*chatCourse_), std::nullopt,
                                  classname.empty() ? std::nullopt : std::optional<std::string>(classname));
}

void SimpleChatViewController::openChatSettings() { detailBtnAction(); }

// --- Set-up ---

void SimpleChatViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  recordForwardingDestination();
  view()->setBackgroundColor(UIColor::whiteColor());
  // Type 1 is the group conversation. The group may be unknown to the kit at this point, in which
  // case chatGroup_ stays null until the fetch below or a kit event supplies it.
  if (conversationType_ == 1) chatGroup_ = chat_detail_ns::chatManager().groupWithId(chatter_);
  const auto me = self();
  // If the view is loaded again, the earlier events part is taken off the kit here, while its
  // pointer is still held; the next statement replaces it.
  if (kitEvents_) chat_detail_ns::chatManager().removeDelegate(kitEvents_.get());
  kitEvents_ = std::make_shared<ChatKitEvents>(ChatKitEvents::Host{
      session_,
      [weak = std::weak_ptr(me)]() -> ChatMessageList* {
        auto screen = weak.lock();
        // Null until buildViews has made the list, and again once the screen is gone, so the
        // events part has to allow for having no list.
        return screen ? screen->list_.get() : nullptr;
      },
      guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::shared_ptr<EMGroup>& group) {
        // Stored before applyGroup runs, because the owner test inside it reads chatGroup_ and not
        // the group passed in. The fetch further down keeps the same order.
        screen.chatGroup_ = group;
        screen.applyGroup(group);
      })});
  // Registered on the main queue, since the handlers touch views. The kit is given a weak pointer,
  // so the screen remains the owner of the events part.
  chat_detail_ns::chatManager().addDelegate(std::weak_ptr<IChatManagerDelegate>(kitEvents_), &DispatchQueue::main());

  std::weak_ptr<SimpleChatViewController> weak = me;
  backgroundToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIApplication::kDidEnterBackgroundNotification, nullptr, [weak](const NSNotification&) {
        if (auto screen = weak.lock()) screen->applicationDidEnterBackground();
      });
  buildViews();
  // Has to follow buildViews, where rowTaps_ is made; before that the device manager would get an
  // empty delegate.
  EMCDDeviceManager::sharedInstance().setDelegate(std::weak_ptr<EMCDDeviceManagerDelegate>(rowTaps_));
  startSession();

  composer_->restore();
  if (conversationType_ == 1) {
    // The mute state is the group's description's: first the stored one, then the fetched.
    if (chatGroup_) applyGroup(chatGroup_);
    chat_detail_ns::chatManager().asyncFetchGroupInfo(
        chatter_,
        [weak](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
          auto screen = weak.lock();
          // On an error or an empty answer the state taken from the stored group simply stays in
          // place.
          if (!screen || error || !group) return;
          screen->chatGroup_ = group;
          screen->applyGroup(group);
        },
        &DispatchQueue::main());
  }
  // Comes after startSession, so that the partner lookup and, in a course chat, the greeting step
  // are already set when the first page is loaded.
  loadMoreMessages();
  courseMenu_->createSheetView();
  // If the group is not known yet, isGroupOwer is false and the owner gets the flower for the
  // moment; applyGroup takes it away once the owner's id has arrived.
  if (chatCourse_ && !isGroupOwer() && topBar_) scoreFlower_->setupNewPetalView(*topBar_, 76);
}

// Makes the views and the parts in order of need: the row taps before the list that uses them as
// cell delegate, the list and the input bar before the composer, and the photo part before the
// more panel. The screen owns the parts, so their callbacks capture it weakly; a strong capture
// would form a cycle and keep the screen alive after it is popped.
void SimpleChatViewController::buildViews() {
  UIView& root = *view();
  const CGRect bounds = root.bounds();
  const auto me = self();
  const CGFloat barHeight = DXMessageToolBar::defaultHeight();

  // The chat's course as it is now (a course chat learns it after the views are made).
  const std::function<std::shared_ptr<ChatCourse>()> course = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    return screen ? screen->chatCourse_ : nullptr;
  };
  ChatRowTaps::Host tapsHost;
  tapsHost.session = session_;
  tapsHost.conversationType = conversationType_;
  tapsHost.course = course;
  const std::function<UITableView*()> table = [weak = std::weak_ptr(me)]() -> UITableView* {
    auto screen = weak.lock();
    // The list is made later in this method, so the table is looked up at each call and can be
    // null.
    return screen && screen->list_ ? &screen->list_->tableView() : nullptr;
  };
  tapsHost.table = table;
  // Pushes a screen without changing its settings, unlike customPushViewController, which also
  // hides the bottom bar. Row taps and the message menu share this one, while the course menu and
  // the more panel use the other.
  const std::function<void(const std::shared_ptr<UIViewController>&)> pushAsIs =
      guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::shared_ptr<UIViewController>& next) {
        if (auto* navigation = screen.navigationController()) navigation->pushViewController(next, true);
      });
  tapsHost.push = pushAsIs;
  tapsHost.resignInput = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) {
    if (screen.chatToolBar_) screen.chatToolBar_->inputTextView().resignFirstResponder();
  });
  tapsHost.hint = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::string& text) {
    showHint(screen, text);
  });
  tapsHost.reloadMessage = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                           const std::shared_ptr<EMMessage>& message) {
    screen.list_->reloadTableViewDataWithMessage(message);
  });
  tapsHost.courseAction = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, int64_t tag,
                                                          const std::shared_ptr<ChatCourse>& course) {
    screen.switchAttachmentTag(tag, course);
  });
  rowTaps_ = ChatRowTaps::make(std::move(tapsHost));

  ChatCourseMenu::Host menuHost;
  menuHost.chatter = chatter_;
  menuHost.course = course;
  menuHost.isOwner = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    // With the screen gone the answer is "not the owner".
    return screen && screen->isGroupOwer();
  };
  menuHost.push = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                  const std::shared_ptr<UIViewController>& next) {
    screen.customPushViewController(next, true);
  });
  menuHost.openPage = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::string& link,
                                                      const std::string& title) {
    screen.rowTaps_->toggleWebBrowserWithLinkUrl(link, title, true);
  });
  menuHost.silenceSwitched = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, bool on) {
    screen.silence_->applySilenceSwitch(on);
  });
  menuHost.parent = &root;
  courseMenu_ = ChatCourseMenu::make(std::move(menuHost));
  scoreFlower_ = ChatScoreFlower::create(
      *this, {course,
              [] { return VeldoUserConfigInfo::getUserUID().value_or(""); },
              guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::string& text) {
                screen.showAndDismissMessage(text);
              })});

  ChatMessageList::Host listHost;
  listHost.session = session_;
  // A plain pointer to a member of this screen, valid only as long as the screen itself. The
  // message menu below gets the same one.
  listHost.partners = &partners_;
  listHost.course = course;
  // Also a plain pointer, which is why rowTaps_ must already exist here and has to be kept for as
  // long as the list may use it.
  listHost.cellDelegate = rowTaps_.get();
  listHost.hideKeyboard =
      guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) { screen.keyBoardHidden(); });
  list_ = ChatMessageList::make(
      std::move(listHost),
      CGRectMake(0, kTopBarHeight, bounds.size.width, bounds.size.height - barHeight - kTopBarHeight), root.center());
  ChatMessageMenu::Host menuPartHost;
  menuPartHost.session = session_;
  menuPartHost.chatter = chatter_;
  menuPartHost.partners = &partners_;
  menuPartHost.table = table;
  menuPartHost.inputBar = [weak = std::weak_ptr(me)]() -> DXMessageToolBar* {
    auto screen = weak.lock();
    return screen ? screen->chatToolBar_.get() : nullptr;
  };
  menuPartHost.push = pushAsIs;
  menu_ = ChatMessageMenu::make(std::move(menuPartHost));
  auto press = std::make_shared<UILongPressGestureRecognizer>(menu_, &ChatMessageMenu::handleLongPress);
  list_->tableView().addGestureRecognizer(press);
  root.addSubview(list_->sharedTable());


  // Subviews added later lie over earlier ones, so the top bar covers the table, and the tip and
  // input bar added below come above both.
  root.addSubview(topToolbar().sharedView());

  root.addSubview(list_->sharedTip());

  chatToolBar_ = std::make_shared<DXMessageToolBar>(
      CGRectMake(0, bounds.size.height - barHeight, bounds.size.width, barHeight));
  chatToolBar_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth);
  // Its frame starts at y = barHeight inside the input bar, directly under the bar's normal
  // content, so it shows when the bar grows by kMorePanelHeight.
  auto moreView = std::make_shared<DXChatBarMoreView>(CGRectMake(0, barHeight, bounds.size.width, kMorePanelHeight), 0);
  chatToolBar_->setMoreView(moreView);
  root.addSubview(chatToolBar_);

  ChatComposer::Host composerHost;
  composerHost.session = session_;
  composerHost.bar = chatToolBar_;
  composerHost.parent = &root;
  composerHost.added = list_->addedShown();
  composerHost.barHeightChanged = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, CGFloat height) {
    // The panel counts as open only at exactly the default height plus 225. A bar that has grown
    // to any other height, for instance by 40, reports it as closed.
    screen.photos_->panelChanged(height == DXMessageToolBar::defaultHeight() + kMorePanelHeight);
    UITableView& list = screen.list_->tableView();
    CGRect frame = list.frame();
    // The table keeps its top and gives up height to the bar. In a view 667 high, a bar grown from
    // 46 to 271 shrinks the table from 557 to 667 - 271 - 64 = 332. The scroll that follows keeps
    // the newest row in sight above the bar.
    frame.size.height = screen.view()->bounds().size.height - height - frame.origin.y;
    list.setFrame(frame);
    screen.list_->scrollViewToBottom(false);
  });
  composerHost.showHud = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::string& text) {
    showHudInView(screen, *screen.view(), text);
  });
  composerHost.hideHud = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) { hideHud(screen); });
  composerHost.scrollToRow = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, size_t row) {
    // Puts the row at the top of the table. It is sent a row index, so it is right only while that
    // index matches the rows shown.
    screen.list_->tableView().scrollToRowAtIndexPath(chat_detail_ns::rowPath(row), UITableViewScrollPositionTop, true);
  });
  composer_ = ChatComposer::make(std::move(composerHost));

  ChatSilence::Host silenceHost;
  silenceHost.chatter = chatter_;
  silenceHost.bar = chatToolBar_;
  silenceHost.table = table;
  silenceHost.isOwner = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    return screen && screen->isGroupOwer();
  };
  // Only stores the fetched group; unlike the kit event and the fetch in viewDidLoad, it does not
  // go through applyGroup.
  silenceHost.groupFetched = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                             const std::shared_ptr<EMGroup>& group) {
    screen.chatGroup_ = group;
  });
  silence_ = ChatSilence::make(std::move(silenceHost));

  courseItems_ = ChatCourseItems::make(ChatCourseItems::Host{
      session_, course,
      [weak = std::weak_ptr(me)]() -> ChatSession::AddedShown {
        auto screen = weak.lock();
        // When the screen is gone the caller still gets a callable that does nothing, so it need
        // not test for an empty function.
        return screen ? screen->list_->addedShown() : ChatSession::AddedShown([](const ChatSession::Added&) {});
      },
      guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::shared_ptr<EMMessage>& card) {
        // The list is made with the view, so a card is added only once the view is loaded.
        if (screen.isViewLoaded()) screen.session_->add(card, screen.list_->addedShown());
      })});
  chatToolBar_->delegate = composer_;

  ChatPhotoPicking::Host photoHost;
  photoHost.present = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                      const std::shared_ptr<UIViewController>& picker) {
    screen.presentViewController(picker, true);
  });
  photoHost.send = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                   const std::shared_ptr<UIImage>& image) {
    screen.composer_->sendImageMessage(image);
  });
  photoHost.hideKeyboard = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) { screen.keyBoardHidden(); });
  photoHost.panelOpen = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    // The same height test as in barHeightChanged, here read from the bar's current frame. If the
    // height of the open panel changes, both places and panelHeight below have to agree.
    return screen && screen->chatToolBar_->frame().size.height == DXMessageToolBar::defaultHeight() + kMorePanelHeight;
  };
  photoHost.parent = &root;
  photoHost.panelHeight = barHeight + kMorePanelHeight;
  photos_ = ChatPhotoPicking::make(std::move(photoHost));

  ChatMorePanel::Host panelHost;
  panelHost.chatter = chatter_;
  panelHost.conversationType = conversationType_;
  panelHost.group = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    return screen ? screen->chatGroup_ : nullptr;
  };
  panelHost.course = course;
  panelHost.push = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                   const std::shared_ptr<UIViewController>& next) {
    screen.customPushViewController(next, true);
  });
  panelHost.hideKeyboard = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) { screen.keyBoardHidden(); });
  panelHost.hint = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::string& text) {
    showHint(screen, text);
  });
  panelHost.sendCards = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const Json& cards) {
    screen.sendAttachments(cards);
  });
  panelHost.backToChat = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) {
    if (auto* navigation = screen.navigationController()) navigation->popToViewController(&screen, true);
  });
  // Copied as a pointer now, so photos_ must be made before this line; setting it later would not
  // reach the panel.
  panelHost.photos = photos_;
  morePanel_ = ChatMorePanel::make(std::move(panelHost));
  moreView->delegate = std::weak_ptr<DXChatBarMoreViewDelegate>(morePanel_);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak = std::weak_ptr(me)](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) {
      screen->keyBoardHidden();
      screen->courseMenu_->hideSheetView();
      screen->menu_->resignMenu();
    }
  });
  // Lets touches go on to the rows after the tap is recognised. With the default of true, a tap
  // that closes the keyboard would cancel the touch in the cell under it.
  tap->setCancelsTouchesInView(false);
  list_->tableView().addGestureRecognizer(tap);
}

void SimpleChatViewController::recordForwardingDestination() {
  // A chat reached while forwarding becomes the newest destination of the forwarding
  // history, and the forwarding centre shows it among its recent ones.
  if (!conversation_ || !ChatMemberManager::sharedManager().isFromTransmit) return;
  const auto info = ChatTool::transmitChatInfoWithConversation(conversation_.get());
  TransmitSqlite store;  // made at start-up
  store.saveLastDestinationInfo(info->infoJsonStr(), kChatDestinationType, chatter_);
  // Posted after the destination is saved, so that an observer reading the history finds the new
  // entry.
  NSNotificationCenter::defaultCenter().postNotificationName(kRefreshAllCellData);
}

// --- History ---

void SimpleChatViewController::startSession() {
  std::weak_ptr<SimpleChatViewController> weak = self();
  ChatSession::Steps steps;
  // Partners known to the contacts' store first; those still unknown are asked
  // for after, and the hint row follows the rows onto the list.
  steps.listing = [weak](const ChatSession::Messages& page) {
    if (auto screen = weak.lock()) screen->partners_.lookUp(page);
  };
  steps.listed = [weak](const ChatSession::Messages& page) {
    if (auto screen = weak.lock()) screen->getPersonInfoAndConfirmStatus(page);
  };
  // Only a course chat has greetings to ask for.
  if (chatCourse_) {
    steps.nothingStored = [weak] {
      if (auto screen = weak.lock()) screen->courseItems_->addHelloMessages();
    };
  }
  session_->setSteps(std::move(steps));
}

void SimpleChatViewController::loadMoreMessages() {
  // Loads the newest page and not an older one. The list's pageShown callback receives the result.
  session_->loadNewest(list_->pageShown());
}


void SimpleChatViewController::keyBoardHidden() { chatToolBar_->endEditing(true); }

// --- The course side ---

bool SimpleChatViewController::isGroupOwer() const {
  // The empty test matters while a group's owner is not filled in: without it, a blank owner would
  // equal a blank user id and the user would count as the owner.
  return chatGroup_ && !chatGroup_->owner().empty() && chatGroup_->owner() == BaseUserConfigInfo::getUserUID();
}

void SimpleChatViewController::addExtraMessages(const Json& messages) { courseItems_->addExtraMessages(messages); }

void SimpleChatViewController::switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course) {
  courseMenu_->switchAttachmentTag(tag, course);
}

// --- Taps in rows ---

void SimpleChatViewController::routerEventWithName(const ChatRowEvent& event) { rowTaps_->routerEventWithName(event); }

void SimpleChatViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  // A null screen is ignored, so callers can pass on the result of a lookup that found nothing.
  if (!screen) return;
  // Set before the push, because the navigation controller reads the flag when the screen is
  // pushed.
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, animated);
}

// --- The more panel's cards ---

void SimpleChatViewController::sendAttachments(const Json& attachments) {
  // Anything that is not an array, null included, is treated as an empty list of cards.
  const Json items = attachments.is_array() ? attachments : Json::array();
  std::weak_ptr<SimpleChatViewController> weak = self();
  // The session spaces the cards out, so this returns before they are all sent. The reload sits in
  // the closing callback, which holds the screen weakly because the user may leave in the
  // meantime.
  session_->sendCards(items, ChatSession::kCardInterval, [weak] {
    if (auto screen = weak.lock()) screen->loadMoreMessages();
  });
}

// --- Leaving ---

void SimpleChatViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Fetched again from the kit, so the messages are marked read on the conversation it holds now.
  // The result can be null and also replaces the field that applicationDidEnterBackground uses
  // later.
  conversation_ = chat_detail_ns::chatManager().conversationForChatter(chatter_, conversationType_);
  if (conversation_) conversation_->markAllMessagesAsRead(true);
  // This method also runs when another screen is pushed over the chat, so it stops the sound and
  // hides the sheet but leaves the session open for the user's return.
  rowTaps_->stopAudioPlaying();
  courseMenu_->hideSheetView();
  session_->clearMention();
}

void SimpleChatViewController::didClickBackBtn() {
  // Closed before anything else, so that results still on their way no longer reach the list while
  // the screen is being popped. This happens even when there is no navigation controller and the
  // method returns early.
  session_->close();
  EMCDDeviceManager::sharedInstance().stopPlaying();
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  // The stack is searched from its root, so the match nearest the root wins. With a stack of root,
  // session list, "UserInforViewController" and this chat, back goes to the session list and skips
  // the user page. With no match, just this screen is popped.
  for (const auto& screen : navigation->viewControllers()) {
    const std::string name = ScreenMakers::nameOf(*screen);
    if (name == ScreenMakers::kSimpleSession || name == "UserInforViewController") {
      navigation->popToViewController(screen.get(), true);
      return;
    }
  }
  navigation->popViewControllerAnimated(true);
}

void SimpleChatViewController::applicationDidEnterBackground() {
  // A recording in progress is dropped, not sent, when the app leaves the foreground. The view
  // stays loaded, so viewWillDisappear cannot be relied on here and the read marking and the
  // mention are handled again.
  composer_->cancelRecording();
  if (conversation_) conversation_->markAllMessagesAsRead(true);
  session_->clearMention();
}

// --- The group ---

void SimpleChatViewController::applyGroup(const std::shared_ptr<EMGroup>& group) {
  // The owner (found once the group is known) has no score flower.
  if (chatCourse_ && isGroupOwer()) scoreFlower_->removePetalView();
  // In a course chat the vote and question items are hidden from everyone but the owner. While the
  // owner's id is empty the bar is left as it is, since nobody can be told apart yet.
  if (chatCourse_ && chatToolBar_ && !group->owner().empty())
    chatToolBar_->setHideVoteAndAq(group->owner() != BaseUserConfigInfo::getUserUID());
  // A plain group's title follows its subject, so a renamed group changes it on the next update. A
  // course chat keeps the title it was given, and an empty subject does not wipe the current one.
  if (!chatCourse_ && !group->groupSubject().empty()) {
    setChatTitle(ChatTool::groupSubject(group->groupSubject(), chatter_, group->occupants(), 1));
  }
  ChatTool::parseGroupDescription(group->groupDescription(),
                                  [this](bool silent, bool, bool) { silence_->setSilent(silent); });
}

// --- The long-press menu ---

bool SimpleChatViewController::canPerformAction(const std::string& action, const void* sender) const {
  // Actions of the message menu are accepted by name, whichever message is pressed; other actions
  // are left to the base class.
  return ChatMessageMenu::isMenuAction(action) || QMViewController::canPerformAction(action, sender);
}

bool SimpleChatViewController::performAction(const std::string& action, const void* sender) {
  // The menu part is tried first. The base class sees the action only if the menu did not handle
  // it, so an action is not carried out twice.
  return menu_->perform(action) || QMViewController::performAction(action, sender);
}

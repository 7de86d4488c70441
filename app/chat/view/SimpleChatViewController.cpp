/*
 * Runs the screen of one conversation, single or group. The rows live in session_: the table reads
 * them from there, and pages or new messages come back through showPage and showAdded to be drawn.
 * viewDidLoad sets the order: views and helper parts first, then the session's steps, then the
 * stored draft and mention flag, and last the first page. The helper parts reach the screen
 * through callbacks holding weak pointers, so an answer that comes after the screen is gone is
 * dropped. Kit events find their row by message id, change it and redraw. Leaving the screen or
 * going to the background marks the messages read and clears the mention flag.
 */
#include "app/chat/view/SimpleChatViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "app/chat/records/ChatCourse.h"
#include "app/chat/sessions/ChatTool.h"
#include "app/chat/view/DXChatBarMoreView.h"
#include "app/chat/view/DXMessageTextView.h"
#include "app/chat/view/DXRecordView.h"
#include "app/chat/view/EMChatTimeCell.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/MessageModelManager.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/group/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/chat/records/GroupChatDetailRequest.h"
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

// Rows are addressed in section 0, the one section the data source fills.
NSIndexPath rowPath(size_t row) { return NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0); }

}  // namespace simple_chat_detail

namespace simple_chat_detail {
// One engine for the whole process, seeded on the first call; later calls go on with the same
// sequence. Drawing changes the engine without a lock, so calls belong on one thread.
std::mt19937& randomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace simple_chat_detail

namespace chat_detail_ns = simple_chat_detail;

// The later initialisers read chatter_ and not the parameter, which has been moved from.
// conversation_ comes out of session_, so the class must declare session_ before it: members are
// initialised in declaration order, whatever is written here.
SimpleChatViewController::SimpleChatViewController(std::string chatter, int conversationType)
    : chatter_(std::move(chatter)),
      conversationType_(conversationType),
      partners_(chatter_, conversationType_),
      session_(ChatSession::make(chatter_, conversationType_)),
      conversation_(session_->conversation()) {
  setHidesBottomBarWhenPushed(true);
  // A null chatCourse_ means an ordinary chat for the rest of the class: no greetings are asked
  // for, no score flower is set up, and the title follows the group's subject.
  if (conversation_) chatCourse_ = ChatTool::getChatCourse(*conversation_);
}

SimpleChatViewController::~SimpleChatViewController() {
  // A screen destroyed before its view was loaded has no table yet.
  if (tableView_) {
    tableView_->setDelegate({});
    tableView_->setDataSource({});
  }
  NSNotificationCenter::defaultCenter().removeObserver(backgroundToken_);
  // Takes the plain pointer, since no shared or weak pointer to this object can be obtained any
  // more once its destructor runs.
  chat_detail_ns::chatManager().removeDelegate(this);
}

// The shared owner of this screen, mostly turned into a weak pointer at once. The parts built in
// buildViews are owned by the screen, so a strong capture in their callbacks would form a cycle
// and the screen would never be freed. Not usable in the constructor, where no shared owner exists
// yet.
std::shared_ptr<SimpleChatViewController> SimpleChatViewController::self() {
  return std::static_pointer_cast<SimpleChatViewController>(sharedController());
}

void SimpleChatViewController::setChatTitle(const std::string& title) {
  chatTitle_ = title;
  setTitle(title);
  // Before the top bar exists the title is just stored.
  if (topBar_) placeTitle();
}

// Replaces the course in the screen and writes it into the conversation. A null course clears the
// member but leaves what the conversation has stored. An empty class name is passed as no value,
// not as an empty string.
void SimpleChatViewController::setChatCourse(std::shared_ptr<ChatCourse> course) {
  chatCourse_ = std::move(course);
  if (!chatCourse_ || !conversation_) return;
  const std::string classname = chatCourse_->classname;
  ChatTool::setCourseConversation(*conversation_, ChatCourse::chatCourseStrByChatCourse(*chatCourse_), std::nullopt,
                                  classname.empty() ? std::nullopt : std::optional<std::string>(classname));
}

void SimpleChatViewController::openChatSettings() { detailBtnAction(); }

// A message with no sender counts as the user's own, just like one carrying the user's id.
bool SimpleChatViewController::isOwn(const EMMessage& message) const {
  return message.from().empty() || message.from() == BaseUserConfigInfo::getUserUID();
}

// --- Set-up ---

void SimpleChatViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  if (conversationType_ == 1) chatGroup_ = chat_detail_ns::chatManager().groupWithId(chatter_);
  const auto me = self();
  // Removed before it is added, so this object does not stay registered twice. The main queue is
  // named because the callbacks touch the table.
  chat_detail_ns::chatManager().removeDelegate(this);
  chat_detail_ns::chatManager().addDelegate(std::weak_ptr<IChatManagerDelegate>(me), &DispatchQueue::main());

  std::weak_ptr<SimpleChatViewController> weak = me;
  backgroundToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIApplication::kDidEnterBackgroundNotification, nullptr, [weak](const NSNotification&) {
        if (auto screen = weak.lock()) screen->applicationDidEnterBackground();
      });
  // Has to come before the next lines: it creates rowTaps_, which is registered as the device
  // manager's delegate, and chatToolBar_, which receives the draft.
  buildViews();
  EMCDDeviceManager::sharedInstance().setDelegate(std::weak_ptr<EMCDDeviceManagerDelegate>(rowTaps_));
  // The steps have to be in place before loadMoreMessages below, or the first page would be listed
  // without its partner lookup and, in a course chat, without its greetings.
  startSession();

  if (conversation_) {
    // The extension need not be an object, so both reads test that first; otherwise the draft
    // counts as empty and the mention flag as false.
    const Json ext = conversation_->ext();
    const std::string draft = ext.is_object() ? DictionaryValues::text(ext, "saveMessage") : "";
    if (!draft.empty()) {
      chatToolBar_->inputTextView().setText(draft);
      chatToolBar_->resetFrame();
    }
    const auto atTo = ext.is_object() ? ext.find(kHasAtToKey) : ext.end();
    // Only a real boolean true sets the flag: a stored 1 or "true" leaves it false.
    hasAtTo_ = ext.is_object() && atTo != ext.end() && atTo->is_boolean() && atTo->get<bool>();
    if (hasAtTo_) {
      // Called for its side effect: the first call builds the view, hidden, and stores it in
      // atToView_, which the next lines add and show.
      atToView();
      view()->addSubview(atToView_);
      atToView_->setHidden(false);
    }
  }
  if (conversationType_ == 1) {
    // The mute state is the group's description's: first the stored one, then the fetched.
    if (chatGroup_) applyGroup(chatGroup_);
    // The answer replaces chatGroup_, which the more panel also reads through its callback. On an
    // error or a missing group the stored group's state stays as it was applied above.
    chat_detail_ns::chatManager().asyncFetchGroupInfo(
        chatter_,
        [weak](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
          auto screen = weak.lock();
          if (!screen || error || !group) return;
          screen->chatGroup_ = group;
          screen->applyGroup(group);
        },
        &DispatchQueue::main());
  }
  loadMoreMessages();
  courseMenu_->createSheetView();
  // The owner may not be known yet at this point; applyGroup takes the flower away again once the
  // group shows that the user owns it.
  if (chatCourse_ && !isGroupOwer() && topBar_) scoreFlower_->setupNewPetalView(*topBar_, 76);
}

// Builds the views and the parts, giving each part a Host of callbacks instead of the screen
// itself. The order matters in places: the table needs menu_ for its long press, and photos_ must
// exist before the more panel's host copies it.
void SimpleChatViewController::buildViews() {
  UIView& root = *view();
  const CGRect bounds = root.bounds();
  const auto me = self();
  const CGFloat barHeight = DXMessageToolBar::defaultHeight();

  ChatRowTaps::Host tapsHost;
  tapsHost.session = session_;
  tapsHost.conversationType = conversationType_;
  // Handed over as a question and not as a value, because setChatCourse can replace the course
  // after the part is built. The other course and group callbacks work the same way.
  tapsHost.course = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    return screen ? screen->chatCourse_ : nullptr;
  };
  // Gives a plain pointer that is null once the screen is gone, so it should be tested and used at
  // once, not stored.
  tapsHost.table = [weak = std::weak_ptr(me)]() -> UITableView* {
    auto screen = weak.lock();
    return screen ? screen->tableView_.get() : nullptr;
  };
  // Pushes the next screen just as it is given, while customPushViewController also sets it to
  // hide the bottom bar and skips a null one.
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
    screen.reloadTableViewDataWithMessage(message);
  });
  tapsHost.courseAction = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, int64_t tag,
                                                          const std::shared_ptr<ChatCourse>& course) {
    screen.switchAttachmentTag(tag, course);
  });
  rowTaps_ = ChatRowTaps::make(std::move(tapsHost));

  ChatCourseMenu::Host menuHost;
  menuHost.chatter = chatter_;
  menuHost.course = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    return screen ? screen->chatCourse_ : nullptr;
  };
  menuHost.isOwner = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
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
    screen.applySilenceSwitch(on);
  });
  // Not owned: this points to the screen's view, so it must not be used after the screen has gone.
  menuHost.parent = &root;
  courseMenu_ = ChatCourseMenu::make(std::move(menuHost));
  // The user id is read at each call, so a change of user is seen; with no user it is an empty
  // string.
  scoreFlower_ = ChatScoreFlower::create(
      *this, {[weak = std::weak_ptr(me)] {
                auto screen = weak.lock();
                return screen ? screen->chatCourse_ : nullptr;
              },
              [] { return VeldoUserConfigInfo::getUserUID().value_or(""); },
              guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen, const std::string& text) {
                screen.showAndDismissMessage(text);
              })});

  // The table fills the space between the two bars. With a view 600 high, a top bar of 60 and an
  // input bar of 50, it starts at 60 and is 600 - 50 - 60 = 490 high.
  tableView_ = std::make_shared<UITableView>(
      CGRectMake(0, kTopBarHeight, bounds.size.width, bounds.size.height - barHeight - kTopBarHeight));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleWidth);
  tableView_->setBackgroundColor(UIColor::colorWithRGB255(231, 233, 237));
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  tableView_->setDataSource(std::weak_ptr<UITableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<UITableViewDelegate>(me));
  ChatMessageMenu::Host menuPartHost;
  menuPartHost.session = session_;
  menuPartHost.chatter = chatter_;
  // Points to a member of this screen, so it is valid only as long as the screen lives. The menu
  // is also held by the table's gesture recognizer.
  menuPartHost.partners = &partners_;
  menuPartHost.table = [weak = std::weak_ptr(me)]() -> UITableView* {
    auto screen = weak.lock();
    return screen ? screen->tableView_.get() : nullptr;
  };
  menuPartHost.inputBar = [weak = std::weak_ptr(me)]() -> DXMessageToolBar* {
    auto screen = weak.lock();
    return screen ? screen->chatToolBar_.get() : nullptr;
  };
  menuPartHost.push = pushAsIs;
  menu_ = ChatMessageMenu::make(std::move(menuPartHost));
  auto press = std::make_shared<UILongPressGestureRecognizer>(menu_, &ChatMessageMenu::handleLongPress);
  tableView_->addGestureRecognizer(press);
  root.addSubview(tableView_);

  // Built here but not yet in the table: refreshTableView installs it as the table's header while
  // an older page loads, and showPage takes it out again.
  refreshHeader_ = std::make_shared<UIView>(CGRectMake(0, 0, bounds.size.width, kRefreshHeaderHeight));
  refreshHeader_->setBackgroundColor(UIColor::clearColor());
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  spinner_->setFrame(CGRectMake(bounds.size.width / 2, kRefreshHeaderHeight / 2, 20, 20));
  refreshHeader_->addSubview(spinner_);
  refreshHeader_->setHidden(true);

  root.addSubview(topToolbar().sharedView());

  // Starts hidden; numberOfRowsInSection shows it whenever the list is empty. The table already
  // has its data source by now and may ask before this label exists, hence the null test there.
  tipLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, 160, 25));
  tipLabel_->setCenter(root.center());
  tipLabel_->setTextAlignment(NSTextAlignmentCenter);
  tipLabel_->setText(kEmptyTip);
  tipLabel_->setTextColor(UIColor::colorWithWhite(0.8));
  tipLabel_->setHidden(true);
  root.addSubview(tipLabel_);

  chatToolBar_ = std::make_shared<DXMessageToolBar>(
      CGRectMake(0, bounds.size.height - barHeight, bounds.size.width, barHeight));
  chatToolBar_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth);
  // Sits directly below the bar's normal height, inside the bar, so it shows when the bar grows by
  // kMorePanelHeight.
  auto moreView = std::make_shared<DXChatBarMoreView>(CGRectMake(0, barHeight, bounds.size.width, kMorePanelHeight), 0);
  chatToolBar_->setMoreView(moreView);
  chatToolBar_->delegate = me;
  root.addSubview(chatToolBar_);

  ChatPhotoPicking::Host photoHost;
  photoHost.present = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                      const std::shared_ptr<UIViewController>& picker) {
    screen.presentViewController(picker, true);
  });
  photoHost.send = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen,
                                                   const std::shared_ptr<UIImage>& image) {
    screen.sendImageMessage(image);
  });
  photoHost.hideKeyboard = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) { screen.keyBoardHidden(); });
  // The panel counts as open at exactly this height. With a bar of 50 and a panel of 200 that is
  // 250; any other height counts as closed. didChangeFrameToHeight makes the same test, so the two
  // must change together.
  photoHost.panelOpen = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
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
  panelHost.course = [weak = std::weak_ptr(me)] {
    auto screen = weak.lock();
    return screen ? screen->chatCourse_ : nullptr;
  };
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
  // Pops everything above this screen, however many screens the panel's part has pushed.
  panelHost.backToChat = guardedBy(std::weak_ptr(me), [](SimpleChatViewController& screen) {
    if (auto* navigation = screen.navigationController()) navigation->popToViewController(&screen, true);
  });
  panelHost.photos = photos_;
  morePanel_ = ChatMorePanel::make(std::move(panelHost));
  // The view holds its delegate weakly; morePanel_ is what keeps the panel alive.
  moreView->delegate = std::weak_ptr<DXChatBarMoreViewDelegate>(morePanel_);

  // A tap anywhere in the table puts away whatever is open: the keyboard or panel, the course
  // sheet and the long-press menu.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak = std::weak_ptr(me)](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) {
      screen->keyBoardHidden();
      screen->courseMenu_->hideSheetView();
      screen->menu_->resignMenu();
    }
  });
  // Without this a recognised tap would cancel the touch for the rows below, and taps on their
  // bubbles could get lost.
  tap->setCancelsTouchesInView(false);
  tableView_->addGestureRecognizer(tap);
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
    // The course is tested once, when the steps are put together, so a course set later does not
    // add this step.
    steps.nothingStored = [weak] {
      if (auto screen = weak.lock()) screen->addHelloMessages();
    };
  }
  session_->setSteps(std::move(steps));
}

// Also run after cards were sent, to list them from the store.
void SimpleChatViewController::loadMoreMessages() {
  session_->loadNewest(guardedPage());
}

ChatSession::PageShown SimpleChatViewController::guardedPage() {
  return [weak = std::weak_ptr<SimpleChatViewController>(self())](const ChatSession::Page& page) {
    if (auto screen = weak.lock()) screen->showPage(page);
  };
}

ChatSession::AddedShown SimpleChatViewController::guardedAdded() {
  return [weak = std::weak_ptr<SimpleChatViewController>(self())](const ChatSession::Added& added) {
    if (auto screen = weak.lock()) screen->showAdded(added);
  };
}

// Draws a page the session has loaded and keeps the reader's place. An older page goes above the
// rows on screen, so the offset moves down by the height gained; the newest page is shown from its
// end.
void SimpleChatViewController::showPage(const ChatSession::Page& page) {
  spinner_->stopAnimating();
  refreshHeader_->setHidden(true);
  if (page.messages.empty()) {
    tableView_->setTableHeaderView(nullptr);
    // The reload makes the table ask for its row count again, and that is what shows or hides the
    // empty tip.
    if (page.reachedStart) tableView_->reloadData();
    return;
  }
  // The header has to go before the height is measured, or it would be counted in the old height
  // and missing from the new one.
  if (page.older) tableView_->setTableHeaderView(nullptr);
  // Finishes pending layout, so that contentSize is the height of the rows as they stand now. The
  // second call below does the same for the new rows.
  tableView_->layoutIfNeeded();
  const CGFloat before = tableView_->contentSize().height;
  tableView_->reloadData();
  tableView_->layoutIfNeeded();
  const CGFloat after = tableView_->contentSize().height;
  // With an older page, rows growing from 1000 to 1600 and a header of 40 give 1600 - 1040 = 560:
  // the row that was first now lies 40 points below the table's top, under the end of the new
  // rows. With the newest page, 1600 high in a table of 500, the offset is 1100, the very end.
  const CGFloat top = page.older ? after - (before + kRefreshHeaderHeight) : after - tableView_->bounds().size.height;
  // Rows shorter than the table would give a negative offset, which scrollViewDidScroll takes as a
  // pull for older messages; zero keeps them at the top.
  tableView_->setContentOffset(CGPointMake(0, std::max<CGFloat>(0, top)), false);
  for (const auto& message : page.messages) downloadMessageAttachments(message);
}

void SimpleChatViewController::showAdded(const ChatSession::Added& added) {
  if (!tableView_) return;
  tableView_->reloadData();
  // A reader who has scrolled up keeps their place when someone else's message arrives; the user's
  // own message is brought into sight from anywhere.
  if (isAtBottom_ || added.own) scrollViewToBottom(true);
}

void SimpleChatViewController::refreshTableView() {
  // A pull reports many negative offsets, and each one ends up here; a refusal by the session
  // leaves the header and the spinner alone.
  if (!session_->beginOlder()) return;
  tableView_->setTableHeaderView(refreshHeader_);
  refreshHeader_->setHidden(false);
  spinner_->startAnimating();
  std::weak_ptr<SimpleChatViewController> weak = self();
  // The load starts only after kOlderPageDelay, so the spinner is seen for at least that long;
  // showPage stops it.
  RunLoop::main().performAfter(kOlderPageDelay, [weak] {
    if (auto screen = weak.lock()) screen->session_->loadOlder(screen->guardedPage());
  });
}

void SimpleChatViewController::addMessage(const std::shared_ptr<EMMessage>& message) {
  session_->add(message, guardedAdded());
}

// Moves to the last row. Content 1200 high in a table of 500 gives the offset 700; content that
// fits is left where it is, and the scrolling flag unchanged.
void SimpleChatViewController::scrollViewToBottom(bool animated) {
  tableView_->layoutIfNeeded();
  const CGFloat content = tableView_->contentSize().height;
  const CGFloat height = tableView_->bounds().size.height;
  if (content <= height) return;
  // Set before the move and true only for an animated one. Until the animation ends, or the reader
  // starts to drag, isAtBottom_ may be false although the list is on its way down.
  scrollingToBottom_ = animated;
  tableView_->setContentOffset(CGPointMake(0, content - height), animated);
}

void SimpleChatViewController::scrollViewDidEndScrollingAnimation(UIScrollView&) { scrollingToBottom_ = false; }

// Rows that change their height where the reader follows the last one (at the bottom,
// or on the way there) keep it in sight.
void SimpleChatViewController::reloadKeepingTheBottom() {
  // Read before the reload, since new row heights can move the end away from the current offset.
  const bool follow = isAtBottom_ || scrollingToBottom_;
  tableView_->reloadData();
  // A scroll under way goes on animated towards the new end; a list already resting there jumps
  // without animation.
  if (follow) scrollViewToBottom(scrollingToBottom_);
}

void SimpleChatViewController::keyBoardHidden() { chatToolBar_->endEditing(true); }

void SimpleChatViewController::scrollViewDidScroll(UIScrollView& scroll) {
  const CGPoint offset = scroll.contentOffset();
  if (offset.y < 0) refreshTableView();
  // A device pixel of tolerance: offsets in fractions of a point never land exactly.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // On a screen of scale 3 the tolerance is about 0.33 points: offset 699.8 and height 500 against
  // content of 1200 differ by 0.2, so this is the bottom. An offset of 690 is not.
  isAtBottom_ = std::fabs(offset.y + scroll.bounds().size.height - scroll.contentSize().height) <= pixel;
}

void SimpleChatViewController::scrollViewWillBeginDragging(UIScrollView&) {
  // The reader has taken over, so later reloads must not pull the list down again.
  scrollingToBottom_ = false;
  keyBoardHidden();
}

// --- Rows ---

int64_t SimpleChatViewController::numberOfRowsInSection(UITableView&, int64_t) {
  if (tipLabel_) tipLabel_->setHidden(!session_->rows().empty());
  return static_cast<int64_t>(session_->rows().size());
}

std::optional<CGFloat> SimpleChatViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  // An index past the end gets no height and, in cellForRowAtIndexPath, an empty cell, instead of
  // a read outside the rows.
  if (row >= session_->rows().size()) return 0;
  const MessageModel* model = ChatRowList::model(session_->rows()[row]);
  // Rows without a model are the time and hint rows, which share one fixed height.
  return model ? EMChatViewCell::heightForMessageModel(*model) : EMChatTimeCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> SimpleChatViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (row >= session_->rows().size()) return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  const ChatRow& item = session_->rows()[row];
  if (const auto* held = std::get_if<std::shared_ptr<MessageModel>>(&item)) {
    // The identifier depends on the model, so a reused cell was made for the same kind of bubble.
    const std::string identifier = EMChatViewCell::cellIdentifierForMessageModel(**held);
    auto cell = std::dynamic_pointer_cast<EMChatViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = std::make_shared<EMChatViewCell>(*held, identifier);
    // A plain pointer: rowTaps_ has to outlive the cells that are still in use.
    cell->delegate = rowTaps_.get();
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    // Names and pictures go in before the model, so that setMessageModel finds them already set.
    configureCell(*cell, **held);
    cell->setMessageModel(*held);
    return cell;
  }
  // What is not a message is a time row, which holds a string, or the hint row. The test has to
  // come before std::get below, which throws if the row holds another type.
  const bool time = ChatRowList::isTimeRow(item);
  const std::string identifier = time ? "MessageCellTime" : "MessageCellHint";
  auto cell = std::dynamic_pointer_cast<EMChatTimeCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<EMChatTimeCell>(identifier);
  cell->setBackgroundColor(UIColor::clearColor());
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  if (time) {
    cell->setTime(std::get<std::string>(item));
  } else {
    cell->setHint(kUninstalledHint, UIColor::colorWithWhite(0.6));
  }
  return cell;
}

// Chooses the name and picture of the other side. Names are set in groups alone: a greeting in a
// course chat speaks as the course, a known person shows the name or, if that is empty, the nick,
// and an unknown one the sender name from the message, or the username if there is no message.
void SimpleChatViewController::configureCell(EMChatViewCell& cell, const MessageModel& model) {
  const std::shared_ptr<PersonInfo> person = partners_.person(model.username);
  cell.receive_picUrl = person ? person->headUrl : "";
  if (conversationType_ == 1) {
    // Greetings are recognised by their message id, which contains "hello".
    const bool greeting = model.messageId().find("hello") != std::string::npos;
    if (greeting && chatCourse_) {
      cell.receive_name = chatCourse_->coursename;
      cell.receive_picUrl = chatCourse_->imageUrl;
    } else if (person) {
      cell.receive_name = person->name.empty() ? person->nick : person->name;
    } else {
      cell.receive_name = model.message ? model.message->groupSenderName() : model.username;
    }
  }
  cell.sender_picUrl = BaseUserConfigInfo::getUserHeadPicUrl();
}

// --- Sending ---

void SimpleChatViewController::didChangeFrameToHeight(CGFloat height) {
  photos_->panelChanged(height == DXMessageToolBar::defaultHeight() + kMorePanelHeight);
  CGRect frame = tableView_->frame();
  frame.size.height = view()->bounds().size.height - height - frame.origin.y;
  tableView_->setFrame(frame);
  scrollViewToBottom(false);
}

void SimpleChatViewController::inputTextViewWillBeginEditing(UITextView&) {
  // The menu controller is shared by the whole app, so items left by the long-press menu would
  // otherwise turn up in the text field's own menu.
  UIMenuController::sharedMenuController().setMenuItems({});
}

// Stores the draft in the conversation at each change. The extension is copied, changed and set
// back, so its other keys survive; one that is not an object is replaced by a new object.
void SimpleChatViewController::inputTextViewDidChange(const std::string& draft) {
  if (!conversation_) return;
  Json ext = conversation_->ext();
  if (!ext.is_object()) ext = Json::object();
  ext[kDraftKey] = draft;
  conversation_->setExt(std::move(ext));
}

void SimpleChatViewController::didSendText(const std::string& text) {
  // Clears the stored draft, or the text just sent would be back in the input bar when the chat is
  // next opened.
  inputTextViewDidChange("");
  session_->sendTyped(text, guardedAdded());
}

// --- Composing and sending ---

void SimpleChatViewController::sendImageMessage(const std::shared_ptr<UIImage>& image) {
  session_->sendImage(image, guardedAdded());
}

bool SimpleChatViewController::canRecord() {
  // Shared with the callback, which may run after this method has returned and must still have
  // somewhere to write. The method returns what the flag holds by then, and it starts as true.
  auto allowed = std::make_shared<bool>(true);
  AVAudioSession::sharedInstance().requestRecordPermission([allowed](bool granted) { *allowed = granted; });
  return *allowed;
}

void SimpleChatViewController::didStartRecordingVoiceAction(DXRecordView& overlay) {
  if (!canRecord()) return;
  // Held from here until the recording is finished, cancelled or cut off by the background; a new
  // way of ending a recording has to release it too.
  recordingHold_.emplace();
  // addSubview needs a shared pointer, which the overlay reference does not give. If the cast
  // fails, the recording goes on without the overlay.
  auto shown = std::dynamic_pointer_cast<UIView>(overlay.shared_from_this());
  if (shown) {
    shown->setCenter(view()->center());
    view()->addSubview(shown);
    view()->bringSubviewToFront(shown.get());
  }
  // The seconds since 1970 and a random number below 100000, in decimal.
  const std::string fileName = std::to_string(static_cast<int64_t>(Clock::nowSeconds())) +
                               std::to_string(std::uniform_int_distribution<int>(0, 99999)(simple_chat_detail::randomEngine()));
  EMCDDeviceManager::sharedInstance().asyncStartRecordingWithFileName(fileName, [](const EMErrorPtr& error) {
    if (error) Log::info(NSBundle::mainBundle().localizedStringForKey("message.startRecordFail"));
  });
}

void SimpleChatViewController::didCancelRecordingVoiceAction(DXRecordView&) {
  recordingHold_.reset();
  EMCDDeviceManager::sharedInstance().cancelCurrentRecording();
}

// Ends the recording and sends it from the completion. On an error nothing is sent: the user gets
// the hint, and the record button is locked for a short time.
void SimpleChatViewController::didFinishRecoingVoiceAction(DXRecordView&) {
  recordingHold_.reset();
  std::weak_ptr<SimpleChatViewController> weak = self();
  EMCDDeviceManager::sharedInstance().asyncStopRecordingWithCompletion(
      [weak](const std::string& amrPath, int seconds, const EMErrorPtr& error) {
        auto screen = weak.lock();
        if (!screen) return;
        if (error) {
          showHudInView(*screen, *screen->view(), NSBundle::mainBundle().localizedStringForKey("media.timeShort"));
          screen->chatToolBar_->recordButton().setEnabled(false);
          // This is the step that takes the hint away and unlocks the button. It holds the screen
          // weakly again, so the wait does not keep a closed screen alive.
          DispatchQueue::main().asyncAfter(kTooShortLock, [weak] {
            auto later = weak.lock();
            if (!later) return;
            hideHud(*later);
            later->chatToolBar_->recordButton().setEnabled(true);
          });
          return;
        }
        screen->session_->sendVoice(std::make_shared<EMChatVoice>(amrPath, "audio", seconds), screen->guardedAdded());
      });
}

UIView& SimpleChatViewController::atToView() {
  if (!atToView_) {
    const CGFloat width = view()->bounds().size.width;
    // Placed against the right edge: in a view 375 wide it starts at 325. The flexible left margin
    // keeps it there when the width changes.
    atToView_ = std::make_shared<UIView>(CGRectMake(width - 50, 104, 50, 20));
    atToView_->setBackgroundColor(UIColor::whiteColor());
    atToView_->layer().setCornerRadius(10);
    atToView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    auto label = std::make_shared<UILabel>(CGRectMake(5, 0, 45, 20));
    label->setText(kAtToTitle);
    label->setFont(getDefaultFontWithSize(14));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(UIColor::colorWithRed(0 / 255.0, 153 / 255.0, 255 / 255.0));
    atToView_->addSubview(label);
    atToView_->setHidden(true);
    auto tap = std::make_shared<UITapGestureRecognizer>(
        [weak = std::weak_ptr<SimpleChatViewController>(self())](UIGestureRecognizer&) {
          if (auto screen = weak.lock()) screen->tapAtToViewAction();
        });
    atToView_->addGestureRecognizer(tap);
  }
  return *atToView_;
}

// Scrolls to the latest listed message that mentions the user and hides the button. Only rows
// already loaded are searched; if none matches, the button stays, so a later tap can try again
// after older pages have come in.
void SimpleChatViewController::tapAtToViewAction() {
  if (!hasAtTo_) return;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Counts down without going below zero: with 3 rows i is 2, 1, 0, and with none the body does
  // not run.
  for (size_t i = session_->rows().size(); i-- > 0;) {
    const MessageModel* model = ChatRowList::model(session_->rows()[i]);
    if (!model || !model->ext.is_object()) continue;
    const auto found = model->ext.find("atToInfo");
    if (found == model->ext.end() || !found->is_array()) continue;
    const bool mentionsMe = std::any_of(found->begin(), found->end(), [&](const Json& entry) {
      return entry.is_object() && DictionaryValues::text(entry, "uid") == uid;
    });
    if (!mentionsMe) continue;
    tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0),
                                       UITableViewScrollPositionTop, true);
    if (atToView_) atToView_->setHidden(true);
    return;
  }
}

// Writes the extension only when the flag is really set, so an unneeded store is avoided. hasAtTo_
// keeps its value, and the button goes on working while the screen lives.
void SimpleChatViewController::clearAtTo() {
  if (!conversation_) return;
  Json ext = conversation_->ext();
  if (!ext.is_object()) return;
  const auto found = ext.find(kHasAtToKey);
  if (found == ext.end() || !found->is_boolean() || !found->get<bool>()) return;
  ext[kHasAtToKey] = false;
  conversation_->setExt(std::move(ext));
}

// --- Taps in rows ---

void SimpleChatViewController::routerEventWithName(const ChatRowEvent& event) { rowTaps_->routerEventWithName(event); }

void SimpleChatViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, animated);
}

// --- The more panel's cards ---

void SimpleChatViewController::sendAttachments(const Json& attachments) {
  // Anything but an array is sent as an empty list.
  const Json items = attachments.is_array() ? attachments : Json::array();
  std::weak_ptr<SimpleChatViewController> weak = self();
  session_->sendCards(items, kCardInterval, [weak] {
    if (auto screen = weak.lock()) screen->loadMoreMessages();
  });
}

// --- Leaving ---

void SimpleChatViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Looked up afresh, so marking as read and clearAtTo below work on the manager's current
  // conversation; both skip a null one.
  conversation_ = chat_detail_ns::chatManager().conversationForChatter(chatter_, conversationType_);
  if (conversation_) conversation_->markAllMessagesAsRead(true);
  rowTaps_->stopAudioPlaying();
  courseMenu_->hideSheetView();
  clearAtTo();
}

// Closes the session and stops playback even when there is no navigation controller. It then
// returns to the first screen, counted from the bottom of the stack, that is the session list or
// the user information, skipping any in between; if there is neither, it goes back one step.
void SimpleChatViewController::didClickBackBtn() {
  session_->close();
  EMCDDeviceManager::sharedInstance().stopPlaying();
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  for (const auto& screen : navigation->viewControllers()) {
    const std::string name = ScreenMakers::nameOf(*screen);
    if (name == ScreenMakers::kSimpleSession || name == "UserInforViewController") {
      navigation->popToViewController(screen.get(), true);
      return;
    }
  }
  navigation->popViewControllerAnimated(true);
}

// Gives up a recording in progress, as the touch holding the button will not end normally.
// viewWillDisappear is not relied on here, so reading and the mention flag are settled in this
// place as well.
void SimpleChatViewController::applicationDidEnterBackground() {
  chatToolBar_->cancelTouchRecord();
  recordingHold_.reset();
  if (conversation_) conversation_->markAllMessagesAsRead(true);
  clearAtTo();
}

// --- Kit events ---

void SimpleChatViewController::didSendMessage(const std::shared_ptr<EMMessage>& message, const EMErrorPtr&) {
  if (!message) return;
  // The row may hold another object for the same message, so the delivery state is copied over;
  // when it is the same object there is nothing to copy.
  if (const auto index = ChatRowList::indexOfMessage(session_->rows(), message->messageId())) {
    const MessageModel* model = ChatRowList::model(session_->rows()[*index]);
    if (model->message && model->message != message) model->message->setDeliveryState(message->deliveryState());
  }
  tableView_->reloadData();
  scrollViewToBottom(true);
}

void SimpleChatViewController::didReceiveHasReadResponse(const EMReceipt& receipt) {
  // The receipt's chatId is matched against message ids here, not against the conversation.
  if (const auto index = ChatRowList::indexOfMessage(session_->rows(), receipt.chatId)) {
    const MessageModel* model = ChatRowList::model(session_->rows()[*index]);
    if (model->message) model->message->setIsReadAcked(true);
  }
  reloadKeepingTheBottom();
}

void SimpleChatViewController::didMessageAttachmentsStatusChanged(const std::shared_ptr<EMMessage>& message,
                                                                  const EMErrorPtr& error) {
  if (error || !message) return;
  // A message without a body gives null, both casts then give null, and nothing is reloaded.
  const auto body = message->firstBody();
  if (const auto* image = dynamic_cast<const EMImageMessageBody*>(body.get())) {
    if (image->thumbnailDownloadStatus() == EMAttachmentDownloadSuccessed) reloadTableViewDataWithMessage(message);
  } else if (const auto* voice = dynamic_cast<const EMVoiceMessageBody*>(body.get())) {
    if (voice->attachmentDownloadStatus() == EMAttachmentDownloadSuccessed) reloadTableViewDataWithMessage(message);
  }
}

void SimpleChatViewController::didReceiveMessage(const std::shared_ptr<EMMessage>& message) {
  // The manager reports messages of every conversation, so those of others are dropped here.
  if (!message || !conversation_ || message->conversationChatter() != conversation_->chatter()) return;
  addMessage(message);
  session_->acknowledge({message});
}

void SimpleChatViewController::didReceiveCmdMessage(const std::shared_ptr<EMMessage>& message) {
  if (!message || !conversation_ || message->conversationChatter() != conversation_->chatter()) return;
  const auto& bodies = message->messageBodies();
  // The last body decides; a message without bodies is ignored.
  const auto* command = bodies.empty() ? nullptr : dynamic_cast<const EMCommandMessageBody*>(bodies.back().get());
  if (!command || command->action() != "silentTalk") return;
  // Any member can send the command: it only makes the screen ask for the group,
  // whose description then decides the mute state (groupDidUpdateInfo).
  chat_detail_ns::chatManager().asyncFetchGroupInfo(chatter_);
}

void SimpleChatViewController::didReceiveMessageId(const std::string& messageId, const std::string& chatter,
                                                   const EMErrorPtr& error) {
  // Acts on failures alone: the message is marked as failed and its row is rebuilt to show it. A
  // call without an error changes nothing.
  if (!error || !conversation_ || chatter != conversation_->chatter()) return;
  const auto index = ChatRowList::indexOfMessage(session_->rows(), messageId);
  if (!index) return;
  const auto message = ChatRowList::model(session_->rows()[*index])->message;
  if (!message) return;
  message->setDeliveryState(EMMessageDeliveryStateFailure);
  replaceRow(messageId, message);
}

void SimpleChatViewController::groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
  if (error || !group || group->groupId() != chatter_) return;
  chatGroup_ = group;
  applyGroup(group);
}

void SimpleChatViewController::applyGroup(const std::shared_ptr<EMGroup>& group) {
  // The owner (found once the group is known) has no score flower.
  if (chatCourse_ && isGroupOwer()) scoreFlower_->removePetalView();
  // An empty owner means it is not known, and the bar is left as it is. Otherwise the two entries
  // are shown to the owner and hidden from everyone else.
  if (chatCourse_ && chatToolBar_ && !group->owner().empty())
    chatToolBar_->setHideVoteAndAq(group->owner() != BaseUserConfigInfo::getUserUID());
  if (!chatCourse_ && !group->groupSubject().empty()) {
    setChatTitle(ChatTool::groupSubject(group->groupSubject(), chatter_, group->occupants(), 1));
  }
  // The callback uses this directly and not a weak pointer, so it has to run before the call
  // returns. Only the first of the three flags matters here.
  ChatTool::parseGroupDescription(group->groupDescription(),
                                  [this](bool silent, bool, bool) { setSilent(silent); });
}

void SimpleChatViewController::setSilent(bool silent) {
  if (silent) keepSilent();
  else cancelSilent();
}

void SimpleChatViewController::replaceRow(const std::string& messageId, const std::shared_ptr<EMMessage>& message) {
  // The index is looked up at the moment of the change, because rows may have been added above
  // since the reload was asked for. A message no longer listed is skipped.
  const auto index = ChatRowList::indexOfMessage(session_->rows(), messageId);
  if (!index) return;
  // The new model goes in before the table is told, since the reload asks the data source for the
  // row straight away.
  session_->rows()[*index] = MessageModelManager::modelWithMessage(message);
  tableView_->beginUpdates();
  tableView_->reloadRowsAtIndexPaths({chat_detail_ns::rowPath(*index)}, UITableViewRowAnimationNone);
  tableView_->endUpdates();
}

// Reaches the row by way of the session's queue and then the main one, where rows and table are
// changed. The message is held until then, the screen is not.
void SimpleChatViewController::reloadTableViewDataWithMessage(const std::shared_ptr<EMMessage>& message) {
  if (!message || message->conversationChatter() != chatter_) return;
  std::weak_ptr<SimpleChatViewController> weak = self();
  session_->queue().async([weak, message] {
    DispatchQueue::main().async([weak, message] {
      if (auto screen = weak.lock()) screen->replaceRow(message->messageId(), message);
    });
  });
}

// --- Attachments ---

void SimpleChatViewController::downloadMessageAttachments(const std::shared_ptr<EMMessage>& message) {
  const auto body = message->firstBody();
  if (const auto* pictured = dynamic_cast<const EMThumbnailedMessageBody*>(body.get())) {
    // Depends on the order of the enum: states below EMAttachmentDownloadFailure are left alone,
    // that one and those after it are fetched. The voice branch draws the same line.
    if (pictured->thumbnailDownloadStatus() < EMAttachmentDownloadFailure) return;
    std::weak_ptr<SimpleChatViewController> weak = self();
    chat_detail_ns::chatManager().asyncFetchMessageThumbnail(
        message, {},
        [weak](const std::shared_ptr<EMMessage>& fetched, const EMErrorPtr& error) {
          if (auto screen = weak.lock(); screen && !error) screen->reloadTableViewDataWithMessage(fetched);
        },
        &DispatchQueue::main());
  } else if (const auto* voice = dynamic_cast<const EMVoiceMessageBody*>(body.get())) {
    if (voice->attachmentDownloadStatus() >= EMAttachmentDownloadFailure) {
      chat_detail_ns::chatManager().asyncFetchMessage(message);
    }
  }
}

// --- The long-press menu ---

bool SimpleChatViewController::canPerformAction(const std::string& action, const void* sender) const {
  return ChatMessageMenu::isMenuAction(action) || QMViewController::canPerformAction(action, sender);
}

bool SimpleChatViewController::performAction(const std::string& action, const void* sender) {
  // The chat's menu is tried first, and the base class gets the actions it does not take.
  return menu_->perform(action) || QMViewController::performAction(action, sender);
}

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/chat/data/records/ChatExtraMessages.h"
#include "app/chat/screens/ChatCourseItems.h"
#include "app/chat/data/ChatPartners.h"
#include "app/chat/screens/ChatSession.h"
#include "app/chat/screens/ChatComposer.h"
#include "app/chat/screens/ChatCourseMenu.h"
#include "app/chat/screens/ChatKitEvents.h"
#include "app/chat/screens/ChatScoreFlower.h"
#include "app/chat/screens/ChatSilence.h"
#include "app/chat/screens/ChatMessageList.h"
#include "app/chat/screens/ChatMessageMenu.h"
#include "app/chat/screens/ChatMessageRows.h"
#include "app/chat/screens/ChatMorePanel.h"
#include "app/chat/screens/ChatPhotoPicking.h"
#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/screens/ChatRowTaps.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/foundation/BusyEvents.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

class ChatCourse;
class DispatchQueue;
class MessageCenterView;
class ToolbarWithTitle;
class EMChatVoice;
class EMConversation;
class EMGroup;
class EMMessage;
class PersonInfo;
class UIActivityIndicatorView;
class UIButton;
class UIGestureRecognizer;
class UIImage;
class UIImageView;
class UILabel;
class MessageReadManager;
class UIAlertView;

// The chat screen: one conversation of the chat kit (a single chat, a group chat
// or a course chat), shown from its `ChatSession` (the history paged back 20
// messages at a time, time rows where the minute changes, sending and read
// acknowledgements), with the input bar at the bottom, the kit's events while it
// is open (delivery, arrivals, receipts, failures, group updates) and the
// long-press menu of a message. Person lookups run as the session's steps on its
// queue. Once back is tapped, no result touches the list any more.
class SimpleChatViewController : public QMViewController,
                                 public ChatEventHandler,
                                 public ChatExtraMessages {
 public:
  static constexpr CGFloat kMorePanelHeight = 225;
  static constexpr CGFloat kTopBarHeight = 64;
  static constexpr const char* kRefreshAllCellData = "refreshAllCellData";
  // The forwarding history's kind of a chat destination.
  static constexpr int64_t kChatDestinationType = 4;

  SimpleChatViewController(std::string chatter, int conversationType);
  SimpleChatViewController(std::string chatter, bool isGroup)
      : SimpleChatViewController(std::move(chatter), isGroup ? 1 : 0) {}
  ~SimpleChatViewController() override;
  // The course of a course chat (its descriptor goes into the conversation's
  // extension, with the class name as the subtitle).
  void setChatCourse(std::shared_ptr<ChatCourse> course);
  const std::shared_ptr<ChatCourse>& chatCourse() const { return chatCourse_; }
  const std::shared_ptr<EMGroup>& chatGroup() const { return chatGroup_; }
  void setChatGroup(std::shared_ptr<EMGroup> group) { chatGroup_ = std::move(group); }

  // --- The course side ---
  // The group's owner (the teacher): the kit group's owner is the user's id.
  bool isGroupOwer() const;
  // The course's greetings and the items pages hand over.
  ChatCourseItems& courseItems() const { return *courseItems_; }
  // Items a page hands over: status 1 inserted here, 0 (or none) sent as cards, others dropped.
  void addExtraMessages(const Json& messages) override;
  // The course menu under the top bar and what its items open.
  ChatCourseMenu& courseMenu() const { return *courseMenu_; }
  // The mute state: a banner over the bar for members, a placeholder for the owner.
  ChatSilence& silence() const { return *silence_; }

  // --- The top bar and partners (SimpleChatViewControllerHeader.cpp) ---
  ToolbarWithTitle& topToolbar();
  // The settings of a plain chat.
  void detailBtnAction();
  // On the message queue: partners not known yet are asked for; a single chat's
  // partner who has not installed the client gets the hint row once.
  void getPersonInfoAndConfirmStatus(const std::vector<std::shared_ptr<EMMessage>>& messages);
  void resetTitleWithActive(bool active);
  // A student's score flower on the top bar (made with the views).
  ChatScoreFlower& scoreFlower() const { return *scoreFlower_; }
  bool hintShown() const { return hintShown_; }
  // The screen's hint box for three seconds.
  void showAndDismissMessage(const std::string& text);
  MessageCenterView& messageView();

  void setChatTitle(const std::string& title);
  const std::string& chatTitle() const { return chatTitle_; }
  const std::string& chatter() const { return chatter_; }
  int conversationType() const { return conversationType_; }
  // The type messages are sent with: the conversation type below 3, else 0.
  int messageType() const { return session_->messageType(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- The list and its history ---
  // The newest page in place of the rows.
  void loadMoreMessages();
  void keyBoardHidden();
  void didClickBackBtn();
  // The settings button: the chat's settings screen, by name.
  void openChatSettings();

  // --- The long-press menu ---
  ChatMessageMenu& messageMenu() const { return *menu_; }
  bool canPerformAction(const std::string& action, const void* sender) const override;
  bool performAction(const std::string& action, const void* sender) override;

  // --- What tests and the other sides of the screen read ---
  ChatSession& session() const { return *session_; }
  // The rows as the list shows them.
  ChatMessageList& list() const { return *list_; }
  DXMessageToolBar& chatToolBar() const { return *chatToolBar_; }
  UIButton& settingsButton() const { return *settingsButton_; }
  // Names and pictures of partners by chat account.
  ChatPartners& partners() { return partners_; }

  // --- Composing and sending ---
  // What the input bar reports, and the "@我的" control.
  ChatComposer& composer() const { return *composer_; }
  // The camera, the album and the offered newest photo.
  ChatPhotoPicking& photos() const { return *photos_; }

  // --- The more panel ---
  // The panel's items and what its pickers answer.
  ChatMorePanel& morePanel() const { return *morePanel_; }
  // One card message per item, in order and 0.2 s apart on the screen's queue,
  // then one reload of the list from the conversation.
  void sendAttachments(const Json& attachments);
  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);



  // --- Taps in rows ---
  // The rows' events come up the responder chain; the taps part does them.
  void routerEventWithName(const ChatRowEvent& event) override;
  ChatRowTaps& rowTaps() const { return *rowTaps_; }
  // The course sheet's action of a tag for a course (the course side of the chat).
  virtual void switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course);

 private:
  std::shared_ptr<SimpleChatViewController> self();
  void buildViews();
  void startSession();
  void recordForwardingDestination();
  void applyGroup(const std::shared_ptr<EMGroup>& group);
  void placeTitle();
  void applicationDidEnterBackground();

  const std::string chatter_;
  const int conversationType_;
  ChatPartners partners_;
  const std::shared_ptr<ChatSession> session_;
  std::shared_ptr<EMConversation> conversation_;
  std::shared_ptr<ChatCourse> chatCourse_;
  std::shared_ptr<EMGroup> chatGroup_;
  std::string chatTitle_;



  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<MessageCenterView> messageView_;
  bool hintShown_ = false;
  std::shared_ptr<UIButton> settingsButton_;
  std::shared_ptr<DXMessageToolBar> chatToolBar_;
  std::shared_ptr<ChatPhotoPicking> photos_;
  std::shared_ptr<ChatMorePanel> morePanel_;
  std::shared_ptr<ChatCourseMenu> courseMenu_;
  std::shared_ptr<ChatScoreFlower> scoreFlower_;
  std::shared_ptr<ChatRowTaps> rowTaps_;
  std::shared_ptr<ChatMessageList> list_;
  std::shared_ptr<ChatKitEvents> kitEvents_;
  std::shared_ptr<ChatCourseItems> courseItems_;
  std::shared_ptr<ChatSilence> silence_;
  std::shared_ptr<ChatMessageMenu> menu_;
  std::shared_ptr<ChatComposer> composer_;
  NSNotificationCenter::ObserverToken backgroundToken_;
};

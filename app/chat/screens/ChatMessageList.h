#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/chat/screens/ChatSession.h"
#include "platform/ui/UITableView.h"

class ChatCourse;
class ChatPartners;
class EMChatViewCell;
class EMChatViewCellDelegate;
class EMMessage;
class MessageModel;
class UIActivityIndicatorView;
class UILabel;

// The chat's list of rows: the conversation's messages, their time rows and the
// hint row as the session holds them, drawn by the message and time cells. It
// shows what the session's pages and arrivals bring (an older page keeps the row
// in view that was on top, a new page or an own message goes to the end), asks for
// the older page when pulled down past the top, follows the end while the reader
// is there, and fetches the attachments of the messages a page brought.
class ChatMessageList : public UITableViewDataSource,
                        public UITableViewDelegate,
                        public std::enable_shared_from_this<ChatMessageList> {
 public:
  static constexpr CGFloat kRefreshHeaderHeight = 40;
  static constexpr double kOlderPageDelay = 1.0;
  static constexpr const char* kEmptyTip = "你们可以交流了";
  static constexpr const char* kUninstalledHint = "对方未安装客户端，已发送邀请";

  struct Host {
    std::shared_ptr<ChatSession> session;
    // Names and pictures of the senders.
    const ChatPartners* partners = nullptr;
    // The chat's course (course chats), as it is now: its greetings show the course.
    std::function<std::shared_ptr<ChatCourse>()> course;
    // Where the cells report their taps.
    EMChatViewCellDelegate* cellDelegate = nullptr;
    // A drag of the list puts the keyboard away.
    std::function<void()> hideKeyboard;
  };

  // The list `frame` in its parent; the empty tip centred on `centre`.
  static std::shared_ptr<ChatMessageList> make(Host host, CGRect frame, CGPoint centre);
  ChatMessageList(Host host, CGRect frame, CGPoint centre);
  ~ChatMessageList() override;

  // What the session's loads and additions answer, shown while the list lives.
  ChatSession::PageShown pageShown();
  ChatSession::AddedShown addedShown();
  // The older page, after the spinner's second; nothing while a load runs or once
  // everything is listed.
  void refreshTableView();
  void scrollViewToBottom(bool animated);
  // Rows whose records changed in place (a delivery, a receipt, the senders' names, a
  // voice that starts or stops) are drawn again in their own cells and rows that joined
  // at the end join, in one batch: a finger on a bubble, its menu and the reader's place
  // stay.
  void redrawRows();
  // The row the session put at `row` (the hint row), in place: the rows in sight keep
  // their places on screen.
  void showInsertedRow(size_t row);
  // Rows that change their height where the reader follows the last one keep it in sight.
  void reloadKeepingTheBottom();
  // The message's row drawn again from `message`.
  void replaceRow(const std::string& messageId, const std::shared_ptr<EMMessage>& message);
  // The same once the session's queue has passed what it holds (an attachment arrived).
  void reloadTableViewDataWithMessage(const std::shared_ptr<EMMessage>& message);
  void downloadMessageAttachments(const std::shared_ptr<EMMessage>& message);

  UITableView& tableView() const { return *tableView_; }
  const std::shared_ptr<UITableView>& sharedTable() const { return tableView_; }
  UILabel& tipLabel() const { return *tipLabel_; }
  const std::shared_ptr<UILabel>& sharedTip() const { return tipLabel_; }
  bool isAtBottom() const { return isAtBottom_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void scrollViewDidScroll(UIScrollView&) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;
  void scrollViewDidEndScrollingAnimation(UIScrollView&) override;

 private:
  void showPage(const ChatSession::Page& page);
  void showAdded(const ChatSession::Added& added);
  void configureCell(EMChatViewCell& cell, const MessageModel& model);

  Host host_;
  bool isAtBottom_ = true;
  bool scrollingToBottom_ = false;  // an animated scroll to the last row is under way
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> refreshHeader_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UILabel> tipLabel_;
};

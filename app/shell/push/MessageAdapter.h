#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/shell/push/Message.h"
#include "platform/core/Json.h"

class UIViewController;

class MessageAdapterDelegate {
 public:
  virtual ~MessageAdapterDelegate() = default;
  // The screen of the message, to be shown.
  virtual void MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) = 0;
  // The record of a news item or a catalogue book could not be built.
  virtual void MessageAdapterDidFailed() {}
};

// Chooses and makes the screen of a server message by its type, from the
// message's body (a JSON text): 1 and 2 news items, 3 an academic book, 4 a
// journal article, 5 a newspaper article, 6 a catalogue book, 7 an outside news
// page, 8 a rich-text message, 30 a notice, 31 friend requests, 32 group join
// requests; other types do nothing. Types 1, 2 and 6 build their record on a
// global queue and continue on the main thread; a running build keeps the
// adapter alive until its result has been delivered. Main thread.
class MessageAdapter : public std::enable_shared_from_this<MessageAdapter> {
 public:
  static std::shared_ptr<MessageAdapter> adapter();

  void setDelegate(std::weak_ptr<MessageAdapterDelegate> delegate) { delegate_ = std::move(delegate); }

  void openMessage(const std::optional<std::string>& body, const Message& message);

  // The news reader's start page on the learning service.
  static constexpr const char* kNewspaperDetailPath = "/webapp/scribe/detail?skey=%@&id=%@&stype=np";
  static constexpr const char* kRssDetailPath = "/webapp/scribe/detail?skey=%@&id=%@&stype=rss";

 private:
  MessageAdapter() = default;

  void openRssNewsMessage(const Json& body, bool newspaper);
  void openBookMessage(const Json& body);
  void openJournalMessage(const Json& body);
  void openNewsPaperMessage(const Json& body);
  void openOpdsBookMessage(const Json& body);
  void openExternalNewsMessage(const Json& body, const std::string& title);
  void openRichTextMessage(const Json& body, const std::string& title);
  void openNoticeMessage(const std::string& noticeId);
  void openFriendCheckListViewController();
  void openGroupCheckListViewController();
  void finish(const std::shared_ptr<UIViewController>& screen);
  void fail();

  std::weak_ptr<MessageAdapterDelegate> delegate_;
};

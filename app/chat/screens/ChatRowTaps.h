#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "platform/core/Json.h"
#include "platform/kits/chat/EMCDDeviceManagerDelegate.h"

class ChatCourse;
class ChatSession;
class EMMessage;
class MessageModel;
class MessageReadManager;
class UITableView;
class UIViewController;

// What a tap in a chat row does: a link opens its page, a voice message plays (on
// the earpiece while the phone is held to the ear), a picture opens the viewer over
// the conversation's pictures, a card opens the screen of what it carries, an
// avatar the sender's page, a failed message is sent again. The cells and the
// proximity sensor report here; the screen pushes what it opens.
class ChatRowTaps : public EMChatViewCellDelegate,
                    public EMCDDeviceManagerDelegate,
                    public std::enable_shared_from_this<ChatRowTaps> {
 public:
  static constexpr int64_t kCourseSheetTag = 160306;
  static constexpr int64_t kCourseLinkTag = 160305;
  static constexpr size_t kNotebookTitleLimit = 20;
  static constexpr const char* kHomeworkTitle = "作业通知";

  struct Host {
    std::shared_ptr<ChatSession> session;
    int conversationType = 0;
    // The chat's course (course chats), as it is now.
    std::function<std::shared_ptr<ChatCourse>()> course;
    // The list, while the screen has one.
    std::function<UITableView*()> table;
    // Pushes a screen onto the chat's stack as it is set up.
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    // Takes the keyboard away from the input bar.
    std::function<void()> resignInput;
    std::function<void(const std::string&)> hint;
    // Shows the message's row again once its attachment changed.
    std::function<void(const std::shared_ptr<EMMessage>&)> reloadMessage;
    // The course sheet's action of a tag for a course.
    std::function<void(int64_t, const std::shared_ptr<ChatCourse>&)> courseAction;
  };

  explicit ChatRowTaps(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<ChatRowTaps> make(Host host) { return std::make_shared<ChatRowTaps>(std::move(host)); }

  // The rows' events, as the screen receives them up the responder chain.
  void routerEventWithName(const ChatRowEvent& event);
  void chatTextCellUrlPressed(const std::string& url);
  void chatAudioCellBubblePressed(const std::shared_ptr<MessageModel>& model);
  void chatImageCellBubblePressed(const std::shared_ptr<MessageModel>& model);
  void proximitySensorChanged(bool isCloseToUser) override;
  void stopAudioPlaying();
  MessageReadManager& messageReadManager() const;
  bool isPlayingAudio() const { return isPlayingAudio_; }
  void setIsPlayingAudio(bool playing) { isPlayingAudio_ = playing; }

  // Web pages opened from the chat: never the page of a web app, so a page's
  // bridge commands run only on the service's own hosts.
  void toggleWebBrowserWithLinkUrl(const std::string& link, const std::string& title, bool hideTabbarFlag);
  // The same pushed with the bar hidden, with a toolbar type (a link of a message
  // opens with no title).
  void toggleWebBrowserWithToolbarType(const std::string& link, const std::optional<std::string>& title,
                                       int64_t toolbarType = 1);
  void toggleTopicListWithGroupID(const std::string& groupId);
  // Pushes with the bottom bar hidden, the keyboard put away first.
  void pushVcAndResignFr(const std::shared_ptr<UIViewController>& screen, bool animated);

  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) override;
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quoteInfo, int64_t attachmentType) override;
  void containControlActionWithAttachment(const Json& attachment) override;
  // The toolbar type a course card asks for: 0, 1 or 2; absent or other 1.
  static int64_t courseCardToolbarType(const Json& payload);

 private:
  void pushHidingBar(const std::shared_ptr<UIViewController>& screen);
  void resendFromCell(EMChatViewCell* cell);
  void openSendersPage(const MessageModel& model);

  Host host_;
  bool isPlayingAudio_ = false;
};

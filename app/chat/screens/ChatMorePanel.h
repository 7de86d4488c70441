#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/chat/screens/bar/DXChatBarMoreView.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/resource/data/records/ResSelectRequest.h"
#include "platform/core/Json.h"

class ChatCourse;
class ChatPhotoPicking;
class EMGroup;
class UIViewController;

// The chat's more panel: its items (camera and album through the photos, notes,
// resources, a discussion, the vote and question pages) and what the pickers
// answer, sent into the conversation as cards, at most six at a time.
class ChatMorePanel : public DXChatBarMoreViewDelegate,
                      public NewNoteListViewControllerDelegate,
                      public ResMainSelectDelegate,
                      public SendNotificationViewControllerDelegate,
                      public std::enable_shared_from_this<ChatMorePanel> {
 public:
  static constexpr const char* kNotesTitle = "笔记";
  static constexpr const char* kDiscussTitle = "主题讨论";
  static constexpr const char* kVoteTitle = "投票";
  static constexpr const char* kQuestionTitle = "问答";
  static constexpr const char* kVotePath = "/votePhone/preAddVote?uid=%@&appType=1";
  static constexpr const char* kQuestionPath = "/questionPhone/preAddQuestion?uid=%@&appType=1";
  static constexpr const char* kTooManyNotes = "笔记数量过多,最多只能选择6个";
  static constexpr const char* kTooManyResources = "数量过多,最多只能选择6个";
  static constexpr size_t kMaxPickedCards = 6;

  struct Host {
    std::string chatter;
    int conversationType = 0;
    // The chat's group (group chats) and course (course chats), as they are now.
    std::function<std::shared_ptr<EMGroup>()> group;
    std::function<std::shared_ptr<ChatCourse>()> course;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    std::function<void()> hideKeyboard;
    std::function<void(const std::string&)> hint;
    // Sends the cards in order; may be called off the main thread.
    std::function<void(const Json& cards)> sendCards;
    // Back to the chat from the pickers above it.
    std::function<void()> backToChat;
    std::shared_ptr<ChatPhotoPicking> photos;
  };

  explicit ChatMorePanel(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<ChatMorePanel> make(Host host) { return std::make_shared<ChatMorePanel>(std::move(host)); }

  void moreViewTakePicAction(DXChatBarMoreView&) override;
  void moreViewPhotoAction(DXChatBarMoreView&) override;
  void moreViewNoteAction(DXChatBarMoreView&) override;
  void moreViewCollectionAction(DXChatBarMoreView&) override;
  void moreViewDiscussAction(DXChatBarMoreView&) override;
  void moreViewVoteAction(DXChatBarMoreView&) override;
  void moreViewAqAction(DXChatBarMoreView&) override;
  void popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) override;
  void didTriggerSelectConfirmEventWithArrData(const std::vector<std::shared_ptr<QMResInfo>>& list) override;
  void didPublishWithNotice(const std::shared_ptr<NoticeInfo>& notice) override;

  // The chat's members: the notice composer's ids, the web pages' {"uid"} entries.
  std::vector<std::string> getChatOccupants4Notice() const;
  Json getChatOccupants() const;
  // What the vote and question pages are posted: {"data": JSON text of
  // {"uids", "courseInfo" (course chats), "chatid", "general"}}.
  Json webAppPostValues() const;
  void toggleWebAppViewControllerWithTitle(const std::string& title, const std::string& url);

 private:
  void hideKeyboard() const;
  void push(const std::shared_ptr<UIViewController>& screen) const;

  Host host_;
};

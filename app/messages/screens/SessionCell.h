#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/messages/screens/SessionRowCell.h"

class EMConversation;
class EMMessage;
class GroupChatHeadPicView;
class SessionPersonCache;
class UIButton;
class UILabel;

class SessionCellDelegate {
 public:
  virtual ~SessionCellDelegate() = default;
  // The chat id of the single-chat partner whose avatar was tapped.
  virtual void headerPicInCellTapActionWithUid(const std::string& uid) = 0;
};

// One chat conversation of the kit: avatar, name, summary of the last message,
// its time, the unread badge, the sticky tag and the swipe menu.
class SessionCell : public SessionRowCell {
 public:
  static constexpr const char* kNoMessageText = "还没有新消息";
  static constexpr const char* kForwardedText = "[转发]";
  static constexpr const char* kMentionText = "[有人@我]";
  static constexpr const char* kDataFlagText = "消息";

  SessionCell(UITableViewCellStyle style, const std::string& reuseIdentifier, bool withNeedMenu = true);

  // 1: the avatar is tappable (single chats); 0: it is not.
  int cellType = 0;
  bool showDataFlag = false;
  std::string searchKey;
  // When set, replaces the title at every layout pass.
  std::string name;
  std::weak_ptr<SessionCellDelegate> delegate;

  void configureSessionCell(const std::shared_ptr<EMConversation>& conversation,
                            const std::shared_ptr<SessionPersonCache>& personDict);
  // A group chat's row takes no avatar taps; a single chat's tells `avatarTaps`.
  void takeAvatarTaps(const EMConversation& conversation, const std::shared_ptr<SessionCellDelegate>& avatarTaps);

  const std::shared_ptr<EMConversation>& conversation() const { return conversation_; }
  int64_t unreadCount() const { return unreadCount_; }
  const std::string& timeStr() const { return timeStr_; }

  // The summary of a message by its last body's kind.
  static std::string subTitleMessageByMessage(const EMMessage* message);
  static std::string subTitleMessageByConversation(const EMConversation& conversation);
  static std::string lastMessageTimeByConversation(const EMConversation& conversation);
  static int64_t unreadMessageCountByConversation(const EMConversation& conversation);
  // The head-picture address sized for the avatar's pixels; "" for none.
  static std::string exchangeUrl(const std::string& url);

  // A group's members as the row shows them: pictures and names in member order,
  // walked until SessionPersonCache::kMaxMemberMisses members have missed the dictionary.
  struct Members {
    std::vector<std::string> pictures;
    std::vector<std::string> names;
  };
  static Members groupMembers(const std::vector<std::string>& occupants, SessionPersonCache& persons);

  GroupChatHeadPicView& headPicView() const { return *headPic_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& summaryLabel() const { return *summaryLabel_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UILabel& dataFlagLabel() const { return *flagLabel_; }
  UIButton& avatarButton() const { return *avatarButton_; }

  void layoutSubviews() override;

 protected:
  CGFloat topButtonWidth() const override { return isTop ? 100 : 50; }
  CGFloat deleteButtonWidth() const override { return 50; }

 private:
  void avatarTapped();
  void applySummaryStyle(const std::string& summary, const std::string& title);

  std::shared_ptr<EMConversation> conversation_;
  std::shared_ptr<SessionPersonCache> personDict_;
  int64_t unreadCount_ = 0;
  std::string timeStr_;
  std::shared_ptr<GroupChatHeadPicView> headPic_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> summaryLabel_;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UILabel> flagLabel_;
  std::shared_ptr<UIButton> avatarButton_;
};

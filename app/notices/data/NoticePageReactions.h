#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NoticeInfo;
class ReplyInfo;
class User_Infor;

// The notice page's praise of the notice and of its replies and the sender's pins
// of replies, each sent once at a time: a praise counts the user among the
// praisers at once on the service's yes, a pin or its removal lists the replies
// again. Refusals show the service's text. Main thread.
class NoticePageReactions : public std::enable_shared_from_this<NoticePageReactions> {
 public:
  struct Host {
    std::function<std::shared_ptr<NoticeInfo>()> notice;
    // The page's rows of top-level replies.
    std::function<std::vector<std::shared_ptr<ReplyInfo>>&()> rows;
    std::function<void(const std::string& text)> hint;
    // The notice's praise changed (its count and praisers with it).
    std::function<void()> noticePraised;
    // A reply's praise changed.
    std::function<void()> replyPraised;
    // A reply was pinned (or unpinned): the replies are to be listed again.
    std::function<void(bool pinned)> pinChanged;
  };
  static constexpr const char* kPinnedText = "置顶成功！";
  static constexpr const char* kUnpinnedText = "取消置顶成功！";
  static constexpr const char* kPinFailedText = "置顶失败！";
  static constexpr const char* kUnpinFailedText = "取消置顶失败！";

  explicit NoticePageReactions(Host host) : host_(std::move(host)) {}

  // Drops the first praiser whose uid is `uid`, letter case aside.
  static void removePraiserWithUid(std::vector<std::shared_ptr<User_Infor>>& praisers, const std::string& uid);
  // Pins the reply (`pin`) or unpins it, then lists the replies again.
  void changeTopState(const std::shared_ptr<ReplyInfo>& reply, bool pin);
  void addTopicTopState(const std::shared_ptr<ReplyInfo>& reply) { changeTopState(reply, true); }
  void cancelTopicTopState(const std::shared_ptr<ReplyInfo>& reply) { changeTopState(reply, false); }
  // The bar's praise: praises the notice, or withdraws the praise.
  void triggerPariseEvent();
  void praiseTopic(int action);
  void topicReplyPraiseWithAction(int action, const std::string& replyId, int64_t index);
  bool isPraising() const { return isPraising_; }
  bool isReplyPraising() const { return isReplyPraising_; }
  bool isChangingTopicTopState() const { return isChangingTopicTopState_; }

 private:
  Host host_;
  bool isPraising_ = false, isReplyPraising_ = false, isChangingTopicTopState_ = false;
};

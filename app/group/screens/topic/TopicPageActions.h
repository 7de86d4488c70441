#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIAlertView.h"

class TopicReplyListViewController;

// What the user does to a topic's page besides writing and opening: praise of the
// topic and of replies, pinning, deleting the topic or a reply after a question,
// and the friend button of a reply row. Each request runs once at a time; the
// outcome patches the page's records and rows and shows the service's hint. The
// rows show only the buttons the user's rights allow; the service decides. The
// page owns it.
class TopicPageActions : public UIAlertViewDelegate, public std::enable_shared_from_this<TopicPageActions> {
 public:
  explicit TopicPageActions(std::weak_ptr<TopicReplyListViewController> page) : page_(std::move(page)) {}

  // The topic's praise turned over; 1 praise, 0 withdraw.
  void triggerPariseEvent();
  void praiseTopic(int64_t action);
  // The praise of the reply `replyId` at row `index` (-1: not listed; it is the
  // search's copy).
  void topicReplyPraiseWithAction(int64_t action, const std::string& replyId, int64_t index);
  // Pins the topic (`pin`) or unpins it.
  void changeTopState(bool pin);
  // The delete questions, then the deletions.
  void cancelTopicInTopicDetailViewCell();
  void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId);
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  void cancelTopic();
  void cancelReply(const std::string& replyId);
  // The friend button of the reply row `btnTag`.
  void addUserFriend(int64_t btnTag);

  // A request is out, for tests.
  bool isPraising() const { return isPraising_; }
  bool isReplyPraising() const { return isReplyPraising_; }
  bool isChangingTopicTopState() const { return isChangingTopicTopState_; }
  bool isDeleting() const { return isDeleting_; }
  bool isAddingFriend() const { return isAddingFriend_; }
  // The delete question while it shows.
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }

 private:
  std::weak_ptr<TopicPageActions> weakSelf() { return weak_from_this(); }
  void ask(const char* question, long tag);
  // The deletion's hint over the page while it runs; none when one runs already.
  std::shared_ptr<TopicReplyListViewController> beginDeleting(const char* text);
  std::shared_ptr<TopicReplyListViewController> endDeleting();

  std::weak_ptr<TopicReplyListViewController> page_;
  bool isPraising_ = false, isReplyPraising_ = false, isChangingTopicTopState_ = false, isDeleting_ = false,
       isAddingFriend_ = false;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::string pendingDeleteReplyId_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"

class NewTopicReplyView;
class ReplyInfo;
class TopicReplyListViewController;

// A topic page's replies: where a reply starts (the reply bar, the topic row, a
// reply row, an edit), the composer opened over the page, the reply the service
// took put into the list (or an edit applied), the unsent reply of the group shown
// in the bar, and what the page does when the keyboard closes. The delegate of the
// reply bar and of the composer; the page owns it.
class TopicReplyComposing : public NewTopicReplyBarDelegate,
                            public NewTopicReplyViewDelegate,
                            public std::enable_shared_from_this<TopicReplyComposing> {
 public:
  explicit TopicReplyComposing(std::weak_ptr<TopicReplyListViewController> page) : page_(std::move(page)) {}

  // The reply bar.
  void didTriggerReplyEventInReplyBar() override { publicationBtnAction(); }
  void didTriggerAddImageEventInReplyBar() override;
  void didTriggerPariseEventInReplyBar() override;
  void didTriggerTransmitEventInReplyBar() override;
  void publicationBtnAction();
  // From the rows.
  void replyTopicDetailInTopicDetailViewCell();
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index);
  void editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index);
  // Style 1 a new reply, 3 an edit; the composer is made and shown unless the bar is off.
  void toggleTopicReplyView(int64_t style, const std::string& content, const std::string& placeholder,
                            const Json& images, bool imageMode, bool replyMainTopic);

  // What the composer reports.
  void didPublishedInNewTopicReplyView(bool success, const std::optional<Json>& info, int64_t style) override;
  void didSaveInfoCacheInNewTopicReplyView(const std::string& text) override;
  void submitReplySuccedWithResponseInfo(const std::optional<Json>& info);
  void submitUpdateReplySuccedWithResponseInfo(const std::optional<Json>& info);

  // The unsent reply of the group as the bar's placeholder.
  void lastReplyCacheData();
  // While the page shows, a closing keyboard ends the reply.
  void watchKeyboard();
  void stopWatchingKeyboard();
  void dismissReplyInputView();

  // Reply state, for tests.
  int64_t replyLevel() const { return replyLevel_; }
  const std::string& replyID() const { return replyID_; }
  int64_t subRelyCellIndex() const { return subRelyCellIndex_; }
  const std::string& replyUUID() const { return replyUUID_; }
  bool isEditReplyMode() const { return isEditReplyMode_; }
  // The composer last opened, while it is shown.
  std::shared_ptr<NewTopicReplyView> replyComposer() const { return composer_.lock(); }

 private:
  void beginReplyOnRow(int64_t index);
  void placeNewTopReply(const std::shared_ptr<ReplyInfo>& reply);
  std::shared_ptr<ReplyInfo> newReplyFromAnswer(const Json& info) const;
  // The reply row `index` brought into view from below unless it shows.
  void scrollRowIntoViewAtBottom(int64_t index);
  // After replies came or went: the order, the praise bar and the topic row.
  void afterReplyListChange();

  std::weak_ptr<TopicReplyListViewController> page_;
  int64_t replyLevel_ = 0, subRelyCellIndex_ = 0;
  std::string replyID_, replyUUID_;
  bool isEditReplyMode_ = false;
  std::shared_ptr<ReplyInfo> curEditReplyInfo_;
  double tableViewContentOffsetY_ = 0;
  std::weak_ptr<NewTopicReplyView> composer_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};

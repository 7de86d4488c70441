#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMLongPressMenus.h"

class GroupImageView;
class ReplyInfo;

// What the owner of a group picture hears; all optional. `reply` is null for a
// topic's picture.
class GroupImageViewDelegate {
 public:
  virtual ~GroupImageViewDelegate() = default;
  virtual void didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void didTriggerShowEventInGroupImageView(GroupImageView& view, const std::shared_ptr<ReplyInfo>& reply) {
    (void)view;
    (void)reply;
  }
  virtual void didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void didTriggerEditTopicInGroupImageView() {}
  virtual void didTriggerReportEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void didTriggerReportTopicInGroupImageView() {}
};

// The picture view of the group area's cells: a long-press image view that knows
// the reply its picture belongs to and reports taps and menu items with it (the
// base's own delegate hears none of them).
class GroupImageView : public QMImageView {
 public:
  static std::shared_ptr<GroupImageView> create(CGRect frame = CGRectZero);
  explicit GroupImageView(CGRect frame);
  ~GroupImageView() override;
  // Takes each of a row's pictures out of the row, emptied, and empties the list.
  static void removeAll(std::vector<std::shared_ptr<GroupImageView>>& views);

  const std::shared_ptr<ReplyInfo>& replyInfo() const { return replyInfo_; }
  void setReplyInfo(std::shared_ptr<ReplyInfo> reply) { replyInfo_ = std::move(reply); }
  void setGroupImageViewDelegate(std::weak_ptr<GroupImageViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void handleSingleTapGesture(UIGestureRecognizer& recognizer) override;
  bool performAction(const std::string& action, const void* sender) override;

 private:
  std::shared_ptr<ReplyInfo> replyInfo_;
  std::weak_ptr<GroupImageViewDelegate> delegate_;
};

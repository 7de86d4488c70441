#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "app/group/screens/topic/ReplyRowCell.h"

class ReplyInfo;
class UIButton;
class UserAuthority;

// What a reply row of the notice page reports: a reply row's reports and the
// sender's pinning.
class NoticeReplyTableViewCellDelegate : public ReplyRowCellDelegate {
 public:
  virtual void topTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void cancelTopTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
};

// The notice page's reply row: the shared reply row with a "置顶" mark after the
// name of a pinned reply (the petal badge after it), and the sender of the notice
// (`sendSign` 1) pinning and unpinning from the text's and the top-level pictures'
// menus. A sub-reply's pictures go with the top-level reply's author, and one whose
// address gives no size opens unchanged. Rights come from the group's `userAuth`.
class NoticeReplyTableViewCell : public ReplyRowCell {
 public:
  static constexpr const char* kTopMarkTitle = "置顶";

  static std::vector<std::string> viewerAddresses(const ReplyInfo& reply) {
    return ReplyRowCell::viewerAddresses(reply, SizelessPicture::kUnchanged);
  }

  static std::shared_ptr<NoticeReplyTableViewCell> create(double cellWidth,
                                                          const std::string& reuseIdentifier = kReuseIdentifier);
  NoticeReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier);

  void setDelegate(std::weak_ptr<NoticeReplyTableViewCellDelegate> delegate);
  std::shared_ptr<UserAuthority> userAuth;
  int64_t sendSign = 0;

  // Answers the top-level reply, or deletes the sub-reply `tag` − 200.
  void toReply();
  void cancelSubReply(long tag);

  UIButton& topMark() const { return *topMark_; }
  NoticeReplyContentLabel& contentLabel() const;

  void addTopStateToTopic(const std::shared_ptr<ReplyInfo>& reply) override;
  void cancelTopStateForTopic(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;

 protected:
  std::shared_ptr<ReplyContentLabel> makeContentLabel(CGRect frame) override;
  void addNameMark(UIView& content) override;
  void placeNameMark(const ReplyInfo& reply, double nameLine) override;
  double badgeStart() const override;
  bool offersPinning() const override { return sendSign == 1; }
  const OperationAuthority* grantedOperations() const override;
  bool subPicturesGoWithTopAuthor() const override { return true; }

 private:
  std::weak_ptr<NoticeReplyTableViewCellDelegate> noticeDelegate_;
  std::shared_ptr<UIButton> topMark_;
};

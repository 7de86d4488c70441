#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/screens/topic/ReplyRowCell.h"

class ReplyInfo;
class UIButton;
class UILabel;
class UserAuthority;

// What the owner of a topic's reply row hears: what a notice's or a note's reply row
// reports, and the report and the pinning of a reply. The first four must be
// answered; the others are optional.
class TopicReplyTableViewCellDelegate : public ReplyRowCellDelegate {
 public:
  virtual void reportReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
    (void)reply;
    (void)index;
  }
  virtual void didTopicReplyTableViewCellToTopwithReplyInfo(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
    (void)reply;
    (void)index;
  }
  virtual void didTopicReplyTableViewCellToCancelTopwithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                                  int64_t index) {
    (void)reply;
    (void)index;
  }
};

// One floor of a topic: the shared reply row (`ReplyRowCell`) in the topic's look
// (`TopicReplyRowSizes::look()`: the text with its blank, reports in every menu,
// the topic's time, praise and badge places), a tap anywhere answering the floor,
// and the full pictures sized to two screens in the viewer. List mode
// (`setReplyInfo`) is the topic page's; detail mode (`setReplyInfoDetail`) the
// reply search's, with the words found coloured and without badge and friend
// button. `TopicReplyRowSizes` sizes a row before any cell exists. Made with create.
class TopicReplyTableViewCell : public ReplyRowCell {
 public:
  static constexpr const char* kUnknownFloor = "未知楼层";

  static std::shared_ptr<TopicReplyTableViewCell> create(double cellWidth, const std::string& reuseIdentifier);
  TopicReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier);

  void setDelegate(std::weak_ptr<TopicReplyTableViewCellDelegate> delegate);
  void setReplyIndex(int64_t index) { replyIndex = index; }
  void setUserAuth(std::shared_ptr<UserAuthority> rights) { userAuth_ = std::move(rights); }
  void setOrderReplyId(std::string id) { orderReplyId = std::move(id); }
  void setPetalViewCallBack(std::function<void(const std::shared_ptr<ReplyInfo>&)> block) {
    petalViewCallBack = std::move(block);
  }
  // The block hears the friend button's tag (the page sets it to the row).
  void setAddBtnCallBack(std::function<void(int64_t)> block);

  void setReplyInfo(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId);
  void setReplyInfoDetail(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId);

  void layoutSubviews() override;

  // Views, by the topic page's names.
  UIButton& addFriendBtn() const { return addFriendButton(); }
  UIView& pictureArea() const { return imageArea(); }
  UILabel& editNoteLabel() const { return editHintLabel(); }
  const std::vector<std::shared_ptr<GroupImageView>>& arrImageView() const { return imageViews(); }
  const std::vector<std::string>& arrImageUrl() const { return imageAddresses(); }

  // Parts' events beyond the shared row's.
  void reportReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void addTopStateToTopic() override;
  void cancelTopStateForTopic() override;
  void didTriggerReportEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;

  void toReply();
  void toggleParise();

 protected:
  const OperationAuthority* grantedOperations() const override;
  std::vector<std::string> pictureAddresses(const ReplyInfo& reply) const override;
  void fillText(ReplyContentLabel& label, const ReplyInfo& reply, const std::string& text) override;

 private:
  void styleTopicRow();

  std::weak_ptr<TopicReplyTableViewCellDelegate> topicDelegate_;
  std::shared_ptr<UserAuthority> userAuth_;
  std::shared_ptr<UIButton> background_;
  bool detail_ = false;
};

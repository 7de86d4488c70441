#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"

class ReplyInfo;
class TopicDetailTableViewCellDelegate;
class TopicInfo;
class UIButton;

// What the views of a topic's body row report, told to the row's owner: the taps on
// the head, the read count, the praisers, the sort button, the repost tip's author
// and the head's praise button; the topic's menu wherever a view offers it (the
// body, a picture, the card, the overlays over the head): delete, pin, unpin, edit
// and report, where the body's "reply" is an edit for those who may edit; links and
// addresses in the body and the card; a picture's tap with its place among the
// shown ones. The row owns it and is its host.
class TopicDetailRowActions : public ReplyContentLabelDelegate,
                              public GroupImageViewDelegate,
                              public TransmitInfoViewDelegate,
                              public QMCopyableLabelDelegate {
 public:
  struct Host {
    std::function<std::shared_ptr<TopicDetailTableViewCellDelegate>()> delegate;
    std::function<int64_t()> topicIndex;
    std::function<std::shared_ptr<TopicInfo>()> topic;
    // Whether the user may edit the topic.
    std::function<bool()> mayEdit;
    // The shown pictures and the addresses the viewer gets, in the same order.
    std::function<const std::vector<std::shared_ptr<GroupImageView>>&()> pictures;
    std::function<const std::vector<std::string>&()> previews;
    // The praise bar's sort button, which a press turns over.
    std::function<UIButton&()> sortButton;
  };

  explicit TopicDetailRowActions(Host host) : host_(std::move(host)) {}

  // The row's buttons.
  void headAction();
  void readCountAction();
  void praiseListAction();
  void sortAction();
  void repostNameAction();
  void headPraiseAction();
  // A link handed in from outside the body (a forwarded address).
  void didTransferLinkSelected(const std::string& url);
  void transmitAction();

  // The views' events.
  void deleteReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void addSubReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void addTopStateToTopic() override;
  void cancelTopStateForTopic() override;
  void editTopic() override;
  void reportTopic() override;
  void didReplyContentLabelSelectLinkWithURL(const std::string& url) override;
  void replyContentLabelSelectAddressWithComponents(const Json& components) override;
  void didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerShowEventInGroupImageView(GroupImageView& view, const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerEditTopicInGroupImageView() override;
  void didTriggerReportTopicInGroupImageView() override;
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitPopMenuDeletePressed(const void* sender, int64_t tag) override;
  void didTransmitPopMenuTopItemPressed(const void* sender, int64_t tag) override;
  void didTransmitPopMenuCancelTopItemPressed(const void* sender, int64_t tag) override;
  void didTransmitPopMenuEditItemPressed(const void* sender, int64_t tag) override;
  void didTransmitPopMenuReportItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuDeletePressed(const void* sender, int64_t tag) override;

 private:
  std::shared_ptr<TopicDetailTableViewCellDelegate> delegate() const { return host_.delegate(); }

  Host host_;
};

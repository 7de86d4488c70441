#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/widgets/GroupImageView.h"
#include "app/group/widgets/ReplyContentLabel.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class PetalStarView;
class ReplyInfo;
class TopicThumbnailRequests;
class UIButton;
class UILabel;
class UserAuthority;

// What a reply row of the notice page reports. The first four must be answered.
class NoticeReplyTableViewCellDelegate {
 public:
  virtual ~NoticeReplyTableViewCellDelegate() = default;
  virtual void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) = 0;
  virtual void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) = 0;
  virtual void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name,
                                           const std::string& pic) = 0;
  virtual void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                    bool showSubViews) = 0;
  virtual void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                                    int64_t index) {
    (void)reply;
    (void)index;
  }
  virtual void editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
    (void)reply;
    (void)index;
  }
  virtual void didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t index) {
    (void)url;
    (void)index;
  }
  virtual void topTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void cancelTopTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) { (void)components; }
};

// One top-level reply of a notice with all its sub-replies: the author's picture,
// name, "置顶" mark, petal badge and "+好友", floor and time (red up to five
// minutes), praise, the text, the pictures one under another, the edit note, and
// each sub-reply as a coloured line with its strip of small pictures (three show)
// and its own note. The sender of the notice (`sendSign` 1) may pin and unpin from
// the text's and pictures' menus. Heights are class computations from the same
// rules. Sizes are large/small by phone class.
class NoticeReplyTableViewCell : public UITableViewCell, public ReplyContentLabelDelegate, public GroupImageViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "ReplyCell";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kTopMarkTitle = "置顶";
  static constexpr const char* kFloorTimeFormat = "%@   %@";
  static constexpr const char* kPraiseImage = "group_topic_detail_praise.png";
  static constexpr const char* kPraisedImage = "group_topic_detail_praised.png";
  static constexpr long kPhotoTag = 101, kNameTag = 102, kPictureAreaTag = 103, kTimeTag = 104, kTextTag = 105,
                        kSubTextTag = 106, kSeparatorTag = 108, kNameButtonTag = 109, kEditNoteTag = 111,
                        kPraiseTag = 115, kSubStripTag = 500, kSubNoteTag = 50000;

  // --- measuring, without a cell ---
  static double getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId);
  static double getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth, const std::string& userId);
  // The text column's width, or with `isTopReply` off a sub-reply picture's side.
  static double getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply);
  // Writes "pwidth" and "pheight" into the entries; the stacked height with gaps.
  static double getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth);
  // "name: text  time" or "name回复other: text  time" (the time on its own line when
  // it does not fit on the last one).
  static std::string getSubReplyStr(const ReplyInfo& subReply, double width);
  // The shown line and its height at 16/14 within the width.
  static std::pair<std::string, double> subReplyTextAndHeight(const ReplyInfo& subReply, double width);
  // What the picture viewer opens for a reply's pictures: a top-level reply's
  // thumbnails; a sub-reply's full pictures sized to twice the screen, or the
  // unchanged address when it gives no size.
  static std::vector<std::string> viewerAddresses(const ReplyInfo& reply);

  static std::shared_ptr<NoticeReplyTableViewCell> create(double cellWidth,
                                                          const std::string& reuseIdentifier = kReuseIdentifier);
  NoticeReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier);
  ~NoticeReplyTableViewCell() override;

  void setDelegate(std::weak_ptr<NoticeReplyTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  int64_t replyIndex = 0;
  std::shared_ptr<UserAuthority> userAuth;
  int64_t sendSign = 0;
  std::function<void(const std::shared_ptr<ReplyInfo>&)> petalViewCallBack;
  std::function<void(const std::shared_ptr<ReplyInfo>&)> addFriendCallBack;

  void setReplyInfo(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId);
  void downloadPictures();
  void quitNetWork();
  void prepareForReuse() override;
  void layoutSubviews() override;
  // Answers the top-level reply, or deletes the sub-reply `tag` − 200.
  void toReply();
  void cancelSubReply(long tag);

  const std::shared_ptr<ReplyInfo>& replyInfo() const { return reply_; }
  UILabel& nameLabel() const { return *name_; }
  UIButton& nameButton() const { return *nameButton_; }
  UILabel& timeLabel() const { return *time_; }
  UIButton& topMark() const { return *topMark_; }
  UIButton& praiseButton() const { return *praise_; }
  UIButton& addFriendButton() const { return *addFriend_; }
  PetalStarView& petalView() const { return *petal_; }
  NoticeReplyContentLabel& contentLabel() const { return *text_; }
  UIView& imageArea() const { return *imageArea_; }
  UILabel& editHintLabel() const { return *hint_; }
  const std::vector<std::shared_ptr<ReplyContentLabel>>& subReplyLabels() const { return subLabels_; }
  const std::vector<std::shared_ptr<GroupImageView>>& imageViews() const { return imageViews_; }
  const std::vector<std::string>& imageAddresses() const { return imageAddresses_; }

  // --- the parts' events ---
  void addSubReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void deleteReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void editReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void addTopStateToTopic(const std::shared_ptr<ReplyInfo>& reply) override;
  void cancelTopStateForTopic(const std::shared_ptr<ReplyInfo>& reply) override;
  void didReplyContentLabelSelectLinkWithURL(const std::string& url) override;
  void replyContentLabelSelectAddressWithComponents(const Json& components) override;
  void didTriggerShowEventInGroupImageView(GroupImageView& view, const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;

 private:
  void setup();
  std::shared_ptr<GroupImageView> addImageView(UIView& parent, CGRect frame, long tag,
                                               const std::shared_ptr<ReplyInfo>& owner, bool own, bool pinning,
                                               const std::string& litimg);
  bool mayDelete(const std::string& createrId) const;
  bool mayEdit(const std::string& createrId) const;

  double cellWidth_;
  std::string userId_;
  bool exiting_ = false;
  std::weak_ptr<NoticeReplyTableViewCellDelegate> delegate_;
  std::shared_ptr<ReplyInfo> reply_;
  std::shared_ptr<GroupHeadPicView> headPic_;
  std::shared_ptr<UIButton> headButton_, nameButton_, praise_, addFriend_, topMark_;
  std::shared_ptr<UILabel> name_, time_, hint_;
  std::shared_ptr<PetalStarView> petal_;
  std::shared_ptr<NoticeReplyContentLabel> text_;
  std::shared_ptr<UIView> imageArea_, separator_;
  std::vector<std::shared_ptr<UIView>> subViews_;
  std::vector<std::shared_ptr<ReplyContentLabel>> subLabels_;
  std::vector<std::shared_ptr<GroupImageView>> imageViews_;
  std::vector<std::string> imageAddresses_;
  std::unique_ptr<TopicThumbnailRequests> thumbnails_;
};

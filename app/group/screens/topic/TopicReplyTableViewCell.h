#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/screens/topic/ReplyRowCell.h"
#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class PetalStarView;
class ReplyInfo;
class TopicThumbnailRequests;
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

// One floor of a topic: the author's photo, name, petal badge and "+好友", the
// floor and time (red for the last five minutes), praise, the text, the pictures
// one under another, the edit note, and every sub-reply with its strip of small
// pictures (three show, all load) and its own note. List mode (`setReplyInfo`)
// is the topic page's; detail mode (`setReplyInfoDetail`) the reply search's,
// without badge and friend button. The row decides nothing: every action reaches
// the delegate. `TopicReplyRowSizes` sizes a row from the same metrics before
// any cell exists. Made with create.
class TopicReplyTableViewCell : public UITableViewCell, public ReplyContentLabelDelegate, public GroupImageViewDelegate {
 public:
  static constexpr const char* kUnknownFloor = "未知楼层";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr long kPhotoTag = 101, kNameTag = 102, kPictureAreaTag = 103, kTimeTag = 104, kTextTag = 105,
                        kSubTextTag = 106, kSeparatorTag = 108, kNameButtonTag = 109, kEditNoteTag = 111,
                        kPraiseTag = 115, kSubStripTag = 500, kSubAuthorTag = 20000, kSubNoteTag = 50000;

  // --- The row ---
  static std::shared_ptr<TopicReplyTableViewCell> create(double cellWidth, const std::string& reuseIdentifier);
  TopicReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier);
  ~TopicReplyTableViewCell() override;

  void setDelegate(std::weak_ptr<TopicReplyTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void setReplyIndex(int64_t index) { replyIndex_ = index; }
  int64_t replyIndex() const { return replyIndex_; }
  void setUserAuth(std::shared_ptr<UserAuthority> rights) { userAuth_ = std::move(rights); }
  void setOrderReplyId(std::string id) { orderReplyId_ = std::move(id); }
  void setPetalViewCallBack(std::function<void(const std::shared_ptr<ReplyInfo>&)> block) {
    petalViewCallBack_ = std::move(block);
  }
  void setAddBtnCallBack(std::function<void(int64_t)> block) { addBtnCallBack_ = std::move(block); }
  const std::shared_ptr<ReplyInfo>& replyInfo() const { return replyInfo_; }

  void setReplyInfo(std::shared_ptr<ReplyInfo> reply, const std::string& userId);
  void setReplyInfoDetail(std::shared_ptr<ReplyInfo> reply, const std::string& userId);

  void layoutSubviews() override;
  void prepareForReuse() override;
  void quitNetWork();
  // Shows the thumbnails of the picture views built by the last fill.
  void downloadPictures();

  // Views, for owners and tests.
  GroupHeadPicView& headPic() const { return *headPic_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UIButton& nameButton() const { return *nameButton_; }
  PetalStarView& petalView() const { return *petalView_; }
  UIButton& addFriendBtn() const { return *addFriendBtn_; }
  UIButton& praiseButton() const { return *praiseButton_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  ReplyContentLabel& contentLabel() const { return *contentLabel_; }
  UIView& pictureArea() const { return *pictureArea_; }
  UILabel& editNoteLabel() const { return *editNoteLabel_; }
  const std::vector<std::shared_ptr<ReplyContentLabel>>& subReplyLabels() const { return subLabels_; }
  const std::vector<std::shared_ptr<GroupImageView>>& arrImageView() const { return arrImageView_; }
  const std::vector<std::string>& arrImageUrl() const { return arrImageUrl_; }
  const TopicThumbnailRequests& imageRequests() const { return *requests_; }
  // The bottom of the last laid-out view, in the row's coordinates.
  double laidOutBottom() const { return laidOutBottom_; }

  // Parts' events.
  void deleteReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void addSubReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void editReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void reportReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void addTopStateToTopic() override;
  void cancelTopStateForTopic() override;
  void didReplyContentLabelSelectLinkWithURL(const std::string& url) override;
  void replyContentLabelSelectAddressWithComponents(const Json& components) override;
  void didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerShowEventInGroupImageView(GroupImageView& view, const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerReportEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;

  void toReply();
  void toggleParise();

 private:
  void setup();
  void fill(std::shared_ptr<ReplyInfo> reply, const std::string& userId, bool detail);
  void layoutHeader(bool detail);
  double layoutSubReplies(double top, const std::string& userId);
  void addTopReplyImageViews(const std::string& userId);
  void addSubReplyImageViews(const std::shared_ptr<ReplyInfo>& sub, UIView& strip, const std::string& userId);
  std::shared_ptr<GroupImageView> pictureView(CGRect frame, long tag, const std::shared_ptr<ReplyInfo>& owner,
                                              bool ownerIsUser);
  void removeReplyViews();
  bool mayDelete(const std::string& createrId, const std::string& userId) const;
  bool mayEdit(const std::string& createrId, const std::string& userId) const;
  std::shared_ptr<TopicReplyTableViewCellDelegate> delegate() const { return delegate_.lock(); }

  const double cellWidth_;
  std::weak_ptr<TopicReplyTableViewCellDelegate> delegate_;
  int64_t replyIndex_ = 0;
  std::shared_ptr<UserAuthority> userAuth_;
  std::string orderReplyId_;
  std::function<void(const std::shared_ptr<ReplyInfo>&)> petalViewCallBack_;
  std::function<void(int64_t)> addBtnCallBack_;
  std::shared_ptr<ReplyInfo> replyInfo_;
  double laidOutBottom_ = 0;

  std::shared_ptr<UIButton> background_, headButton_, nameButton_, praiseButton_, addFriendBtn_;
  std::shared_ptr<GroupHeadPicView> headPic_;
  std::shared_ptr<UILabel> nameLabel_, timeLabel_, editNoteLabel_;
  std::shared_ptr<PetalStarView> petalView_;
  std::shared_ptr<ReplyContentLabel> contentLabel_;
  std::shared_ptr<UIView> pictureArea_, separator_;
  std::vector<std::shared_ptr<ReplyContentLabel>> subLabels_;
  std::vector<std::shared_ptr<UIView>> subViews_;
  std::vector<std::shared_ptr<GroupImageView>> arrImageView_;
  std::vector<std::string> arrImageUrl_;
  std::unique_ptr<TopicThumbnailRequests> requests_;
};

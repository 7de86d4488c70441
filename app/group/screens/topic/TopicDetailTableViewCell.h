#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/topic/TopicDetailRowActions.h"
#include "app/group/screens/topic/TopicDetailRowSizes.h"
#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/View.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class ReplyInfo;
class TopicInfo;
class TopicThumbnailRequests;
class UIButton;
class UILabel;
class User_Infor;
class UserAuthority;

// What the owner of a topic's body row hears. Every message is optional but the
// image tap, which every owner must answer.
class TopicDetailTableViewCellDelegate {
 public:
  virtual ~TopicDetailTableViewCellDelegate() = default;
  virtual void cancelTopicInTopicDetailViewCell() {}
  virtual void replyTopicDetailInTopicDetailViewCell() {}
  // A picture was tapped: its place among the shown pictures and their preview addresses.
  virtual void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& previews,
                                                     bool showSubViews) = 0;
  virtual void headImgTapActionWithIndex(int64_t index) { (void)index; }
  virtual void praiseViewTapActionWithIndex(int64_t index) { (void)index; }
  virtual void topTopicInTopicDetailViewCell() {}
  virtual void cancelTopTopicInTopicDetailViewCell() {}
  virtual void editTopicInTopicDetailViewCell() {}
  virtual void reportTopicInTopicDetailViewCell() {}
  virtual void praiseBtnPressedInTopicDetailViewCell() {}
  // `wasSelected`: the sort button's state before the press (true: newest first).
  virtual void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) { (void)wasSelected; }
  virtual void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void showUserInfoInTopicDetailTableViewCell(const std::string& uid) { (void)uid; }
  virtual void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) {
    (void)url;
    (void)index;
  }
  virtual void didTopicDetailSelectAddressWithComponents(const Json& components) { (void)components; }
  virtual void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
    (void)quote;
    (void)type;
  }
  virtual void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
    (void)quote;
    (void)type;
  }
  virtual void transmitTopicInTopicDetailViewCell() {}
};

// The first row of a topic's page (and of the reply search inside a topic): the
// author with unit, time and read count, the repost tip, title and text, the
// pictures one under another, the forwarded card, the edit hint and the praise bar
// with the first praisers, the count and the reply sort button. A long press on
// the text, a picture or (without text) the card offers the topic's menu by the
// user's rights. The row decides nothing: every action reaches the delegate
// through TopicDetailRowActions.
// The owner measures the topic with TopicDetailRowSizes (with images, the row's
// own flags) before laying the row out, since the measurement writes each
// picture's display size into the topic. Made with create.
class TopicDetailTableViewCell : public View<TopicDetailTableViewCell, UITableViewCell> {
 public:
  static constexpr const char* kReadFormat = "阅读:%ld";
  static constexpr const char* kSortAscendingImage = "group_topic_reply_asce_Btn.png";
  static constexpr const char* kSortDescendingImage = "group_topic_reply_desc_Btn.png";

  // --- The praise bar's texts (the topic page's floating bar shows the same) ---

  // The first three praisers' real names joined by "、"; "" for none.
  static std::string getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users);
  // " %ld人赞过" for 1 to 3, " 等%ld人赞过" from 4, "" below 1.
  static std::string praiseCountText(int64_t praiseCount);

  // --- The row ---
  // `cellWidth`: the table's width, which every layout call passes again.
  TopicDetailTableViewCell(double cellWidth, const std::string& reuseIdentifier);
  ~TopicDetailTableViewCell() override;

  void setDelegate(std::weak_ptr<TopicDetailTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void setTopicIndex(int64_t index) { topicIndex_ = index; }
  int64_t topicIndex() const { return topicIndex_; }
  void setUserAuth(std::shared_ptr<UserAuthority> rights) { userAuth_ = std::move(rights); }
  void setIsTopTopic(bool top) { isTopTopic_ = top; }
  void setCanOperateTopicTopState(bool on) { canOperateTopicTopState_ = on; }
  // 1: replies newest first (the sort button selected).
  void setSortOrderType(int32_t type) { sortOrderType_ = type; }
  void setOrderbyEnabled(bool on) { orderbyEnabled_ = on; }
  void setIsFromTopicList(bool on) { isFromTopicList_ = on; }
  const std::shared_ptr<TopicInfo>& topicInfo() const { return topicInfo_; }

  // The topic page's layout (mentions tappable).
  void setTopicInfo(std::shared_ptr<TopicInfo> topic, double cellWidth);
  // The reply search's layout: the first occurrence of `search` in the title and
  // in the text is coloured; mentions stay plain.
  void setTopicInfoDetail(std::shared_ptr<TopicInfo> topic, double cellWidth, const std::string& search);
  // The bottom of the last laid-out band, in the row's coordinates.
  double laidOutBottom() const { return laidOutBottom_; }

  void prepareForReuse() override;
  // Cancels the row's unfinished picture requests.
  void quitNetWork();

  // Views, for owners and tests.
  GroupHeadPicView& headPic() const { return *headPic_; }
  UIButton& headButton() const { return *headButton_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UIButton& nameButton() const { return *nameButton_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UILabel& readCountLabel() const { return *readCountLabel_; }
  UIButton& readCountButton() const { return *readCountButton_; }
  UILabel& unitLabel() const { return *unitLabel_; }
  UIButton& headPraiseButton() const { return *headPraiseButton_; }
  UILabel& repostTipLabel() const { return *repostTipLabel_; }
  // The invisible button over the forwarded topic's author in the tip, if any.
  UIButton* repostNameButton() const { return repostNameButton_.get(); }
  ReplyContentLabel& bodyLabel() const { return *bodyLabel_; }
  UIView& imageColumn() const { return *imageColumn_; }
  const std::vector<std::shared_ptr<GroupImageView>>& imageViews() const { return imageViews_; }
  const std::vector<std::string>& previewUrls() const { return previewUrls_; }
  TransmitInfoView& transmitView() const { return *transmitView_; }
  UILabel& editHintLabel() const { return *editHintLabel_; }
  UIView& praiseBar() const { return *praiseBar_; }
  UILabel& praiseNamesLabel() const { return *praiseNamesLabel_; }
  UILabel& praiseCountLabel() const { return *praiseCountLabel_; }
  UIButton& praiseListButton() const { return *praiseListButton_; }
  UIButton& sortButton() const { return *sortButton_; }
  UIView& fullLine() const { return *fullLine_; }
  UIView& insetLine() const { return *insetLine_; }
  const TopicThumbnailRequests& imageRequests() const { return *requests_; }
  // What the views report, told to the delegate.
  TopicDetailRowActions& actions() const { return *actions_; }

 private:
  struct Rights {
    bool remove = false, edit = false, pin = false;
  };

  void didCreate() override;
  void layoutTopic(std::shared_ptr<TopicInfo> topic, double cellWidth, const std::string* search);
  Rights rights() const;
  void layoutHead(const Rights& rights);
  double layoutRepostTip();
  double layoutBody(double top, double cellWidth, const std::string* search, const Rights& rights);
  double layoutCard(double top, bool bodyEmpty, const Rights& rights);
  double layoutEditHint(double top);
  double layoutPraiseBar(double top, double cellWidth);
  void relayoutImageViewsWithImageInfos(const Json* entries, CGRect frame, const Rights& rights);
  void removeImageViews();

  const double cellWidth_;
  std::weak_ptr<TopicDetailTableViewCellDelegate> delegate_;
  int64_t topicIndex_ = 0;
  std::shared_ptr<UserAuthority> userAuth_;
  bool isTopTopic_ = false;
  bool canOperateTopicTopState_ = false;
  int32_t sortOrderType_ = 0;
  bool orderbyEnabled_ = false;
  bool isFromTopicList_ = false;
  std::shared_ptr<TopicInfo> topicInfo_;
  double laidOutBottom_ = 0;

  std::shared_ptr<QMCopyableLabel> overlay_, headOverlay_;
  std::shared_ptr<UIView> headArea_;
  std::shared_ptr<GroupHeadPicView> headPic_;
  std::shared_ptr<UIButton> headButton_, nameButton_, readCountButton_, headPraiseButton_;
  std::shared_ptr<UILabel> nameLabel_, timeLabel_, readCountLabel_, unitLabel_, editHintLabel_, repostTipLabel_;
  std::shared_ptr<UIButton> repostNameButton_;
  std::shared_ptr<ReplyContentLabel> bodyLabel_;
  std::shared_ptr<UIView> imageColumn_;
  std::vector<std::shared_ptr<GroupImageView>> imageViews_;
  std::vector<std::string> thumbnailUrls_, previewUrls_;
  std::shared_ptr<UIView> praiseBar_;
  std::shared_ptr<UILabel> praiseNamesLabel_, praiseCountLabel_;
  std::shared_ptr<UIButton> praiseListButton_, sortButton_;
  std::shared_ptr<TransmitInfoView> transmitView_;
  std::shared_ptr<UIView> fullLine_, insetLine_;
  std::unique_ptr<TopicThumbnailRequests> requests_;
  std::shared_ptr<TopicDetailRowActions> actions_;
};

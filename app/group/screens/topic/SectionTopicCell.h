#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/topic/SectionTopicRowSizes.h"
#include "app/group/screens/widgets/GroupImageView.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/QMLongPressMenus.h"
#include "app/widgets/View.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class PetalStarView;
class ReplyInfo;
class TopicThumbnailRequests;
class TopicInfo;
class UIButton;
class UIImageView;
class UILabel;

// What a topic row tells its owner. Every message is optional; the row decides
// nothing itself.
class SectionTopicCellDelegate {
 public:
  virtual ~SectionTopicCellDelegate() = default;
  // Part of the protocol the lists share; this row never sends it.
  virtual void imgTapActionWithIndex(int32_t index, const Json& images) { (void)index; (void)images; }
  virtual void replyButtonAction(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void headImgTapActionWithIndex(const NSIndexPath& path) { (void)path; }
  virtual void sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) { (void)path; }
  virtual void sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath& path) {
    (void)reply;
    (void)path;
  }
  virtual void sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) { (void)top; (void)path; }
  virtual void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) { (void)top; (void)path; }
  virtual void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) { (void)path; }
  // Part of the protocol the lists share; this row never sends it.
  virtual void sectionCellSelectLinkWithURL(const std::string& url, const NSIndexPath& path) { (void)url; (void)path; }
  virtual void sectionpsViewDidClick(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) {
    (void)topic;
    (void)path;
  }
  virtual void sectionCellAddToMyFriendAction(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) {
    (void)topic;
    (void)path;
  }
  virtual void sectionCellDelFromMyFriendAction(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) {
    (void)topic;
    (void)path;
  }
  virtual void sectionCellSelectTransmitSourceWithQuote(const Json& quote, int64_t type,
                                                        const std::shared_ptr<TopicInfo>& topic) {
    (void)quote;
    (void)type;
    (void)topic;
  }
  virtual void sectionCellSelectTransmitContentWithQuote(const Json& quote, int64_t type,
                                                         const std::shared_ptr<TopicInfo>& topic) {
    (void)quote;
    (void)type;
    (void)topic;
  }
};

// The bottom line of a topic row: the time, "阅读:n" (blue once read), then at the
// row's right edge the praise count with its icon (blue once the user praised) and
// the reply count with its icon. Read, praise and reply answer through the host.
// Its views stand in the row's back view among the row's own.
class SectionTopicBottomLine {
 public:
  static constexpr const char* kReadFormat = "阅读:%@";
  struct Host {
    std::function<void()> read, praise, reply;
  };

  // Adds the time, read, praise and reply views to `parent`, in that order.
  SectionTopicBottomLine(UIView& parent, const Host& host);
  // Lays the line out under `y` (7 points under a last reply, else 10) in a parent
  // `right` points wide; the bottom of the line with the row's 15 below it.
  double layout(const TopicInfo& topic, double y, bool hasLastReply, double right);

  UILabel& timeLab() const { return *timeLab_; }
  UILabel& readLab() const { return *readLab_; }
  UIButton& readBut() const { return *readBut_; }
  UIImageView& praiseImg() const { return *praiseImg_; }
  UILabel& pariseLab() const { return *pariseLab_; }
  UIButton& pariseBut() const { return *pariseBut_; }
  UIImageView& replyImg() const { return *replyImg_; }
  UILabel& replyLab() const { return *replyLab_; }
  UIButton& replyBut() const { return *replyBut_; }

 private:
  std::shared_ptr<UILabel> timeLab_, readLab_, pariseLab_, replyLab_;
  std::shared_ptr<UIButton> readBut_, pariseBut_, replyBut_;
  std::shared_ptr<UIImageView> praiseImg_, replyImg_;
};

// The last reply of a topic row in group lists: "name：text" on one line, the name
// in blue with a button of its own; the text is an area the body's sheet lets taps
// through to.
class SectionTopicLastReply {
 public:
  static constexpr long kNameTag = 10002;
  static constexpr long kTextTag = 10009;

  // Adds the line, the name's button and the text area to `parent`; the line tells
  // `labelDelegate` of taps, the name's button `name`.
  SectionTopicLastReply(UIView& parent, std::weak_ptr<QMCopyableLabelDelegate> labelDelegate,
                        std::function<void()> name);
  // Lays the line out under `y` in a block `width` wide; its bottom, or `y` when
  // the topic shows no last reply in `style`.
  double layout(const TopicInfo& topic, int64_t style, double y, double width);
  // Places the text area beside the name (or clears it without a last reply) and
  // adds what the body's sheet lets taps through to.
  void letThrough(const TopicInfo& topic, bool hasLastReply, std::vector<std::weak_ptr<UIView>>& passthrough);

  QMCopyableLabel& lastReplyLab() const { return *lastReplyLab_; }
  UIButton& lastReplyNameButton() const { return *lastReplyNameBtn_; }
  UILabel& lastReplyTextArea() const { return *lastReplyTextArea_; }

 private:
  std::shared_ptr<QMCopyableLabel> lastReplyLab_;
  std::shared_ptr<UIButton> lastReplyNameBtn_;
  std::shared_ptr<UILabel> lastReplyTextArea_;
};

// The topic row of the group lists: the author (picture, name, petal badge, friend
// button), title and text with mentions, up to three thumbnails or the card of a
// forwarded item, the last reply in group lists, and a bottom line of time, read
// count, praise and replies. In group lists a long press on the body offers pin,
// unpin and delete by the user's rights. Lists size their rows with the class
// operations before any row exists; the row lays itself out on the same rules
// (the title-and-text block, the last-reply line), so the two stay in step.
// Sizes a/b are a on the large phone (Device::isIphone6plus), b otherwise.
// Made with create.
class SectionTopicCell : public View<SectionTopicCell, UITableViewCell>,
                         public QMCopyableLabelDelegate,
                         public QMLongPressViewDelegate,
                         public GroupImageViewDelegate,
                         public TransmitInfoViewDelegate {
 public:
  // Topic styles: 0 in lists inside one group, 1 in the user's own topics (no
  // last-reply line, no body menu).
  static constexpr int64_t kGroupStyle = SectionTopicRowSizes::kGroupStyle;
  static constexpr int64_t kOwnTopicsStyle = SectionTopicRowSizes::kOwnTopicsStyle;

  static constexpr long kNameButtonTag = 2015051501;
  static constexpr long kCardTag = 10003;
  static constexpr long kLastReplyNameTag = SectionTopicLastReply::kNameTag;
  static constexpr long kLastReplyTextTag = SectionTopicLastReply::kTextTag;
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kFriendTitle = "已是好友";
  static constexpr const char* kReadFormat = SectionTopicBottomLine::kReadFormat;
  static constexpr const char* kMoreImage = "group_topic_image_more.png";

  explicit SectionTopicCell(const std::string& reuseIdentifier);
  ~SectionTopicCell() override;

  // --- The row ---
  // Lists set the index path, the style (lists of style 1 only) and then the topic.
  void setTopicInfo(std::shared_ptr<TopicInfo> topic);
  const std::shared_ptr<TopicInfo>& topicInfo() const { return topicInfo_; }
  void setTopicStyle(int64_t style) { topicStyle_ = style; }
  int64_t topicStyle() const { return topicStyle_; }
  void setCellIndexPath(const NSIndexPath& path) { cellIndexPath_ = path; }
  const NSIndexPath& cellIndexPath() const { return cellIndexPath_; }
  void setDelegate(std::weak_ptr<SectionTopicCellDelegate> delegate) { delegate_ = std::move(delegate); }
  double imageHeight() const { return imageHeight_; }
  double textHight() const { return textHight_; }
  // The bottom of the bottom line after the last layout, in the row's coordinates.
  double laidOutBottom() const { return laidOutBottom_; }

  void layoutSubviews() override;
  void prepareForReuse() override;
  // Cancels the row's unfinished thumbnail requests.
  void quitNetWork();

  // Views, for owners and tests.
  UIView& backView() const { return *backView_; }
  GroupHeadPicView& headPic() const { return *headPic_; }
  UIButton& headButton() const { return *headButton_; }
  UILabel& createrName() const { return *createrName_; }
  UIButton& nameButton() const { return *nameButton_; }
  PetalStarView& psView() const { return *psView_; }
  UIButton& addFriendBtn() const { return *addFriendBtn_; }
  QMCopyableLabel& contentLab() const { return *contentLab_; }
  UIView& pictureView() const { return *pictureView_; }
  const std::vector<std::shared_ptr<GroupImageView>>& arrImageView() const { return arrImageView_; }
  UIImageView* moreMarker() const { return moreMarker_.get(); }
  TransmitInfoView& transmitView() const { return *transmitView_; }
  const SectionTopicLastReply& lastReply() const { return *lastReply_; }
  const SectionTopicBottomLine& bottomLine() const { return *bottomLine_; }
  QMLongPressView& contentSheetView() const { return *contentSheetView_; }
  // The thumbnail requests started so far (never removed).
  const TopicThumbnailRequests& arrNetRequest() const { return *arrNetRequest_; }

  // Parts' events.
  void didPopMenuTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuCancelTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuDeletePressed(const void* sender, int64_t tag) override;
  void didQMCopyLabelClickedContentWithTag(int64_t tag) override;
  void didQMCopyLabelSelectAddressWithComponents(const Json& components) override;
  bool answersSelectLink() const override { return false; }
  void didViewPopMenuTopItemPressedWithTag(int64_t tag) override;
  void didViewPopMenuCancelTopItemPressedWithTag(int64_t tag) override;
  void didViewPopMenuDeletePressedWithTag(int64_t tag) override;
  bool answersClickedContent() const override { return false; }
  void didViewClickedPassThroughViewWithTag(int64_t tag, size_t index, UIView& view) override;
  void didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;

 private:
  void didCreate() override;
  std::shared_ptr<SectionTopicCellDelegate> delegate() const { return delegate_.lock(); }
  void reseatFrame();
  void layoutAuthor(double nameY);
  double layoutBody(double top, double width);
  double layoutCardOrImages(double blockBottom, bool hasText, double width);
  void setFriendState(int64_t state);
  void setPopMenuWithAuthority();
  void setContentSheetView(bool hasLastReply, double blockTop, double width);
  void createPictureView();
  void downLoadImageForImageview(GroupImageView& tile, const std::string& address);

  // Taps.
  void headButtonAction();
  void addToMyFriends();
  void openReplyListByDescOrder();

  std::shared_ptr<TopicInfo> topicInfo_;
  int64_t topicStyle_ = kGroupStyle;
  NSIndexPath cellIndexPath_{};
  std::weak_ptr<SectionTopicCellDelegate> delegate_;
  double imageHeight_ = 0;
  double textHight_ = 0;
  double laidOutBottom_ = 0;
  Json pidData_ = Json::array();

  std::shared_ptr<UIView> backView_;
  std::shared_ptr<GroupHeadPicView> headPic_;
  std::shared_ptr<UIButton> headButton_, nameButton_, addFriendBtn_;
  std::shared_ptr<UILabel> createrName_;
  std::shared_ptr<PetalStarView> psView_;
  std::shared_ptr<QMCopyableLabel> contentLab_;
  std::shared_ptr<UIView> pictureView_;
  std::vector<std::shared_ptr<GroupImageView>> arrImageView_;
  std::shared_ptr<UIImageView> moreMarker_;
  std::shared_ptr<TransmitInfoView> transmitView_;
  std::unique_ptr<SectionTopicLastReply> lastReply_;
  std::unique_ptr<SectionTopicBottomLine> bottomLine_;
  std::shared_ptr<QMLongPressView> contentSheetView_;
  std::unique_ptr<TopicThumbnailRequests> arrNetRequest_;
};

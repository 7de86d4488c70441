#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/widgets/GroupImageView.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/QMLongPressMenus.h"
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

// The topic row of the group lists: the author (picture, name, petal badge, friend
// button), title and text with mentions, up to three thumbnails or the card of a
// forwarded item, the last reply in group lists, and a bottom line of time, read
// count, praise and replies. In group lists a long press on the body offers pin,
// unpin and delete by the user's rights. Lists size their rows with the class
// operations before any row exists; the row lays itself out on the same rules
// (the title-and-text block, the last-reply line), so the two stay in step.
// Sizes a/b are a on the large phone (Device::isIphone6plus), b otherwise.
// Made with create.
class SectionTopicCell : public UITableViewCell,
                         public QMCopyableLabelDelegate,
                         public QMLongPressViewDelegate,
                         public GroupImageViewDelegate,
                         public TransmitInfoViewDelegate {
 public:
  // Topic styles: 0 in lists inside one group, 1 in the user's own topics (no
  // last-reply line, no body menu).
  static constexpr int64_t kGroupStyle = 0;
  static constexpr int64_t kOwnTopicsStyle = 1;
  // A width the text only breaks at its own line breaks in.
  static constexpr double kUnboundedWidth = 3.4028234663852886e38;

  static constexpr long kNameButtonTag = 2015051501;
  static constexpr long kCardTag = 10003;
  static constexpr long kLastReplyNameTag = 10002;
  static constexpr long kLastReplyTextTag = 10009;
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kFriendTitle = "已是好友";
  static constexpr const char* kReadFormat = "阅读:%@";
  static constexpr const char* kMoreImage = "group_topic_image_more.png";

  static std::shared_ptr<SectionTopicCell> create(const std::string& reuseIdentifier);
  explicit SectionTopicCell(const std::string& reuseIdentifier);
  ~SectionTopicCell() override;

  // --- Heights, before any row exists ---
  // The row height for a list passing W = its view's width − 20.
  static double getCellHeightWithTopicInfo(const TopicInfo& topic, double cellWidth, int64_t style = kGroupStyle);
  // The title-and-text block: with images the title alone (or one line of the
  // cleaned text); without, the full block capped at title, separator and two
  // text lines, or four text lines without a title.
  static double getContentHeightWithTopicInfo(const TopicInfo& topic, double viewWidth, int64_t style);
  // Title, separator and text at full height.
  static double getContentLabelHeight2(const std::string& title, const std::string& content, double viewWidth);
  // The text without line feeds, carriage returns, tabs and spaces.
  static std::string removeInvalidString(const std::string& text);
  // "name：content" in style 0 when both are there, else "".
  static std::string getLastReplyStr(const std::shared_ptr<ReplyInfo>& reply, const std::string& groupName,
                                     int64_t style);

  // The metrics the row shares with these operations.
  static double textLeft();          // X0: 55/50
  static double titleFontSize();     // 17/16
  static double contentFontSize();   // 16/15
  static double nameLineHeight();    // LH(15/14)
  static double smallLineHeight();   // LH(12/11)
  static double separatorHeight();   // LH(4)
  static double topHeight();         // the bottom of the author's name line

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
  QMCopyableLabel& lastReplyLab() const { return *lastReplyLab_; }
  UIButton& lastReplyNameButton() const { return *lastReplyNameBtn_; }
  UILabel& lastReplyTextArea() const { return *lastReplyTextArea_; }
  UILabel& timeLab() const { return *timeLab_; }
  UILabel& readLab() const { return *readLab_; }
  UIButton& readBut() const { return *readBut_; }
  UIImageView& praiseImg() const { return *praiseImg_; }
  UILabel& pariseLab() const { return *pariseLab_; }
  UIButton& pariseBut() const { return *pariseBut_; }
  UIImageView& replyImg() const { return *replyImg_; }
  UILabel& replyLab() const { return *replyLab_; }
  UIButton& replyBut() const { return *replyBut_; }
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
  void setup();
  std::shared_ptr<SectionTopicCellDelegate> delegate() const { return delegate_.lock(); }
  std::shared_ptr<SectionTopicCell> self();
  void reseatFrame();
  void layoutAuthor(double nameY);
  double layoutBody(double top, double width);
  double layoutCardOrImages(double blockBottom, bool hasText, double width);
  double layoutLastReply(double y, double width);
  void layoutBottomLine(double y, bool hasLastReply);
  void setFriendState(int64_t state);
  void setPopMenuWithAuthority();
  void setContentSheetView(bool hasLastReply, double blockTop, double width);
  void createPictureView();
  void downLoadImageForImageview(GroupImageView& tile, const std::string& address);

  // Taps.
  void headButtonAction();
  void addToMyFriends();
  void openReplyListByDescOrder();
  void selectLastReplyNameInLastReply();
  void readCountButtonAction();
  void praiseButtonAction();
  void replyButtonAction();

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
  std::shared_ptr<QMCopyableLabel> contentLab_, lastReplyLab_;
  std::shared_ptr<UIView> pictureView_;
  std::vector<std::shared_ptr<GroupImageView>> arrImageView_;
  std::shared_ptr<UIImageView> moreMarker_;
  std::shared_ptr<TransmitInfoView> transmitView_;
  std::shared_ptr<UIButton> lastReplyNameBtn_;
  std::shared_ptr<UILabel> lastReplyTextArea_;
  std::shared_ptr<UILabel> timeLab_, readLab_, pariseLab_, replyLab_;
  std::shared_ptr<UIButton> readBut_, pariseBut_, replyBut_;
  std::shared_ptr<UIImageView> praiseImg_, replyImg_;
  std::shared_ptr<QMLongPressView> contentSheetView_;
  std::unique_ptr<TopicThumbnailRequests> arrNetRequest_;
};

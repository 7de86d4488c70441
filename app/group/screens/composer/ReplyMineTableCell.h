#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMCopyableLabel.h"
#include "platform/core/Json.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class ReplyMyInfo;
class TopicThumbnailRequests;
class UIButton;
class UIImageView;
class UILabel;

// What the owner of a replies-to-me row hears; every message is optional.
class ReplyMineTableCellDelegate {
 public:
  virtual ~ReplyMineTableCellDelegate() = default;
  virtual void didTapImageInReplyMineTableCellWithIndex(int32_t index, const Json& images) {
    (void)index;
    (void)images;
  }
  virtual void didTapHeadImageInReplyMineTableCell(const NSIndexPath& path) { (void)path; }
  virtual void didTapReplyButtonInReplyMineTableCell(const std::shared_ptr<ReplyMyInfo>& item) { (void)item; }
  virtual void didTapPraiseInReplyMineTableCell(const std::shared_ptr<ReplyMyInfo>& item) { (void)item; }
  virtual void didTapAddressInReplyMineTableCellWithComponents(const Json& components) { (void)components; }
  virtual void didTapBottomBarInReplyMineTableCell(const NSIndexPath& path) { (void)path; }
};

// One item of the replies-to-me feed and its search: a card whose grey header holds
// the author's photo, name, time and unit and the unread dot; under it the text, up
// to three thumbnails (a badge for more) and, for replies, the quoted item with the
// source button "来自 %@". The height comes from the item alone
// (`getCellHeightWithTopicInfo`), with the same measures the layout uses. Sizes a/b:
// a on the 5.5-inch phone (P) or from the 4.7-inch phones on (G), as each says.
// Made with create.
class ReplyMineTableCell : public UITableViewCell, public QMCopyableLabelDelegate {
 public:
  static constexpr const char* kIdentifier = "toipc_Cell";
  static constexpr const char* kSourceFormat = "来自 %@";
  static constexpr const char* kUnknownSource = "未知来源";
  static constexpr const char* kQuoteFormat = "%@：%@";
  static constexpr const char* kPictureQuote = "%@：[图片]";
  static constexpr const char* kAttachmentQuote = "[附件]";
  static constexpr const char* kMoreImage = "group_topic_image_more.png";
  static constexpr const char* kPraiseImage = "group_topic_parise.png";
  static constexpr const char* kReplyImage = "group_topic_comment.png";
  static constexpr const char* kShadowImage = "group_topic_bg_shadow.png";
  static constexpr const char* kArrowLineImage = "group_topic_cell_arrow_line.png";
  static constexpr long kSourceButtonTag = 2016010701;
  static constexpr long kCardFaceTag = 2015082602;
  static constexpr long kHeaderFillTag = 2015082701;
  static constexpr long kHeaderStripTag = 2015082702;
  static constexpr long kArrowLineTag = 2015082703;

  // --- Measuring, before any row exists ---
  // `cellWidth` is the card's width (the list's width less 30/20 G); the style changes nothing.
  static double getCellHeightWithTopicInfo(const ReplyMyInfo& item, double cellWidth, int64_t style = 0);
  static double getContentHeightWithTopicInfo(const ReplyMyInfo& item, double viewWidth);
  static double getContentLabelHeight2(const std::string& title, const std::string& content, double viewWidth);
  // Without line feeds, carriage returns, tabs and blanks.
  static std::string removeInvalidString(const std::string& text);
  // The quoted text of a reply: "%@：%@", the title alone, "%@：[图片]" or "[附件]".
  static std::string quotedText(const ReplyMyInfo& item);

  static std::shared_ptr<ReplyMineTableCell> create(const std::string& reuseIdentifier);
  explicit ReplyMineTableCell(const std::string& reuseIdentifier);
  ~ReplyMineTableCell() override;

  void setDelegate(std::weak_ptr<ReplyMineTableCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void setCellIndexPath(const NSIndexPath& path) { cellIndexPath_ = path; }
  const NSIndexPath& cellIndexPath() const { return cellIndexPath_; }
  void setReplyStyle(int64_t style) { replyStyle_ = style; }
  void setTopicInfo(std::shared_ptr<ReplyMyInfo> item);
  const std::shared_ptr<ReplyMyInfo>& topicInfo() const { return item_; }
  // Hides the unread dot (the list calls it when the row is opened).
  void resetCellState();
  void quitNetWork();

  // Parts, for the owner and tests.
  double imageHeight() const { return imageHeight_; }
  double textHight() const { return textHight_; }
  UIView& card() const { return *card_; }
  QMCopyableLabel& nameLabel() const { return *name_; }
  UILabel& timeLabel() const { return *time_; }
  UILabel& unitLabel() const { return *unit_; }
  QMCopyableLabel& contentLabel() const { return *content_; }
  UILabel& unreadDot() const { return *unreadDot_; }
  // The header's counters: reply icon, count and button; praise icon, label and button.
  UIImageView& replyIcon() const { return *replyImg_; }
  UILabel& replyCountLabel() const { return *replyLab_; }
  UIButton& replyButton() const { return *replyBut_; }
  UIImageView& praiseIcon() const { return *praiseImg_; }
  UILabel& praiseLabel() const { return *pariseLab_; }
  UIButton& praiseButton() const { return *pariseBut_; }
  UIImageView& shadowView() const { return *backViewShadowView_; }
  UIImageView& headerArrowLine() const { return *arrowLine_; }
  UIView& quotedBox() const { return *quoteBox_; }
  UIImageView& quotedPicture() const { return *quotePicture_; }
  QMCopyableLabel& quotedLabel() const { return *quoteLabel_; }
  UIButton& sourceButton() const { return *source_; }
  const std::vector<std::shared_ptr<UIImageView>>& thumbnails() const { return thumbnails_; }
  UIImageView* moreBadge() const { return moreBadge_.get(); }
  const TopicThumbnailRequests& imageRequests() const { return *requests_; }

  void layoutSubviews() override;
  void prepareForReuse() override;
  // A name or mention link of one of the row's labels.
  void didQMCopyLabelSelectAddressWithComponents(const Json& components) override;

 private:
  void setup();
  void layoutHeader(double M);
  void reseatFrame(double M, double I);
  void reseatTopicFrame(double M, double I);
  void layoutCounters(double M);
  void createPictureView(double I);
  void placeSource(double left, double width, bool topicKind);
  const Json& images() const;

  std::weak_ptr<ReplyMineTableCellDelegate> delegate_;
  NSIndexPath cellIndexPath_ = NSIndexPath::indexPathForRow(0, 0);
  int64_t replyStyle_ = 0;
  std::shared_ptr<ReplyMyInfo> item_;
  double imageHeight_ = 0, textHight_ = 0;
  bool dotReset_ = false;

  std::shared_ptr<UIView> face_, card_, header_, headerFill_, headerStrip_, pictureView_, quoteBox_;
  std::shared_ptr<GroupHeadPicView> photo_;
  std::shared_ptr<UIButton> photoButton_, source_;
  std::shared_ptr<QMCopyableLabel> name_, content_, quoteLabel_;
  std::shared_ptr<UILabel> time_, unit_, unreadDot_, pariseLab_, replyLab_;
  std::shared_ptr<UIImageView> backViewShadowView_, arrowLine_, praiseImg_, replyImg_;
  std::shared_ptr<UIButton> pariseBut_, replyBut_;
  std::shared_ptr<UIImageView> quotePicture_, moreBadge_;
  std::vector<std::shared_ptr<UIImageView>> thumbnails_;
  std::unique_ptr<TopicThumbnailRequests> requests_;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class OperationAuthority;
class PetalStarView;
class ReplyInfo;
class TopicThumbnailRequests;
class UIButton;
class UILabel;

// What a reply row reports (on a notice's, a note's or a topic's page; a topic's
// row reports more, `TopicReplyTableViewCellDelegate`). The first four must be answered.
class ReplyRowCellDelegate {
 public:
  virtual ~ReplyRowCellDelegate() = default;
  virtual void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) = 0;
  virtual void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) = 0;
  virtual void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name,
                                           const std::string& pic) = 0;
  // A picture was tapped: its place in its reply's list and the full-picture addresses.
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
  virtual void didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) { (void)components; }
};

// What tells a topic's reply row from a notice's or a note's; the rest is one row.
struct ReplyRowLook {
  // The text and each sub-reply's text end with a blank (a topic's).
  bool textWithBlank = false;
  // Whether the menus of the text, the sub-replies and the pictures offer a report;
  // a sub-reply's menu then offers no copy and copies its whole line (a topic's).
  bool offersReport = false;
  // Whether an edit note's line is as high as its italic font (else the plain one).
  bool italicNoteLine = false;
  // The floor shown for a reply without one.
  std::string emptyFloor;
  // The time's font size on large and small phones.
  double timeSizeLarge = 14, timeSizeSmall = 12;
  // The praise button's height; its middle stays where it is.
  double praiseHeight = 21;
};

// One top-level reply with all its sub-replies, as the notice, the note and the
// topic pages show it: the author's picture, name, petal badge and "+好友", floor and time (red
// up to five minutes), praise, the text, the pictures one under another, the edit
// note, and each sub-reply as a coloured line (`SubReplyLine`) with its strip of
// small pictures (three show) and its own note. Heights are class computations from
// the same rules, so a table asks them without a cell. Sizes are large/small by
// phone class. A page's row derives from it for what only that page has (the
// notice's pinning, the note's rights, the topic's look, reports and search mode).
class ReplyRowCell : public UITableViewCell, public ReplyContentLabelDelegate, public GroupImageViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "ReplyCell";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kFloorTimeFormat = "%@   %@";
  static constexpr const char* kPraiseImage = "group_topic_detail_praise.png";
  static constexpr const char* kPraisedImage = "group_topic_detail_praised.png";
  static constexpr long kPhotoTag = 101, kNameTag = 102, kPictureAreaTag = 103, kTimeTag = 104, kTextTag = 105,
                        kSubTextTag = 106, kSeparatorTag = 108, kNameButtonTag = 109, kEditNoteTag = 111,
                        kPraiseTag = 115, kSubStripTag = 500, kSubAuthorTag = 20000, kSubNoteTag = 50000;

  // --- measuring, without a cell ---
  static double getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId,
                                        const ReplyRowLook& look = {});
  static double getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth, const std::string& userId,
                                                const ReplyRowLook& look = {});
  // The text column's width, or with `isTopReply` off a sub-reply picture's side.
  static double getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply);
  // Writes "pwidth" and "pheight" into the entries; the stacked height with gaps.
  static double getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth);
  // "name: text  time" or "name回复other: text  time" (the time on its own line when
  // it does not fit on the last one).
  static std::string getSubReplyStr(const ReplyInfo& subReply, double width, const ReplyRowLook& look = {});
  // The shown line and its height at 16/14 within the width.
  static std::pair<std::string, double> subReplyTextAndHeight(const ReplyInfo& subReply, double width,
                                                              const ReplyRowLook& look = {});
  // The reply's text as the row shows it (with the look's blank).
  static std::string shownText(const ReplyInfo& reply, const ReplyRowLook& look);
  // An edit note's line height.
  static double noteLine(const ReplyRowLook& look);
  // What a sub-reply's picture whose address gives no size opens: the address as
  // it stands, or one that asks the mirror host for no size ("/0_0f/").
  enum class SizelessPicture { kUnchanged, kNoSize };
  // What the picture viewer opens for a reply's pictures: a top-level reply's
  // thumbnails; a sub-reply's full pictures sized to twice the screen.
  static std::vector<std::string> viewerAddresses(const ReplyInfo& reply, SizelessPicture sizeless);

  ReplyRowCell(double cellWidth, const std::string& reuseIdentifier, ReplyRowLook look = {});
  ~ReplyRowCell() override;

  void setDelegate(std::weak_ptr<ReplyRowCellDelegate> delegate) { delegate_ = std::move(delegate); }
  int64_t replyIndex = 0;
  std::function<void(const std::shared_ptr<ReplyInfo>&)> petalViewCallBack;
  std::function<void(const std::shared_ptr<ReplyInfo>&)> addFriendCallBack;
  // The sub-reply the page was opened at, shaded.
  std::string orderReplyId;

  void setReplyInfo(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId);
  void downloadPictures();
  void quitNetWork();
  void prepareForReuse() override;
  void layoutSubviews() override;

  const std::shared_ptr<ReplyInfo>& replyInfo() const { return reply_; }
  UILabel& nameLabel() const { return *name_; }
  UIButton& nameButton() const { return *nameButton_; }
  UILabel& timeLabel() const { return *time_; }
  UIButton& praiseButton() const { return *praise_; }
  UIButton& addFriendButton() const { return *addFriend_; }
  PetalStarView& petalView() const { return *petal_; }
  ReplyContentLabel& contentLabel() const { return *text_; }
  UIView& imageArea() const { return *imageArea_; }
  UILabel& editHintLabel() const { return *hint_; }
  const std::vector<std::shared_ptr<ReplyContentLabel>>& subReplyLabels() const { return subLabels_; }
  const std::vector<std::shared_ptr<GroupImageView>>& imageViews() const { return imageViews_; }
  const std::vector<std::string>& imageAddresses() const { return imageAddresses_; }
  const TopicThumbnailRequests& imageRequests() const { return *thumbnails_; }
  // The bottom of the last laid-out view, in the row's coordinates.
  double laidOutBottom() const { return laidOutBottom_; }
  GroupHeadPicView& headPic() const { return *headPic_; }
  UIView& separator() const { return *separator_; }

  // --- the parts' events ---
  void addSubReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void deleteReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void editReply(const std::shared_ptr<ReplyInfo>& reply) override;
  void didReplyContentLabelSelectLinkWithURL(const std::string& url) override;
  void replyContentLabelSelectAddressWithComponents(const Json& components) override;
  void didTriggerShowEventInGroupImageView(GroupImageView& view, const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;
  void didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) override;

 protected:
  const ReplyRowLook& look() const { return look_; }
  // Builds the parts; `create` of a derived row calls it once the row is owned.
  void setup();
  std::shared_ptr<ReplyRowCellDelegate> rowDelegate() const { return delegate_.lock(); }
  double cellWidth() const { return cellWidth_; }

  // --- what a page's row may change ---
  // The text's label (the notice's pins with the reply).
  virtual std::shared_ptr<ReplyContentLabel> makeContentLabel(CGRect frame);
  // A mark after the name: made once in `setup`, placed for each reply.
  virtual void addNameMark(UIView& content) { (void)content; }
  virtual void placeNameMark(const ReplyInfo& reply, double nameLine) {
    (void)reply;
    (void)nameLine;
  }
  // Where the petal badge starts, before its gap.
  virtual double badgeStart() const;
  // Whether the pin entries of the text's and the top-level pictures' menus show.
  virtual bool offersPinning() const { return false; }
  // The rights the service gave beyond the user's own replies, if any.
  virtual const OperationAuthority* grantedOperations() const { return nullptr; }
  // Whether a sub-reply's pictures may be deleted and edited as the top-level
  // reply's author (else as the sub-reply's own).
  virtual bool subPicturesGoWithTopAuthor() const { return false; }
  virtual SizelessPicture sizelessPicture() const { return SizelessPicture::kUnchanged; }
  // What the picture viewer opens for a tapped picture of `reply`.
  virtual std::vector<std::string> pictureAddresses(const ReplyInfo& reply) const {
    return viewerAddresses(reply, sizelessPicture());
  }
  // Puts the shown text and its mentions into the text's label, in the living
  // reply's colour.
  virtual void fillText(ReplyContentLabel& label, const ReplyInfo& reply, const std::string& text);

 private:
  std::shared_ptr<GroupImageView> addImageView(UIView& parent, CGRect frame, long tag,
                                               const std::shared_ptr<ReplyInfo>& owner, bool own, bool pinning,
                                               const std::string& litimg);
  bool mayDelete(const std::string& createrId) const;
  bool mayEdit(const std::string& createrId) const;

  double cellWidth_;
  ReplyRowLook look_;
  double laidOutBottom_ = 0;
  std::string userId_;
  std::weak_ptr<ReplyRowCellDelegate> delegate_;
  std::shared_ptr<ReplyInfo> reply_;
  std::shared_ptr<GroupHeadPicView> headPic_;
  std::shared_ptr<UIButton> headButton_, nameButton_, praise_, addFriend_;
  std::shared_ptr<UILabel> name_, time_, hint_;
  std::shared_ptr<PetalStarView> petal_;
  std::shared_ptr<ReplyContentLabel> text_;
  std::shared_ptr<UIView> imageArea_, separator_;
  std::vector<std::shared_ptr<UIView>> subViews_;
  std::vector<std::shared_ptr<ReplyContentLabel>> subLabels_;
  std::vector<std::shared_ptr<GroupImageView>> imageViews_;
  std::vector<std::string> imageAddresses_;
  std::unique_ptr<TopicThumbnailRequests> thumbnails_;
};

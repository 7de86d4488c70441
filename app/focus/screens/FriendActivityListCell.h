#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class CountView;
class FocusImageRequests;
class FriendActivityViewModel;
class PetalStarView;
class UIImageView;
class UILabel;

// What the friend-activity row tells its owner: every tap on an active element,
// with the item shown.
class FriendActivityListCellDelegate {
 public:
  using Item = std::shared_ptr<FriendActivityViewModel>;
  virtual ~FriendActivityListCellDelegate() = default;
  virtual void didSelectedAvatarLabelWithInfo(const Item& info) = 0;
  virtual void didSelectedNameLabelWithInfo(const Item& info) = 0;
  virtual void didSelectedAddFriendLabelWithInfo(const Item& info) = 0;
  virtual void didSelectedPetalStarViewWithInfo(const Item& info) = 0;
  virtual void didSelectedUpperLabelWithInfo(const Item& info) = 0;
  virtual void didSelectedReplyPersonNameLabelWithInfo(const Item& info) = 0;
  virtual void didSelectedReplyAreaWithInfo(const Item& info) = 0;
  virtual void didSelectedReaderCountLabelWithInfo(const Item& info) = 0;
  virtual void didSelectedDeleteLabelWithInfo(const Item& info) = 0;
  // Part of the protocol the feed rows share; this row has no forward count.
  virtual void didSelectedTransmitCountViewWithInfo(const Item& info) = 0;
  virtual void didSelectedPraiseCountViewWithInfo(const Item& info) = 0;
  virtual void didSelectedReplyCountViewWithInfo(const Item& info) = 0;
  virtual void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) = 0;
  virtual void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) = 0;
};

// The row of the newest shared notes and group topics: the author line (avatar,
// name, petal badge, "+好友", the group or notebook at the right or "推荐"), the
// title, body, up to three thumbnails and a forwarded item's card, the latest
// reply, and the count line (time, reads, "删除" on the user's own notes, praise
// and replies). Lists ask the class for each row's height with the width they
// configure the row with: the four area operations compute every frame and hand
// them to a block that either places the views or adds up the heights, so
// measuring and placing cannot disagree. Sizes a/b are a on the large phone
// (Device::isIphone6plus), b otherwise. Made with create.
class FriendActivityListCell : public UITableViewCell, public TransmitInfoViewDelegate {
 public:
  // The frames of an area in its elements' order, then the area's height.
  using FrameBlock = std::function<void(const std::vector<CGRect>& frames, double height)>;

  static constexpr long kFirstThumbnailTag = 20160427;
  static constexpr long kPlaceholderTag = 10000;
  static constexpr double kThumbnailSide = 76;
  static constexpr const char* kArrowImage = "note_dir_next.png";
  static constexpr const char* kTransmitImage = "friendActivity_transmit.png";
  static constexpr const char* kPraiseImage = "group_topic_parise.png";
  static constexpr const char* kPraisedImage = "group_topic_parised.png";
  static constexpr const char* kCommentImage = "group_topic_comment.png";
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";

  static std::shared_ptr<FriendActivityListCell> create(const std::string& reuseIdentifier);
  explicit FriendActivityListCell(const std::string& reuseIdentifier);
  ~FriendActivityListCell() override;

  // --- Heights and frames, without any row ---
  static double heightForCellWithInfo(const FriendActivityViewModel& info, double cellWidth);
  // Avatar, name, badge, "小组", group or notebook, arrow, "+好友", "推荐"; height 40.
  static void rectForAvatarArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock, double cellWidth);
  // Title, body, thumbnail strip, three thumbnails in the strip, card.
  static void rectForTextArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock, double cellWidth);
  // The replier's name and the reply text (only for an item with a reply).
  static void rectForReplyArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock, double cellWidth);
  // Time, reads, "删除", praise control, reply control.
  static void rectForCountArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock, double cellWidth);

  // "MM-dd HH:mm" in the current year, "yyyy-MM-dd" before (milliseconds since 1970).
  static std::string getTimeByTimeForm(double milliseconds);
  // The address asking the picture server, through its "/origin/" segment, for
  // twice the box's pixels on the side that limits ("rw" and "rh" of the query).
  static std::string getLitUrlWithUrl(const std::string& url, CGSize fitSize);
  // Lines trimmed, empty lines dropped.
  static std::string displayText(const std::string& text);

  // --- The row ---
  void configCellWithInfo(std::shared_ptr<FriendActivityViewModel> info, double cellWidth);
  void setFrameWithInfo(const FriendActivityViewModel& info, double cellWidth);
  void setDelegate(std::weak_ptr<FriendActivityListCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<FriendActivityViewModel>& viewModel() const { return viewModel_; }
  // Cancels every unfinished picture request; runs at every reuse.
  void quitNetWork();
  void prepareForReuse() override;
  // Gives the petal badge the personal size ranges once a flower configuration is loaded.
  void layoutSubviews() override;

  // The bottom of the count line plus 10 after the last layout.
  double laidOutBottom() const;

  UIView& avatarArea() const { return *avatarArea_; }
  UIView& textArea() const { return *textArea_; }
  UIImageView& replyArea() const { return *replyArea_; }
  UIView& countArea() const { return *countArea_; }
  UIImageView& avatarView() const { return *avatarView_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  PetalStarView& petalStarView() const { return *petalStarView_; }
  UILabel& upperFlagLabel() const { return *upperFlagLabel_; }
  UILabel& upperLabel() const { return *upperLabel_; }
  UIImageView& upperNextArrow() const { return *upperNextArrow_; }
  UILabel& addFriendLabel() const { return *addFriendLabel_; }
  UILabel& recommendFlagLabel() const { return *recommendFlagLabel_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& contentLabel() const { return *contentLabel_; }
  UIView& pictureView() const { return *pictureView_; }
  TransmitInfoView& transmitInfoView() const { return *transmitInfoView_; }
  UILabel& replyPersonNameLabel() const { return *replyPersonNameLabel_; }
  UILabel& replyContentLabel() const { return *replyContentLabel_; }
  UILabel& updatetimeLabel() const { return *updatetimeLabel_; }
  UILabel& readCountLabel() const { return *readCountLabel_; }
  UILabel& deleteLabel() const { return *deleteLabel_; }
  CountView& praiseCountView() const { return *praiseCountView_; }
  CountView& replyCountView() const { return *replyCountView_; }
  const FocusImageRequests& arrNetRequest() const { return *arrNetRequest_; }

  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;

 private:
  void setup();
  void wireTaps();
  void send(void (FriendActivityListCellDelegate::*message)(const FriendActivityListCellDelegate::Item&));
  void downLoadImage(UIImageView& view, const std::string& url);
  void showThumbnails(const FriendActivityViewModel& info);

  std::shared_ptr<FriendActivityViewModel> viewModel_;
  std::weak_ptr<FriendActivityListCellDelegate> delegate_;
  std::unique_ptr<FocusImageRequests> arrNetRequest_;

  std::shared_ptr<UIView> avatarArea_, textArea_, countArea_;
  std::shared_ptr<UIImageView> replyArea_;
  std::shared_ptr<UIImageView> avatarView_, upperNextArrow_;
  std::shared_ptr<UILabel> nameLabel_, upperFlagLabel_, upperLabel_, addFriendLabel_, recommendFlagLabel_;
  std::shared_ptr<PetalStarView> petalStarView_;
  std::shared_ptr<UILabel> titleLabel_, contentLabel_;
  std::shared_ptr<UIView> pictureView_;
  std::shared_ptr<TransmitInfoView> transmitInfoView_;
  std::shared_ptr<UILabel> replyPersonNameLabel_, replyContentLabel_;
  std::shared_ptr<UILabel> updatetimeLabel_, readCountLabel_, deleteLabel_;
  std::shared_ptr<CountView> praiseCountView_, replyCountView_;
};

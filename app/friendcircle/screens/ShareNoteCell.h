#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class FocusImageRequests;
class PetalStarView;
class ShareNoteInfo;
class UIButton;
class UIImageView;
class UILabel;

// What the shared-note row tells its owner beyond its blocks.
class ShareNoteCellDelegate {
 public:
  virtual ~ShareNoteCellDelegate() = default;
  virtual void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) {
    (void)noteCid;
    (void)createrId;
  }
  virtual void didDeleteNoteWithNoteCid(const std::string& noteCid) { (void)noteCid; }
  virtual void didPetalButtonPressed(const std::shared_ptr<ShareNoteInfo>& info) { (void)info; }
};

// The row of one shared note or group topic: avatar, name and petal badge, the
// notebook line at the right, the title, an excerpt, up to three thumbnails, a
// forwarded item's card, then the time, the read count, "删除" on the user's own
// note and the praise and reply buttons with their counts. Its height comes from
// the class (`heigthForCellWithInfo`), which runs the same layout without views.
// Sizes a|b: a on the large phone (Device::isIphone6plus), b elsewhere.
class ShareNoteCell : public UITableViewCell, public TransmitInfoViewDelegate {
 public:
  static constexpr const char* kTopicIcon = "note_topic.png";
  static constexpr const char* kNoteIcon = "note_note.png";
  static constexpr const char* kArrowImage = "global_table_accessory_rss.png";
  static constexpr const char* kPraiseImage = "group_topic_parise.png";
  static constexpr const char* kPraisedImage = "group_topic_parised.png";
  static constexpr const char* kCommentImage = "group_topic_comment.png";
  static constexpr double kThumbnailSide = 74;

  // Every frame of a row; the height is the row's.
  struct Frames {
    CGRect header, name, petal, notebook, notebookIcon, notebookLabel, arrow;
    bool notebookShown = false;
    CGRect title, content, pictures;
    std::vector<CGRect> thumbnails;
    CGRect card;
    bool cardShown = false;
    CGRect time, read, remove, replyLabel, replyButton, praiseLabel, praiseButton;
    double height = 0;
  };

  static std::shared_ptr<ShareNoteCell> create(const std::string& reuseIdentifier);
  explicit ShareNoteCell(const std::string& reuseIdentifier);
  ~ShareNoteCell() override;

  // --- Class operations ---
  static Frames layout(ShareNoteInfo& info, double cellWidth);
  static double heigthForCellWithInfo(ShareNoteInfo& info, double cellWidth, int64_t cellType);
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  // "10000" up to 10000, "1.00万" from 10001 on.
  static std::string FormattingNumber(int64_t number);
  // Lines split at "\n", trimmed, "\r" removed, empty ones dropped; "" for nothing.
  static std::string getStirngWithString(const std::string& text);
  // The thumbnail address of a picture: the mirror host, the "/origin/" segment
  // sized for 74 points.
  static std::string thumbnailAddress(const std::string& url);

  // --- The row ---
  void configureCell(std::shared_ptr<ShareNoteInfo> info, double cellWidth, int64_t cellType);
  void setDelegate(std::weak_ptr<ShareNoteCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<ShareNoteInfo>& shareNoteInfo() const { return shareNoteInfo_; }
  void quitNetWork();
  void prepareForReuse() override;
  void layoutSubviews() override;

  std::function<void()> ownerBtnActionBlock, notebooknameBtnActionBlock, praiseBtnActionBlock, replyBtnActionBlock;
  std::function<void(const Json& quote, int64_t type)> transmitContentWithQuote, transmitSourceWithQuote;

  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;

  UIImageView& headerView() const { return *headerView_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  PetalStarView& psView() const { return *psView_; }
  UIView& notebookView() const { return *notebookView_; }
  UILabel& notebookLabel() const { return *notebookLabel_; }
  UIImageView& notebookIcon() const { return *notebookIcon_; }
  UIImageView& indicateImageView() const { return *indicateImageView_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& contentLabel() const { return *contentLabel_; }
  UIView& picturesView() const { return *picturesView_; }
  const std::vector<std::shared_ptr<UIImageView>>& thumbnails() const { return thumbnails_; }
  TransmitInfoView& ztView() const { return *ztView_; }
  UILabel& updatetimeLab() const { return *updatetimeLab_; }
  UILabel& readCountLab() const { return *readCountLab_; }
  UIButton& deleteBtn() const { return *deleteBtn_; }
  UIButton& praiseBtn() const { return *praiseBtn_; }
  UILabel& praiseLabel() const { return *praiseLabel_; }
  UIButton& replyBtn() const { return *replyBtn_; }
  UILabel& replyLabel() const { return *replyLabel_; }
  const FocusImageRequests& requests() const { return *requests_; }

 private:
  void setup();
  void wireTaps();
  void place(const Frames& frames);

  std::shared_ptr<ShareNoteInfo> shareNoteInfo_;
  std::weak_ptr<ShareNoteCellDelegate> delegate_;
  std::unique_ptr<FocusImageRequests> requests_;
  std::vector<std::shared_ptr<UIImageView>> thumbnails_;

  std::shared_ptr<UIImageView> headerView_, notebookIcon_, indicateImageView_;
  std::shared_ptr<UILabel> nameLabel_, notebookLabel_, titleLabel_, contentLabel_, updatetimeLab_, readCountLab_,
      praiseLabel_, replyLabel_;
  std::shared_ptr<PetalStarView> psView_;
  std::shared_ptr<UIView> notebookView_, picturesView_;
  std::shared_ptr<TransmitInfoView> ztView_;
  std::shared_ptr<UIButton> deleteBtn_, praiseBtn_, replyBtn_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/notices/screens/page/PageDetailCell.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"

class NoteImageInfo;
class NoteInfo;
class UIButton;
class UILabel;
class User_Infor;

// What the note row reports to the note page.
class NoteDetailTableViewCellDelegate {
 public:
  virtual ~NoteDetailTableViewCellDelegate() = default;
  virtual void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) = 0;
  virtual void didDeleteNoteWithNoteCid(const std::string& noteCid) = 0;
  virtual void editBtnDidSelected() {}
  virtual void replyTopicDetailInTopicDetailViewCell() {}
  virtual void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images, bool show) {
    (void)index;
    (void)images;
    (void)show;
  }
  virtual void headImgTapActionWithIndex(int64_t index) { (void)index; }
  virtual void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) {
    (void)url;
    (void)index;
  }
  virtual void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
    (void)quote;
    (void)type;
  }
  virtual void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
    (void)quote;
    (void)type;
  }
};

// The first row of the note page: the title, the author with the time and the read
// count (and "删除", "编辑" on the user's own note), the text pieces and pictures in
// their order, the forwarded item's card and the edit hint. Its height is a class
// computation the page asks without a cell. Sizes are large/small by phone class.
class NoteDetailTableViewCell : public PageDetailCell<NoteDetailTableViewCellDelegate> {
 public:
  static constexpr const char* kReuseIdentifier = "DetailCell";
  static constexpr const char* kReadFormat = "阅读:%td";
  static constexpr const char* kTimeReadFormat = "%@  阅读:%td";
  static constexpr const char* kTimeGapFormat = "%@  ";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kEditTitle = "编辑";
  static constexpr double kEmptyTitleHeight = 15;

  // A text piece (shown as stored) or a picture, in content order.
  using Piece = std::variant<std::string, std::shared_ptr<NoteImageInfo>>;
  // The content after the title: pictures, and texts that are not blank once line
  // breaks are removed.
  static std::vector<Piece> contentPieces(const NoteInfo& note);
  // A picture's display size in the column (the screen's width less the margins).
  static CGSize fittedImageSize(const NoteImageInfo& image);
  // The thumbnail address asked for a picture: the mirror host, the column's size.
  static std::string thumbnailAddress(const std::string& urlStr);
  static double getContentImageViewHeight(const NoteInfo& note, double cellWidth);
  static double getNoteCellHeightWithTopicInfo(const NoteInfo& note, double cellWidth, bool withImageHeight,
                                               bool orderbyEnabled, bool isAttachment);
  static std::string getPraiseUserNameStr(const std::vector<std::shared_ptr<User_Infor>>& users);

  static std::shared_ptr<NoteDetailTableViewCell> create(double cellWidth,
                                                         const std::string& reuseIdentifier = kReuseIdentifier);
  NoteDetailTableViewCell(double cellWidth, const std::string& reuseIdentifier);

  bool isAttachment = false;
  int32_t sortOrderType = 0;
  bool orderbyEnabled = false;
  bool isTopTopic = false;
  bool canOperateTopicTopState = false;

  void setNoteInfo(const std::shared_ptr<NoteInfo>& note, double cellWidth);
  void downloadPictures();

  const std::shared_ptr<NoteInfo>& noteInfo() const { return note_; }
  UIView& contentArea() const { return *content_; }
  UIView& headerRow() const { return *header_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& timeLabel() const { return *time_; }
  UIButton& readCountButton() const { return *readCount_; }
  UIButton& deleteButton() const { return *delete_; }
  UIButton& editButton() const { return *edit_; }
  UILabel& hintLabel() const { return *hint_; }
  TransmitInfoView& transmitView() const { return *ztView_; }
  const std::vector<std::string>& imageAddresses() const { return pictures_.addresses(); }
  // The title and the text pieces shown, in order.
  const std::vector<std::shared_ptr<ReplyContentLabel>>& textLabels() const { return textLabels_; }

  // --- the forwarded item's card ---
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;

 private:
  void setup();
  std::shared_ptr<ReplyContentLabel> addTextLabel(CGRect frame, const std::string& text, double fontSize,
                                                  const UIColor& color);

  std::shared_ptr<NoteInfo> note_;
  std::shared_ptr<UIView> content_, header_;
  std::shared_ptr<TransmitInfoView> ztView_;
  std::shared_ptr<UILabel> name_, time_, hint_;
  std::shared_ptr<UIButton> nameButton_, readCount_, delete_, edit_;
  std::vector<std::shared_ptr<ReplyContentLabel>> textLabels_;
};

#pragma once

#include <memory>
#include <string>

#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/ui/UIView.h"

class CountView;
class NoteInfo;
class UIButton;
class UIImageView;
class UILabel;

// The note panel inside every note row of the picker, display only. Style 0
// (private): the update time at the start of the first content line. Style 1
// (shared): content, card and count bar indented past the icon, and the bar with
// the time, reads, praises and replies.
class NewNoteView : public UIView, public TransmitInfoViewDelegate {
 public:
  static constexpr int64_t kPrivateStyle = 0;
  static constexpr int64_t kSharedStyle = 1;
  static constexpr long kTimeTag = 160523;
  static constexpr long kReadTag = 160524;
  static constexpr long kPraiseTag = 160525;
  static constexpr long kReplyTag = 160526;
  static constexpr long kPlaceholderTag = 10000;
  static constexpr const char* kPinnedTitle = "置顶";
  static constexpr const char* kReadFormat = "阅读:%td";
  static constexpr const char* kIconImage = "icon_note.png";
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";

  NewNoteView();
  explicit NewNoteView(CGRect frame);

  // The panel's height for the note at that width and style (0 for no note).
  static double heightForNoteViewWithInfo(const std::shared_ptr<NoteInfo>& info, double width, int64_t type);
  void configNoteViewWithInfo(const std::shared_ptr<NoteInfo>& info, double width, int64_t type);

  // The quote card is display only here.
  void didTransmitInfoTapContentWithQuoteInfo(const Json&, int64_t) override {}
  void didTransmitInfoTapSourceWithQuoteInfo(const Json&, int64_t) override {}

  UIImageView& iconView() const { return *iconView_; }
  UIButton& topBtn() const { return *topBtn_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& contentLabel() const { return *contentLabel_; }
  UILabel& updateTimeLabel() const { return *updateTimeLabel_; }
  UIImageView& picView() const { return *picView_; }
  TransmitInfoView& transmitView() const { return *transmitView_; }
  UIView& bottomView() const { return *bottomView_; }

 private:
  void build();
  void showThumbnail(const std::string& imageId, const std::string& urlStr, double side);

  std::shared_ptr<UIImageView> iconView_, picView_;
  std::shared_ptr<UIButton> topBtn_, readButton_;
  std::shared_ptr<UILabel> titleLabel_, contentLabel_, updateTimeLabel_, timeLabel_;
  std::shared_ptr<TransmitInfoView> transmitView_;
  std::shared_ptr<UIView> bottomView_;
  std::shared_ptr<CountView> praiseView_, replyView_;
};

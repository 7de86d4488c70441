#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMCopyableLabel.h"
#include "platform/core/Json.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;
class UILabel;

// What the owner of a forwarded-content card hears: taps on the card and on its
// source line (with the payload and code shown) and the long-press menu choices.
class TransmitInfoViewDelegate {
 public:
  virtual ~TransmitInfoViewDelegate() = default;
  virtual void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) = 0;
  virtual void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) = 0;
  virtual void didTransmitPopMenuDeletePressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didTransmitPopMenuTopItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didTransmitPopMenuCancelTopItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didTransmitPopMenuEditItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
  virtual void didTransmitPopMenuReportItemPressed(const void* sender, int64_t tag) { (void)sender; (void)tag; }
};

// The card that draws one forwarded item (a record of TransmitAttachment): an
// image, a main line, a text and a source line, arranged by the item's kind. The
// class operations answer the height a record needs at a width, so that list rows
// size themselves before any card exists. The owner sets the frame first, then the
// content (and the content again after a frame change). Made with create.
class TransmitInfoView : public UIView, public QMCopyableLabelDelegate {
 public:
  static constexpr long kContentLabelTag = 2015120801;
  static constexpr long kSourceButtonTag = 2015120802;
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";

  // Arrangements.
  enum Style : int64_t {
    kSpecialTopicStyle = 0,
    kChapterStyle = 1,
    kTopicStyle = 2,
    kNoteStyle = 3,
    kNoticeStyle = 4,
    kSmallImageStyle = 5,
    kRegionStyle = 6,
  };

  static std::shared_ptr<TransmitInfoView> create(CGRect frame);
  explicit TransmitInfoView(CGRect frame);

  // Filling.
  void setTransmitAttachment(const Json& record);
  void setTransmitQuoteJsonStr(const std::string& text);
  void setTransmitQuoteInfo(const Json& quote, int64_t type);
  void clearContentView();

  // Menu switches.
  void setPopMenuCopyEnabled(bool on);
  void setPopMenuDeletingEnabled(bool on);
  void setPopMenuTopEnabled(bool on);
  void setPopMenuCancelTopEnabled(bool on);
  void setPopMenuEditEnabled(bool on);
  void setPopMenuReportEnabled(bool on);

  // The views that take touches: the source button, then the content label.
  std::vector<std::shared_ptr<UIView>> getButtonArray() const;
  void setCancelBorder(bool on);
  bool cancelBorder() const { return cancelBorder_; }
  void setCanSimpleTap(bool on) { canSimpleTap_ = on; }
  bool canSimpleTap() const { return canSimpleTap_; }
  void setDelegate(std::weak_ptr<TransmitInfoViewDelegate> delegate) { delegate_ = std::move(delegate); }

  int64_t transStyle() const { return transStyle_; }
  int64_t attachmentType() const { return attachmentType_; }
  const Json& transQuoteInfo() const { return transQuoteInfo_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& subTitleLabel() const { return *subTitleLabel_; }
  UILabel& sourceLabel() const { return *sourceLabel_; }
  UIImageView& imageView() const { return *imageView_; }
  QMCopyableLabel& contentLabel() const { return *contentLabel_; }
  UIButton& sourceButton() const { return *sourceButton_; }

  // Heights (points).
  static double contentViewMiniHeightWithQuote(const std::string& text, double maxWidth);
  static double contentViewMiniHeightWithAttachment(const Json& record, double maxWidth);
  static double getContentHeightGroupTopic(const Json& topic, double maxWidth);
  static double getContentHeightSuperNote(const Json& note, double maxWidth);
  static double getContentHeightSuperNotice(const Json& notice, double maxWidth);
  static double getContentHeight(const std::string& title, const std::string& content, const std::string& source,
                                 double maxWidth);
  static double getContentHeightSpecialTopic(const Json& subject, double maxWidth);
  static double getContentHeightResField(const Json& region, double maxWidth);
  static double getContentHeightSpecialTopicCategory(const Json& subject, double maxWidth);

  // Text measuring: the height of a wrapped text, the width of a text within a
  // height, rounded up; 0 for an empty text. The bold flag has no effect.
  static double getStringHeight(const std::string& text, double fontSize, bool bold, double maxWidth);
  static double getStringHeight(const std::string& text, const UIFontPtr& font, double maxWidth);
  static double getStringWidth(const std::string& text, double fontSize, bool bold, double maxHeight);
  static double getStringWidth(const std::string& text, const UIFontPtr& font, double maxHeight);

  // Source-line texts.
  static NSAttributedString getRepostTopicTipWithTitle(const std::string& title, int64_t type);
  static NSAttributedString getRepostSpecialTopicSourceTipWithTitle(const std::string& title, int64_t type);

  // An image address scaled for an image side (see the .cpp), and a query value.
  static std::string scaleImageUrl(const std::string& url, double newWidth);
  static std::optional<std::string> parse_url(const std::string& url, const std::string& name);

  // Reports a tap on the content, as the content label does.
  void transButtonAction();

  // The content label's events.
  void didQMCopyLabelClickedContentWithTag(int64_t tag) override;
  void didPopMenuDeletePressed(const void* sender, int64_t tag) override;
  void didPopMenuTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuCancelTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuEditItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuReportItemPressed(const void* sender, int64_t tag) override;

  void layoutSubviews() override;

 private:
  void setup();
  std::shared_ptr<TransmitInfoViewDelegate> delegate() const { return delegate_.lock(); }
  void acceptTouches();
  void loadImage(const std::string& url);
  void showIcon(const std::string& name);

  void fillTopic(const std::string& title, const std::string& content, const std::string& source,
                 const std::string& image, int64_t code);
  void fillSpecialTopic(const std::string& main, const std::string& description, const std::string& image,
                        bool hasImage);
  void fillChapter(const Json& subject);

  std::shared_ptr<UILabel> titleLabel_, subTitleLabel_, sourceLabel_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<QMCopyableLabel> contentLabel_;
  std::shared_ptr<UIButton> sourceButton_;
  int64_t transStyle_ = 0;
  int64_t attachmentType_ = 0;
  Json transQuoteInfo_;
  bool canSimpleTap_ = true;
  bool cancelBorder_ = false;
  std::weak_ptr<TransmitInfoViewDelegate> delegate_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UILabel;
class UITextField;

// What a topic page hears from its bottom bar. All four are needed by the pages;
// a bar whose delegate has gone sends nothing.
class NewTopicReplyBarDelegate {
 public:
  virtual ~NewTopicReplyBarDelegate() = default;
  virtual void didTriggerAddImageEventInReplyBar() {}
  virtual void didTriggerTransmitEventInReplyBar() {}
  virtual void didTriggerPariseEventInReplyBar() {}
  virtual void didTriggerReplyEventInReplyBar() {}
};

// The 44-point strip at the bottom of a topic page: add a picture, a reply field
// that only opens the composer, praise with its count, and forward. It shows what
// the page tells it and reports each tap; everything starts disabled. Made with
// create.
class NewTopicReplyBar : public UIView {
 public:
  static constexpr double kHeight = 44;
  static constexpr const char* kPlaceholderFormat = "回复%@";
  static constexpr const char* kPlaceholderTarget = "主帖";

  static std::shared_ptr<NewTopicReplyBar> create(CGRect frame);
  explicit NewTopicReplyBar(CGRect frame);

  void setDelegate(std::weak_ptr<NewTopicReplyBarDelegate> delegate) { delegate_ = std::move(delegate); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // An empty text restores "回复主帖".
  void setPlaceholder(const std::string& placeholder);
  void setTopicPraiseState(bool praised, int64_t praiseCount);

  UIButton& addImageButton() const { return *addImageButton_; }
  UITextField& replyField() const { return *replyField_; }
  UIButton& replyButton() const { return *replyButton_; }
  UIButton& praiseButton() const { return *praiseButton_; }
  UILabel& praiseCountLabel() const { return *praiseCountLabel_; }
  UIButton& transmitButton() const { return *transmitButton_; }

  void layoutSubviews() override;

 private:
  void setup();
  static std::string defaultPlaceholder();

  bool enabled_ = false;
  std::weak_ptr<NewTopicReplyBarDelegate> delegate_;
  std::shared_ptr<UIButton> addImageButton_, replyButton_, praiseButton_, transmitButton_;
  std::shared_ptr<UITextField> replyField_;
  std::shared_ptr<UILabel> praiseCountLabel_;
};

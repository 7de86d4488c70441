#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITextView.h"

class MessageCenterView;
class UILabel;
class UIView;

// A composer's title and text: the two fields with their placeholders ("标题",
// "说点什么...") and the lines above each, the title's limit (128 UTF-16 units: an
// edit past it is refused, and text that got past it another way is cut on a code
// point) with its hint, shown once at a time, and the fields' layout from a top.
// Each change goes to the host's `changed`. The composer owns it and makes it once.
class NoticeComposerFields : public UITextViewDelegate, public std::enable_shared_from_this<NoticeComposerFields> {
 public:
  static constexpr const char* kTitlePlaceholder = "标题";
  static constexpr const char* kContentPlaceholder = "说点什么...";
  static constexpr const char* kTitleTooLong = "亲，话题名太长了！\n精彩内容请发到下面吧！";
  static constexpr size_t kTitleLimit = 128;

  explicit NoticeComposerFields(std::function<void()> changed) : changed_(std::move(changed)) {}
  static std::shared_ptr<NoticeComposerFields> make(std::function<void()> changed) {
    return std::make_shared<NoticeComposerFields>(std::move(changed));
  }

  // The lines and the fields in `parent`, `width` wide, the text `textHeight` high.
  void build(UIView& parent, double width, double textHeight);
  // The title's hint, centred in `screen` (over the fields, under the title bar).
  void buildTitleHint(UIView& screen, double width);
  // Places the fields from `top` (the line above the title only `withTopLine`), the
  // text at least as high as `leastContentHeight` answers for its top; the text's
  // bottom.
  double layout(double top, bool withTopLine, double width,
                const std::function<double(double contentTop)>& leastContentHeight);
  // The hint halfway down the composer's scroll area, `scrollHeight` high.
  void placeTitleHintBox(double scrollHeight);
  // Stored texts in place of the fields' (an empty one leaves its field).
  void restore(const std::string& title, const std::string& content);
  void resign();
  void setEditable(bool on);

  UITextView& titleField() const { return *titleField_; }
  UITextView& contentField() const { return *contentField_; }
  UILabel& titlePlaceholder() const { return *titlePlaceholder_; }
  UILabel& contentPlaceholder() const { return *contentPlaceholder_; }
  MessageCenterView& titleHintBox() const { return *titleHintBox_; }

  bool shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& text) override;
  void textViewDidChange(UITextView& view) override;

 private:
  void showTitleTooLong();

  std::function<void()> changed_;
  bool titleHintShowing_ = false;
  std::shared_ptr<UIView> separator1_, separator2_;
  std::shared_ptr<UITextView> titleField_, contentField_;
  std::shared_ptr<UILabel> titlePlaceholder_, contentPlaceholder_;
  std::shared_ptr<MessageCenterView> titleHintBox_;
};

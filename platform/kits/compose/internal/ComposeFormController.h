#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIViewController.h"

class UILabel;
class UITextField;
class UITextView;

// The screen both composers show: a row per field (a caption and a text field),
// then the body, with "取消" and "发送" in the navigation bar.
class ComposeFormController : public UIViewController {
 public:
  struct Row {
    std::string caption;  // "收件人："
    std::string text;
  };

  ComposeFormController(std::string title, std::vector<Row> rows, std::function<void()> cancel,
                        std::function<void()> send);

  void viewDidLoad() override;

  // The field texts (as typed) and the body; usable before the view is loaded.
  std::string rowText(size_t row) const;
  void setRowText(size_t row, const std::string& text);
  std::string bodyText() const;
  void setBodyText(const std::string& text, bool editable);
  void setSending(bool sending);

  UITextField* field(size_t row) const;
  UITextView* bodyView() const { return body_.get(); }

  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kSendTitle = "发送";
  static constexpr double kRowHeight = 44;

 private:
  std::vector<Row> rows_;
  std::string bodyText_;
  bool bodyEditable_ = true;
  std::function<void()> cancel_;
  std::function<void()> send_;
  std::vector<std::shared_ptr<UITextField>> fields_;
  std::shared_ptr<UITextView> body_;
};

#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UIWebView;

// An HTML editor on a web view: the content is set as HTML into an editable page
// and read back as plain text (the page's own text, as the engine lays it out) or
// as HTML. In its full-view mode the page fills the editor; the formatting
// toolbar above it (bold, italic, underline, list) acts on the selection.
// Where no web engine runs scripts, the text is read from the HTML last set.
class RichTextEditor : public UIView {
 public:
  static constexpr CGFloat kToolbarHeight = 36;

  explicit RichTextEditor(CGRect frame);
  ~RichTextEditor() override;

  void setFullViewMode(bool on);
  bool fullViewMode() const { return fullViewMode_; }
  void setShowsFormattingToolbar(bool on);

  void setHTML(const std::string& html);
  std::string getHTML();
  std::string getText();

  UIWebView& webView() const { return *webView_; }
  UIView& formattingToolbar() const { return *toolbar_; }

  void layoutSubviews() override;

  // The text of an HTML fragment: tags left out, <br> and the ends of blocks as line
  // breaks, entities decoded.
  static std::string plainTextOfHtml(const std::string& html);

 private:
  void runCommand(const std::string& command);

  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<UIView> toolbar_;
  std::string html_;
  bool fullViewMode_ = false;
  bool showsToolbar_ = false;
};

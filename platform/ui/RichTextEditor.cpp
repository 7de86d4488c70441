#include "platform/ui/RichTextEditor.h"

#include <cctype>
#include <strings.h>

#include "platform/core/HtmlEntities.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIWebView.h"

namespace rich_text_editor_detail {

constexpr const char* kRichTextEditorPage =
    "<html><head><meta name=\"viewport\" content=\"width=device-width\"><style>"
    "body{margin:8px;font:15px sans-serif;color:#333;word-wrap:break-word;outline:none;min-height:90%;}"
    "</style></head><body id=\"content\" contenteditable=\"true\">";

struct RichTextEditorButton {
  const char* title;
  const char* command;
};

constexpr RichTextEditorButton kRichTextEditorButtons[] = {
    {"B", "bold"}, {"I", "italic"}, {"U", "underline"}, {"•", "insertUnorderedList"}};

}  // namespace rich_text_editor_detail

RichTextEditor::RichTextEditor(CGRect frame) : UIView(frame) {
  using namespace rich_text_editor_detail;
  setBackgroundColor(UIColor::whiteColor());
  toolbar_ = std::make_shared<UIView>(CGRectZero);
  toolbar_->setBackgroundColor(UIColor::colorWithRGB255(245, 245, 247));
  toolbar_->setHidden(true);
  CGFloat x = 6;
  for (const auto& entry : kRichTextEditorButtons) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 3, 36, kToolbarHeight - 6));
    button->setTitle(std::string(entry.title), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithWhite(0.3), UIControlStateNormal);
    const std::string command = entry.command;
    button->addTarget([this, command](UIControl&, UIEvent*) { runCommand(command); }, UIControlEventTouchUpInside,
                      this);
    toolbar_->addSubview(button);
    x += 40;
  }
  addSubview(toolbar_);
  webView_ = std::make_shared<UIWebView>(CGRectZero);
  addSubview(webView_);
}

RichTextEditor::~RichTextEditor() = default;

void RichTextEditor::setFullViewMode(bool on) {
  fullViewMode_ = on;
  setNeedsLayout();
}

void RichTextEditor::setShowsFormattingToolbar(bool on) {
  showsToolbar_ = on;
  toolbar_->setHidden(!on);
  setNeedsLayout();
}

void RichTextEditor::layoutSubviews() {
  UIView::layoutSubviews();
  const CGRect area = bounds();
  const CGFloat top = showsToolbar_ ? kToolbarHeight : 0;
  toolbar_->setFrame(CGRectMake(0, 0, area.size.width, kToolbarHeight));
  const CGFloat height = fullViewMode_ ? area.size.height - top : std::min<CGFloat>(area.size.height - top, 200);
  webView_->setFrame(CGRectMake(0, top, area.size.width, std::max<CGFloat>(0, height)));
}

void RichTextEditor::setHTML(const std::string& html) {
  html_ = html;
  webView_->loadHTMLString(std::string(rich_text_editor_detail::kRichTextEditorPage) + html + "</body></html>", "");
}

std::string RichTextEditor::getHTML() {
  // The marker tells a page that answered from one that cannot run scripts.
  const std::string answer =
      webView_->stringByEvaluatingJavaScriptFromString("document.body ? '1' + document.body.innerHTML : ''");
  return !answer.empty() && answer[0] == '1' ? answer.substr(1) : html_;
}

std::string RichTextEditor::getText() {
  const std::string answer =
      webView_->stringByEvaluatingJavaScriptFromString("document.body ? '1' + document.body.innerText : ''");
  return !answer.empty() && answer[0] == '1' ? answer.substr(1) : plainTextOfHtml(html_);
}

void RichTextEditor::runCommand(const std::string& command) {
  webView_->stringByEvaluatingJavaScriptFromString("document.execCommand('" + command + "', false, null);");
}

std::string RichTextEditor::plainTextOfHtml(const std::string& html) {
  std::string text;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      const size_t next = html.find('<', i);
      text += HtmlEntities::decode(std::string_view(html).substr(i, next == std::string::npos ? std::string::npos
                                                                                               : next - i));
      i = next == std::string::npos ? html.size() : next;
      continue;
    }
    const size_t close = html.find('>', i);
    if (close == std::string::npos) break;
    std::string tag = html.substr(i + 1, close - i - 1);
    i = close + 1;
    const bool ending = !tag.empty() && tag[0] == '/';
    std::string name;
    for (size_t k = ending ? 1 : 0; k < tag.size() && std::isalnum(static_cast<unsigned char>(tag[k])); ++k)
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[k])));
    if (name == "script" || name == "style") {
      if (!ending) {
        const size_t end = html.find("</", i);
        i = end == std::string::npos ? html.size() : end;
      }
      continue;
    }
    if (name == "br" || (ending && (name == "p" || name == "div" || name == "li" || name == "tr" ||
                                    name == "h1" || name == "h2" || name == "h3")))
      text += '\n';
  }
  return text;
}

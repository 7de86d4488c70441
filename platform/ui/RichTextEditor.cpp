#include "platform/ui/RichTextEditor.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "platform/core/HtmlEntities.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"

namespace rich_text_editor_detail {

constexpr const char* kRichTextEditorPage =
    "<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\"><style>"
    "body{margin:8px;font:15px sans-serif;color:#333;word-wrap:break-word;outline:none;min-height:90%;}"
    "img{max-width:100%;}</style></head><body id=\"content\" contenteditable=\"true\">";
constexpr const char* kRichTextEditorFocusScript =
    "<script>window.addEventListener('load',function(){document.body.focus();});</script>";

struct RichTextEditorToolEntry {
  RichTextEditor::Tool tool;
  const char* title;
  const char* command;  // the editing command, or "" for the tools with a dialog
  const char* state;    // the command whose state marks the tool selected, or ""
};

constexpr RichTextEditorToolEntry kRichTextEditorTools[] = {
    {RichTextEditor::Tool::Bold, "B", "bold", "bold"},
    {RichTextEditor::Tool::Italic, "I", "italic", "italic"},
    {RichTextEditor::Tool::Underline, "U", "underline", "underline"},
    {RichTextEditor::Tool::Paragraph, "¶", "formatBlock", ""},
    {RichTextEditor::Tool::RemoveFormat, "T×", "removeFormat", ""},
    {RichTextEditor::Tool::UnorderedList, "•", "insertUnorderedList", "insertUnorderedList"},
    {RichTextEditor::Tool::OrderedList, "1.", "insertOrderedList", "insertOrderedList"},
    {RichTextEditor::Tool::HorizontalRule, "—", "insertHorizontalRule", ""},
    {RichTextEditor::Tool::InsertImage, "图", "", ""},
    {RichTextEditor::Tool::InsertLink, "链", "", ""},
    {RichTextEditor::Tool::Undo, "↶", "undo", ""},
    {RichTextEditor::Tool::Redo, "↷", "redo", ""},
};

const RichTextEditorToolEntry& richTextEditorEntry(RichTextEditor::Tool tool) {
  for (const auto& entry : kRichTextEditorTools)
    if (entry.tool == tool) return entry;
  return kRichTextEditorTools[0];
}

// A text as a script's string literal.
std::string richTextEditorLiteral(const std::string& text) { return Json(text).dump(); }

std::string richTextEditorAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace rich_text_editor_detail

// Hands the address dialog's answer to its editor.
class RichTextEditorDialogAnswer : public UIAlertViewDelegate {
 public:
  explicit RichTextEditorDialogAnswer(std::function<void(long)> answer) : answer_(std::move(answer)) {}
  void clickedButtonAtIndex(UIAlertView&, long buttonIndex) override {
    if (answer_) answer_(buttonIndex);
  }

 private:
  std::function<void(long)> answer_;
};

RichTextEditor::RichTextEditor(CGRect frame)
    : UIView(frame), tint_(UIColor::colorWithWhite(0.3)), selectedTint_(UIColor::colorWithRGB255(0, 122, 255)) {
  setBackgroundColor(UIColor::whiteColor());
  toolbar_ = std::make_shared<UIScrollView>(CGRectZero);
  toolbar_->setBackgroundColor(UIColor::colorWithRGB255(245, 245, 247));
  toolbar_->setShowsHorizontalScrollIndicator(false);
  toolbar_->setHidden(true);
  addSubview(toolbar_);
  webView_ = std::make_shared<UIWebView>(CGRectZero);
  addSubview(webView_);
  tools_ = {Tool::Bold, Tool::Italic, Tool::Underline, Tool::UnorderedList};
  rebuildToolbar();
}

RichTextEditor::~RichTextEditor() = default;

UIView& RichTextEditor::formattingToolbar() const { return *toolbar_; }

void RichTextEditor::setFullViewMode(bool on) {
  fullViewMode_ = on;
  setNeedsLayout();
}

void RichTextEditor::setShowsFormattingToolbar(bool on) {
  showsToolbar_ = on;
  toolbar_->setHidden(!on);
  setNeedsLayout();
}

void RichTextEditor::setEnabledTools(std::vector<Tool> tools) {
  tools_ = std::move(tools);
  selectedTools_.clear();
  rebuildToolbar();
}

void RichTextEditor::setToolbarItemTintColor(const UIColor& color) {
  tint_ = color;
  refreshToolStates();
}

void RichTextEditor::setToolbarItemSelectedTintColor(const UIColor& color) {
  selectedTint_ = color;
  refreshToolStates();
}

void RichTextEditor::rebuildToolbar() {
  using namespace rich_text_editor_detail;
  for (const auto& button : toolButtons_) button->removeFromSuperview();
  toolButtons_.clear();
  CGFloat x = 6;
  for (Tool tool : tools_) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 3, kToolWidth, kToolbarHeight - 6));
    button->setTitle(std::string(richTextEditorEntry(tool).title), UIControlStateNormal);
    button->addTarget([this, tool](UIControl&, UIEvent*) { runTool(tool); }, UIControlEventTouchUpInside, this);
    toolbar_->addSubview(button);
    toolButtons_.push_back(button);
    x += kToolWidth + 4;
  }
  toolbar_->setContentSize(CGSizeMake(x + 2, kToolbarHeight));
  refreshToolStates();
}

UIButton* RichTextEditor::toolButton(Tool tool) const {
  for (size_t n = 0; n < tools_.size(); ++n)
    if (tools_[n] == tool) return toolButtons_[n].get();
  return nullptr;
}

bool RichTextEditor::isToolSelected(Tool tool) const {
  return std::find(selectedTools_.begin(), selectedTools_.end(), tool) != selectedTools_.end();
}

void RichTextEditor::refreshToolStates() {
  for (size_t n = 0; n < tools_.size(); ++n)
    toolButtons_[n]->setTitleColor(isToolSelected(tools_[n]) ? selectedTint_ : tint_, UIControlStateNormal);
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
  using namespace rich_text_editor_detail;
  html_ = html;
  selectedTools_.clear();
  refreshToolStates();
  webView_->loadHTMLString(std::string(kRichTextEditorPage) + html + "</body>" +
                               (showsKeyboard_ ? kRichTextEditorFocusScript : "") + "</html>",
                           baseURL_);
}

std::string RichTextEditor::getHTML() {
  // The marker tells a page that answered from one that cannot run scripts.
  const std::string answer = webView_->stringByEvaluatingJavaScriptFromString(
      "document.body ? '1' + document.body.innerHTML.replace(/<script[\\s\\S]*?<\\/script>/g, '') : ''");
  return !answer.empty() && answer[0] == '1' ? answer.substr(1) : html_;
}

std::string RichTextEditor::getText() {
  const std::string answer =
      webView_->stringByEvaluatingJavaScriptFromString("document.body ? '1' + document.body.innerText : ''");
  return !answer.empty() && answer[0] == '1' ? answer.substr(1) : plainTextOfHtml(html_);
}

void RichTextEditor::insertImage(const std::string& address, const std::string& alt) {
  using namespace rich_text_editor_detail;
  const std::string element =
      "<img src=\"" + richTextEditorAttribute(address) + "\" alt=\"" + richTextEditorAttribute(alt) + "\">";
  const std::string answer = webView_->stringByEvaluatingJavaScriptFromString(
      "document.body ? (document.execCommand('insertHTML', false, " + richTextEditorLiteral(element) +
      "), '1') : ''");
  if (answer != "1") html_ += element;
}

void RichTextEditor::insertLink(const std::string& address, const std::string& title) {
  using namespace rich_text_editor_detail;
  const std::string shown = title.empty() ? address : title;
  const std::string element = "<a href=\"" + richTextEditorAttribute(address) + "\">" +
                              richTextEditorAttribute(shown) + "</a>";
  const std::string answer = webView_->stringByEvaluatingJavaScriptFromString(
      "document.body ? (window.getSelection().isCollapsed ? document.execCommand('insertHTML', false, " +
      richTextEditorLiteral(element) + ") : document.execCommand('createLink', false, " +
      richTextEditorLiteral(address) + "), '1') : ''");
  if (answer != "1") html_ += element;
}

void RichTextEditor::runTool(Tool tool) {
  using namespace rich_text_editor_detail;
  if (tool == Tool::InsertImage) {
    if (insertImageAction) insertImageAction();
    else showAddressDialog(tool);
    return;
  }
  if (tool == Tool::InsertLink) {
    showAddressDialog(tool);
    return;
  }
  const RichTextEditorToolEntry& entry = richTextEditorEntry(tool);
  runCommand(entry.command, tool == Tool::Paragraph ? "<p>" : "");
}

void RichTextEditor::runCommand(const std::string& command, const std::string& value) {
  using namespace rich_text_editor_detail;
  // The command, then the states of the tools that show one, as "1" or "0" each.
  std::string script = "document.body ? (document.execCommand(" + richTextEditorLiteral(command) + ", false, " +
                       (value.empty() ? std::string("null") : richTextEditorLiteral(value)) + "), '1'";
  for (Tool tool : tools_) {
    const char* state = richTextEditorEntry(tool).state;
    script += *state ? std::string(" + (document.queryCommandState('") + state + "') ? '1' : '0')" : " + '0'";
  }
  script += ") : ''";
  const std::string answer = webView_->stringByEvaluatingJavaScriptFromString(script);
  if (answer.size() != tools_.size() + 1 || answer[0] != '1') return;
  selectedTools_.clear();
  for (size_t n = 0; n < tools_.size(); ++n)
    if (answer[n + 1] == '1') selectedTools_.push_back(tools_[n]);
  refreshToolStates();
}

void RichTextEditor::showAddressDialog(Tool tool) {
  dialogTool_ = tool;
  const bool image = tool == Tool::InsertImage;
  const bool other = image ? static_cast<bool>(alternateImagePicker) : static_cast<bool>(alternateLinkPicker);
  std::vector<std::string> buttons = {kDialogInsert};
  if (other) buttons.emplace_back(kDialogOther);
  dialogAnswer_ = std::make_shared<RichTextEditorDialogAnswer>([this](long index) { finishAddressDialog(index); });
  dialog_ = UIAlertView::create(image ? kImageDialogTitle : kLinkDialogTitle, "", dialogAnswer_,
                                std::string(kDialogCancel), buttons);
  dialog_->setAlertViewStyle(UIAlertViewStylePlainTextInput);
  if (UITextField* field = dialog_->textFieldAtIndex(0)) field->setPlaceholder("http://");
  dialog_->show();
}

void RichTextEditor::finishAddressDialog(long buttonIndex) {
  auto dialog = std::move(dialog_);
  auto keep = std::move(dialogAnswer_);
  if (!dialog || buttonIndex == 0) return;
  const bool image = dialogTool_ == Tool::InsertImage;
  if (buttonIndex == 2) {
    if (image && alternateImagePicker) alternateImagePicker();
    if (!image && alternateLinkPicker) alternateLinkPicker();
    return;
  }
  UITextField* field = dialog->textFieldAtIndex(0);
  const std::string address = field ? field->text() : "";
  if (address.empty()) return;
  if (image) insertImage(address, "");
  else insertLink(address, "");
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

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

class RichTextEditorDialogAnswer;
class UIAlertView;
class UIButton;
class UIScrollView;
class UIWebView;

// An HTML editor on a web view: the content is set as HTML into an editable page
// and read back as plain text (the page's own text, as the engine lays it out) or
// as HTML. In its full-view mode the page fills the editor; the formatting
// toolbar above it (by default bold, italic, underline, list; any of `Tool` by
// choice, in the chosen order, scrolled when it is wider than the editor) acts on
// the selection and tints the tools whose state the selection has. The picture
// and link tools ask for an address in a dialog unless the owner takes the
// picture tool over. Where no web engine runs scripts, the text is read from the
// HTML last set, and inserted pictures are added to its end.
class RichTextEditor : public UIView {
 public:
  enum class Tool {
    Bold, Italic, Underline, Paragraph, RemoveFormat, UnorderedList, OrderedList, HorizontalRule,
    InsertImage, InsertLink, Undo, Redo,
  };
  static constexpr CGFloat kToolbarHeight = 36;
  static constexpr CGFloat kToolWidth = 36;
  static constexpr const char* kImageDialogTitle = "插入图片";
  static constexpr const char* kLinkDialogTitle = "插入链接";
  static constexpr const char* kDialogCancel = "取消";
  static constexpr const char* kDialogInsert = "插入";
  static constexpr const char* kDialogOther = "其他…";

  explicit RichTextEditor(CGRect frame);
  ~RichTextEditor() override;

  void setFullViewMode(bool on);
  bool fullViewMode() const { return fullViewMode_; }
  void setShowsFormattingToolbar(bool on);

  // The tools of the toolbar, in this order.
  void setEnabledTools(std::vector<Tool> tools);
  const std::vector<Tool>& enabledTools() const { return tools_; }
  void setToolbarItemTintColor(const UIColor& color);
  void setToolbarItemSelectedTintColor(const UIColor& color);
  // The address relative links and pictures of the content resolve against.
  void setBaseURL(const std::string& address) { baseURL_ = address; }
  const std::string& baseURL() const { return baseURL_; }
  // Whether the content takes the keyboard once its page has loaded.
  void setShouldShowKeyboard(bool on) { showsKeyboard_ = on; }
  bool shouldShowKeyboard() const { return showsKeyboard_; }

  void setHTML(const std::string& html);
  std::string getHTML();
  std::string getText();
  // A picture at the caret (at the end where no engine runs scripts).
  void insertImage(const std::string& address, const std::string& alt);
  void insertLink(const std::string& address, const std::string& title);

  // Runs a tool as its toolbar button does.
  void runTool(Tool tool);
  // The picture tool calls this instead of its own dialog when it is set.
  std::function<void()> insertImageAction;
  // Hooks of the dialogs' "其他…" button (shown only when the hook is set): the
  // owner's own link or picture picker.
  std::function<void()> alternateLinkPicker;
  std::function<void()> alternateImagePicker;

  UIWebView& webView() const { return *webView_; }
  UIView& formattingToolbar() const;
  // The toolbar button of a tool; nullptr when the tool is not enabled.
  UIButton* toolButton(Tool tool) const;
  bool isToolSelected(Tool tool) const;
  UIAlertView* addressDialog() const { return dialog_.get(); }

  void layoutSubviews() override;

  // The text of an HTML fragment: tags left out, <br> and the ends of blocks as line
  // breaks, entities decoded.
  static std::string plainTextOfHtml(const std::string& html);

 private:
  void runCommand(const std::string& command, const std::string& value = "");
  void rebuildToolbar();
  void refreshToolStates();
  void showAddressDialog(Tool tool);
  void finishAddressDialog(long buttonIndex);

  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<UIScrollView> toolbar_;
  std::vector<Tool> tools_;
  std::vector<std::shared_ptr<UIButton>> toolButtons_;
  std::vector<Tool> selectedTools_;
  UIColor tint_;
  UIColor selectedTint_;
  std::string html_;
  std::string baseURL_;
  std::shared_ptr<UIAlertView> dialog_;
  std::shared_ptr<RichTextEditorDialogAnswer> dialogAnswer_;
  Tool dialogTool_ = Tool::InsertLink;
  bool fullViewMode_ = false;
  bool showsToolbar_ = false;
  bool showsKeyboard_ = false;
};

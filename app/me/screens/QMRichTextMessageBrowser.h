#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UIWebView.h"

class ToolbarWithTitle;
class UIButton;

// One rich-text message: its own HTML in a web view under a title bar with the
// message's title. Links open in the same web view; the back button leaves.
// Made by name with {"toolbarTitle", "webContent"}.
class QMRichTextMessageBrowser : public QMViewController, public UIWebViewDelegate {
 public:
  static constexpr const char* kScreenName = "QMRichTextMessageBrowser";

  static void install();

  QMRichTextMessageBrowser();
  ~QMRichTextMessageBrowser() override;

  // Set before the view loads.
  void setToolBarTitle(const std::string& title) { toolBarTitle_ = title; }
  const std::string& toolBarTitle() const { return toolBarTitle_; }
  void setWebContent(const std::string& html) { webContent_ = html; }
  const std::string& webContent() const { return webContent_; }
  const std::string& remoteUrl() const { return remoteUrl_; }

  void viewDidLoad() override;
  // The HTML with the base address made from `domain`; without one the page has none.
  void LoadRichText(const std::string& html, const std::optional<std::string>& domain);
  void goBackToList();

  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType) override;

  UIWebView& webView() const { return *webView_; }
  UIButton& backButton() const { return *backButton_; }
  ToolbarWithTitle& toolbar() const { return *toolbar_; }

 private:
  std::string toolBarTitle_;
  std::string webContent_;
  std::string remoteUrl_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIWebView> webView_;
};

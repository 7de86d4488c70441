#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/UIWebView.h"

class UIViewController;

// The web view of a card page: it pours a card's HTML and script into the page
// template (the bundle's "template.html", a format text with eight "%@") and loads
// the result on the course service's address. Until another delegate takes over it
// is its own delegate: what `myDelegate` refuses is refused, a tapped link goes to
// the system's opener. Main thread only, except `setMyDelegate`.
class CourseWebView : public UIWebView, public UIWebViewDelegate {
 public:
  static constexpr int kTemplatePlaceholders = 8;
  static constexpr const char* kTemplateName = "template";
  static constexpr const char* kTemplateType = "html";

  static std::shared_ptr<CourseWebView> create(CGRect frame);
  explicit CourseWebView(CGRect frame);

  // False (and nothing loaded) when the template is missing or does not hold
  // exactly its eight placeholders.
  bool loadContent(const std::string& html, const std::string& script);
  bool loadContent(const std::string& html) { return loadContent(html, ""); }
  // The page text of the template (nothing when it is unfit): the course service
  // address, its parent domain, the script, today three times ("yyyyMMdd"), the
  // course user id and the card's HTML.
  static std::optional<std::string> pageText(const std::string& templateText, const std::string& html,
                                             const std::string& script);
  // The template as a format text holds exactly eight "%@" and no other
  // conversion than "%%".
  static bool templateIsFit(const std::string& templateText);
  // The service address without its scheme and first host label ("http://mooc.x.y"
  // gives "x.y").
  static std::string parentDomain(const std::string& address);

  void setMyDelegate(std::shared_ptr<UIWebViewDelegate> delegate);
  std::shared_ptr<UIWebViewDelegate> myDelegate() const;
  // The view controller that owns the web view, found up the superviews.
  UIViewController* viewController() const;

  bool shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                  UIWebViewNavigationType type) override;
  void webViewDidFinishLoad(UIWebView& webView) override;

 private:
  mutable std::mutex delegateMutex_;
  std::shared_ptr<UIWebViewDelegate> myDelegate_;
};

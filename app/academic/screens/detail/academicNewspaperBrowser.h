/*
 * Declares a web page screen for one newspaper article that acts as delegate of both its web view
 * and the favourites store. It is made through fromArguments or fromRequest, or by ScreenMakers
 * once install has run. The views are created in viewDidLoad, so the accessors that return
 * references to them are valid only after that.
 */
#pragma once

#include <memory>
#include <string>

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/news/data/FavoriteController.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/UIWebView.h"

class MessageCenterView;
class UIActivityIndicatorView;
class UIButton;

// One newspaper article as a web page, with the way back (through the page's
// own history first) and the favourite in a bar along the bottom.
class academicNewspaperBrowser : public QMViewController, public UIWebViewDelegate, public FavoriteControllerDelegate {
 public:
  static constexpr const char* kScreenName = NewspaperBrowserRequest::kScreen;
  static constexpr const char* kOfflineText = "连接服务器失败，请检查网络连接!";
  static constexpr const char* kFailedText = "加载失败";
  // Passed to the web request as its timeout.
  static constexpr double kLoadTimeout = 15;

  // {"newspaperInfor": the record's fields by name}.
  static std::shared_ptr<academicNewspaperBrowser> fromArguments(const Json& arguments);
  static std::shared_ptr<academicNewspaperBrowser> fromRequest(const NewspaperBrowserRequest& request);
  static void install();

  academicNewspaperBrowser();
  ~academicNewspaperBrowser() override;

  // Takes effect when called before the view loads: viewDidLoad reads the link once, and a later
  // call does not reload the page.
  void setNewspaperInfor(const newspaper_info& paper) { newspaperInfor_ = paper; }
  const newspaper_info& newspaperInfor() const { return newspaperInfor_; }

  void viewDidLoad() override;
  UIWebView& webView() const { return *webView_; }
  UIButton& favoriteButton() const { return *favoriteButton_; }
  MessageCenterView& hintBox() const { return *messageView_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  bool isFavorite() const { return favorite_; }

  void LoadRemoteUrl(const std::string& url);
  void favoriteButtonClicked();
  void webGoBack();

  void webViewDidStartLoad(UIWebView&) override;
  void webViewDidFinishLoad(UIWebView&) override;
  void didFailLoadWithError(UIWebView&, const NSError&) override;
  // Empty because favoriteButtonClicked works from the result the store returns, not from these
  // callbacks.
  void removeFromFavorite(const rssNewsInfo&, bool) override {}
  void addNewsToFavorite(const rssNewsInfo&) override {}

 private:
  std::weak_ptr<academicNewspaperBrowser> weakSelf();
  void setFavoriteButtonState();
  void displayMessage(const std::string& text);

  newspaper_info newspaperInfor_;
  // Last known state of the article in the favourites, read from the store in viewDidLoad.
  bool favorite_ = false;
  // This and the pointers below stay null until viewDidLoad.
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIButton> favoriteButton_;
  std::shared_ptr<MessageCenterView> messageView_;
};

#pragma once

#include <memory>
#include <string>

#include "app/news/screens/NewsDetailPage.h"
#include "platform/ui/UIWebView.h"

class MessageCenterView;
class UIActivityIndicatorView;
class UIButton;
class UILabel;

// What a news page tells its reader.
class NewsDetailViewDelegate {
 public:
  virtual ~NewsDetailViewDelegate() = default;
  virtual void showImage(const std::string& address) = 0;
  virtual void showOrignalWebView(const std::string& address) = 0;
  virtual void didLoadFullText(NewsDetailPage& page) = 0;
};

// The native page of an item whose article came from a detail request: a header
// (title, author and date, "查看原文", a separator) that scrolls with the article,
// and the article rebuilt as the client's own small document (NewsArticleDocument)
// whose images open the reader's image viewer.
class NewsDetailView : public NewsDetailPage, public UIWebViewDelegate {
 public:
  static constexpr double kHeaderHeight = 95;
  static constexpr const char* kSourceButtonTitle = "查看原文";
  static constexpr const char* kFailedText = "加载失败";
  static constexpr const char* kMobileSiteKey = "newsApiHost";

  static std::shared_ptr<NewsDetailView> initWithRSSInfo(const std::shared_ptr<rssNewsInfo>& item, CGRect frame);
  explicit NewsDetailView(CGRect frame);
  ~NewsDetailView() override;

  void setDelegate(std::weak_ptr<NewsDetailViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<rssNewsInfo>& newsInfo() const { return pageNewsInfo_; }

  void setFullTextWithFontSize(int fontSize);
  void showFullText(int fontSize) override { setFullTextWithFontSize(fontSize); }
  void setFontSize(int fontSize) override;
  void loadFullTextFailed() override;
  void detach() override;

  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest&, UIWebViewNavigationType) override;
  // The drawn document goes below the header.
  void webViewDidFinishLoad(UIWebView&) override;

  UIWebView& webView() const { return *webView_; }
  UIView& header() const { return *header_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& infoLabel() const { return *infoLabel_; }
  UIButton* sourceButton() const { return sourceButton_.get(); }
  MessageCenterView& messageBox() const { return *messageBox_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  // The header line under the title: owner and date, or the date alone.
  static std::string infoText(const rssNewsInfo& item);

 private:
  void build();
  void placeHeader();

  std::weak_ptr<NewsDetailViewDelegate> delegate_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<UIView> header_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> infoLabel_;
  std::shared_ptr<UIButton> sourceButton_;
  std::shared_ptr<UIView> separator_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> messageBox_;
};

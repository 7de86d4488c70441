#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/news/data/records/NewsScreenRequests.h"
#include "app/news/data/FavoriteController.h"
#include "app/news/screens/NewsDetailView.h"
#include "app/news/screens/NewsPictureViewer.h"
#include "app/news/screens/NewsWebDetailView.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/UIScrollView.h"

class MessageCenterView;
class NewsDetailPage;
class ToolbarWithTitle;
class UIButton;
class UIWebView;
class rssNewsInfo;
class rssSiteInfo;

// What the reader asks of the list or pager that opened it. newsInfoAtIndex may be
// called from any thread; the rest on the main thread.
class NewsDetailViewControllerDelegate : public FavoriteControllerDelegate {
 public:
  virtual std::shared_ptr<rssNewsInfo> newsInfoAtIndex(int64_t index) = 0;
  virtual void loadMoreNews() {}
  virtual void reLoadCellOfNews(const rssNewsInfo&) {}
  virtual void willGoBack(const std::shared_ptr<rssNewsInfo>&) {}
  virtual void didChangedSubscribeState() {}
  virtual bool answersDetailGoBack() const { return false; }
  virtual void DetailGoBack() {}
};

// The items of a source one page each, turned by a horizontal swipe: the current
// page and its two neighbours are kept, only the current page's full text is
// fetched (the source's cache first, then the detail request or the item's own
// page), and the bar offers back, the font size and the favourite. `listStyle` 1
// from a list, 2 one page inside the favourites pager, 3 one shared item.
class NewsDetailViewController : public QMViewController,
                                 public UIScrollViewDelegate,
                                 public NewsWebDetailViewDelegate,
                                 public FavoriteControllerDelegate {
 public:
  static constexpr const char* kScreenName = "NewsDetailViewController";
  static constexpr const char* kNewsItemPath = "/rss/item.jspx";
  static constexpr const char* kNewspaperTextPath = "/views/specific/mobilejson/searchlastnpdetail.jsp";
  static constexpr const char* kContentHostKey = "newsContentHost";
  static constexpr const char* kNewspaperTextHostKey = "newspaperTextHost";
  static constexpr const char* kFavoriteIcon = "rss_add_to_favarite_study.png";
  static constexpr const char* kFavoriteDoneIcon = "rss_add_favarite_done_study.png";
  static constexpr const char* kFontIcon = "rss_font_change_study.png";
  static constexpr const char* kAddedText = "收藏成功";
  static constexpr const char* kRemovedText = "移除收藏";
  static constexpr const char* kFailedText = "操作失败";
  static constexpr double kPageTimeout = 20;

  // {"listStyle", "siteUUID", "siteName", "siteType", "currentNewsIndex",
  //  "totalNewsCount", "subscribeStatus"} and, for a shared item, its fields.
  static std::shared_ptr<NewsDetailViewController> fromArguments(const Json& arguments);
  static std::shared_ptr<NewsDetailViewController> fromRequest(const NewsDetailRequest& request);

  NewsDetailViewController();
  ~NewsDetailViewController() override;

  void setSiteInfo(std::shared_ptr<rssSiteInfo> site) { siteInfo_ = std::move(site); }
  void setSharedNewsInfor(std::shared_ptr<rssNewsInfo> item) { sharedNewsInfor_ = std::move(item); }
  void setListStyle(int32_t style) { listStyle_ = style; }
  int32_t listStyle() const { return listStyle_; }
  void setTotalNewsCount(int64_t count);
  int64_t totalNewsCount() const { return totalNewsCount_; }
  void setCurrentNewsIndex(int64_t index) { currentNewsIndex_ = index; }
  int64_t currentNewsIndex() const { return currentNewsIndex_; }
  void setFavoriteIndex(int64_t index) { favoriteIndex_ = index; }
  void setParentController(std::weak_ptr<UIViewController> parent) { parentController_ = std::move(parent); }
  void setSubscribeStatus(int64_t status) { subscribeStatus_ = status; }
  void setDelegate(std::weak_ptr<NewsDetailViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The request of an item without full text ("" for a site type without one).
  std::string detailAddress(const rssNewsInfo& item) const;

  void viewDidLoad() override;

  // --- actions ---
  void newsDetailGoBack();
  void changeFontSize();
  void favoriteButtonClicked();
  void closeImgView();

  // --- paging ---
  void scrollViewWillBeginDragging(UIScrollView&) override;
  void scrollViewDidScroll(UIScrollView&) override;
  void scrollViewDidEndDecelerating(UIScrollView&) override;
  void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override;
  // The movement came to rest (a test's or a programmatic scroll ends here too).
  void pagingDidRest();

  // --- the pages' calls ---
  void showImage(const std::string& address) override;
  void showOrignalWebView(const std::string& address) override;
  void didLoadFullText(NewsDetailPage& page) override;
  void didAddSubscription() override;
  void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated) override;

  void removeFromFavorite(const rssNewsInfo& item, bool animated) override;
  void addNewsToFavorite(const rssNewsInfo& item) override;

  // --- for tests ---
  int64_t fontLevel() const { return fontLevel_; }
  int fontSize() const;
  const std::vector<std::shared_ptr<NewsDetailPage>>& pageBuffer() const { return pages_; }
  NewsDetailPage* pageAtIndex(int64_t index) const;
  UIScrollView& contentScrollView() const { return *scrollView_; }
  UIButton& favoriteButton() const { return *favoriteButton_; }
  UIButton& fontButton() const { return *fontButton_; }
  MessageCenterView& messageBox() const { return *messageBox_; }
  UIWebView* imageViewer() const { return pictureViewer_->imageViewer(); }
  int64_t loadsStarted() const { return loadsStarted_; }

 private:
  std::shared_ptr<NewsDetailViewController> self();
  std::shared_ptr<rssNewsInfo> itemAt(int64_t index) const;
  void completeFromCache(rssNewsInfo& item) const;
  void createPagesAround(int64_t index);
  void createPage(int64_t index);
  void addToBuffer(const std::shared_ptr<NewsDetailPage>& page);
  void loadFullText(int64_t index);
  void fillPage(int64_t index, bool ok);
  void showSharedItem();
  void setControlsEnabled(bool on);
  void refreshFavoriteIcon();
  std::shared_ptr<rssNewsInfo> favoriteItem() const;
  void displayMessage(const std::string& text);
  CGRect pageFrame(int64_t index) const;
  UINavigationController* stack() const;

  std::shared_ptr<rssSiteInfo> siteInfo_;
  std::shared_ptr<rssNewsInfo> sharedNewsInfor_;
  int32_t listStyle_ = 1;
  int64_t totalNewsCount_ = 0;
  int64_t currentNewsIndex_ = 0;
  int64_t favoriteIndex_ = 0;
  int64_t subscribeStatus_ = 0;
  int64_t fontLevel_ = 1;
  bool dragging_ = false;
  int64_t loadsStarted_ = 0;
  std::weak_ptr<UIViewController> parentController_;
  std::weak_ptr<NewsDetailViewControllerDelegate> delegate_;
  FavoriteController favorites_;

  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> fontButton_;
  std::shared_ptr<UIButton> favoriteButton_;
  std::shared_ptr<MessageCenterView> messageBox_;
  std::shared_ptr<NewsPictureViewer> pictureViewer_ = std::make_shared<NewsPictureViewer>();
  std::vector<std::shared_ptr<NewsDetailPage>> pages_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/news/screens/NewsDetailViewController.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UIScrollView.h"

class rssNewsInfo;
class rssSiteInfo;

// What the favourites pager asks of the favourites list.
class FavoriteDetailViewControllerDelegate : public FavoriteControllerDelegate {
 public:
  virtual std::shared_ptr<rssNewsInfo> getNewsInfoAtIndex(int64_t index) = 0;
  virtual void favoriteDetailWillGoBack(const std::shared_ptr<rssNewsInfo>& item) = 0;
};

// Pages through the user's favourites, one page per favourite: the news reader for
// a news item (`listStyle` 2), the academic detail page of a book, a journal or a
// newspaper article (made by name, embedded as a child screen), nothing for any other
// kind. The current page and its two neighbours are kept. Leaving, from any page's
// back, tells the list once which favourite was current.
class FavoriteDetailViewController : public QMViewController,
                                     public UIScrollViewDelegate,
                                     public NewsDetailViewControllerDelegate {
 public:
  static constexpr const char* kScreenName = "FavoriteDetailViewController";

  FavoriteDetailViewController();
  ~FavoriteDetailViewController() override;

  void setSiteInfo(std::shared_ptr<rssSiteInfo> site) { siteInfo_ = std::move(site); }
  void setTotalNewsCount(int64_t count) { totalNewsCount_ = count; }
  void setCurrentNewsIndex(int64_t index) { currentNewsIndex_ = index; }
  int64_t currentNewsIndex() const { return currentNewsIndex_; }
  void setDelegate(std::weak_ptr<FavoriteDetailViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // --- paging ---
  void scrollViewWillBeginDragging(UIScrollView&) override { dragging_ = true; }
  void scrollViewDidScroll(UIScrollView&) override;
  void scrollViewDidEndDecelerating(UIScrollView&) override { pagingDidRest(); }
  void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
    if (!decelerate) pagingDidRest();
  }
  void pagingDidRest();

  // --- the pages' questions ---
  std::shared_ptr<rssNewsInfo> newsInfoAtIndex(int64_t index) override;
  bool answersDetailGoBack() const override { return true; }
  void DetailGoBack() override;
  void removeFromFavorite(const rssNewsInfo&, bool) override {}
  void addNewsToFavorite(const rssNewsInfo&) override {}

  struct Page {
    int64_t favoriteIndex = 0;
    std::shared_ptr<UIViewController> controller;  // none for a favourite of another kind
  };
  const std::vector<Page>& pageBuffer() const { return pages_; }
  UIScrollView& contentScrollView() const { return *scrollView_; }
  int toldGoingBack() const { return toldGoingBack_; }

 private:
  std::shared_ptr<FavoriteDetailViewController> self();
  void buildPagesAround(int64_t index);
  void buildPage(int64_t index);
  std::shared_ptr<UIViewController> makePage(const rssNewsInfo& item, int64_t index);

  std::shared_ptr<rssSiteInfo> siteInfo_;
  int64_t totalNewsCount_ = 0;
  int64_t currentNewsIndex_ = 0;
  bool dragging_ = false;
  int toldGoingBack_ = 0;
  std::weak_ptr<FavoriteDetailViewControllerDelegate> delegate_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::vector<Page> pages_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/epub/reader/epubPageTurning.h"
#include "platform/ui/UIViewController.h"

class ePubController;
class UIImageView;
class UILabel;

// One plain page view in place of the curl and the slide views, behind the same
// calls: a tap on the left or right sixth of the page turns back or forward
// through the reader's page supply (the curl turns in curl mode, the slide pages
// in slide mode). Main thread, except set_content_image.
class epubPlainPageController : public UIViewController,
                                public epubPageContent,
                                public epubCurlPages,
                                public epubSlidePages {
 public:
  static std::shared_ptr<epubPlainPageController> create(bool curl, std::weak_ptr<ePubController> reader,
                                                         std::shared_ptr<book_info> book, bool night);
  epubPlainPageController(bool curl, std::weak_ptr<ePubController> reader, std::shared_ptr<book_info> book, bool night);

  void loadView() override;

  // Shows the page the reader stands on.
  void showCurrentPage();
  void turnForward();
  void turnBackward();
  // The page shown, as the engine drew it (empty before the first).
  const std::vector<uint8_t>& shownImage() const { return shownBytes_; }
  bool reachedLastPage() const { return lastPageReached_; }

  // epubPageContent.
  int m_index() const override { return index_; }
  void set_content_image(const std::vector<uint8_t>& bytes, int mode) override;
  void setCurrentPage(int page, int style) override;

  // epubCurlPages and epubSlidePages.
  void setNightMode(bool night) override;
  void setBookInfo(const std::shared_ptr<book_info>& book) override;
  void setModelStartPosition(const std::optional<epubBookmarkInfo>& start) override { (void)start; }
  void setModelPrevActionEnabled(bool enabled) override { (void)enabled; }
  void setPageControllerInfo() override { updateLabel(); }
  void openCurrentPage() override { showCurrentPage(); }
  void clearLoadedImages() override {}
  void alreadyToLastPage() override { lastPageReached_ = true; }
  int getCurrentPageIndex(int which) override;
  void openPageWithPageNo(int page, bool backward) override;
  void willChangeBookinfo() override {}
  void setPageController() override { updateLabel(); }
  void scalePages() override { showCurrentPage(); }
  int readyForExit() const override { return 0; }
  void alreadyToLastPage(bool neighbour) override { (void)neighbour; lastPageReached_ = true; }
  void skipToPage(int page) override;

 private:
  void handleTap(CGPoint point);
  void show(const std::vector<uint8_t>& bytes);
  void updateLabel();
  int currentPage() const;
  std::shared_ptr<epubPlainPageController> self();

  bool curl_;
  std::weak_ptr<ePubController> reader_;
  std::shared_ptr<book_info> book_;
  bool night_;
  int index_ = 0;
  bool lastPageReached_ = false;
  std::vector<uint8_t> shownBytes_;
  std::shared_ptr<UIImageView> pageView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> pageLabel_;
};

#pragma once

#include <memory>

#include "app/pagenotes/screens/catalogue/ContentsPanel.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

class UIButton;
class UISegmentedControl;
class UITapGestureRecognizer;
class book_info;

// The side panel of both readers: it slides in from the left over the page with a
// tab bar for the contents, notes and bookmarks (contents and bookmarks for EPUB and
// TXT books), and darkens the rest of the screen, where a tap closes it. The panel
// decides nothing: it hands every list's request to its delegate unchanged, and
// each list's exit as catalogueExit. The readers reach it as a ContentsPanel.
class CatalogueViewController : public UIViewController,
                                public ContentsPanel,
                                public BookCatalogListViewDelegate,
                                public BookNoteListViewDelegate,
                                public BookmarkListViewDelegate,
                                public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kExitImage = "Folivant.bundle/pdg_catelogue_exit.png";

  CatalogueViewController();
  ~CatalogueViewController() override;

  void setBookInfor(std::shared_ptr<book_info> book) { bookInfor_ = std::move(book); }
  const std::shared_ptr<book_info>& bookInfor() const { return bookInfor_; }
  void setDelegate(std::weak_ptr<CatalogueViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAllButUpsideDown; }

  // ContentsPanel: the reader screens call these inside a 0.4-second animation.
  std::shared_ptr<UIView> panelView() override { return sharedViewHandle(); }
  void showContentView() override;
  void dismissContentView() override;
  void setNightModeEnable(bool night) override;
  bool isNightMode() const { return isNightMode_; }
  void setDefaultSelectedSegmentIndex(int64_t index) override;
  void reloadCatalogueViewWithLoadFlag(bool flag) { (void)flag; }
  void segmentedControlDidChange();

  // The panel's parts (made when the view loads).
  UIView* contentView() const { return contentView_.get(); }
  UISegmentedControl* tabBar() const { return tabBar_.get(); }
  BookCatalogListView* catalogList() const { return catalogList_.get(); }
  BookNoteListView* noteList() const { return noteList_.get(); }
  BookmarkListView* bookmarkList() const { return bookmarkList_.get(); }
  UIButton* exitButton() const { return exitButton_.get(); }

  // BookCatalogListViewDelegate
  void selectPage(int page) override;
  void categoryChange(const std::shared_ptr<category_info>& category) override;
  void epubCatelogueSelected(const epubCatelogueInfo& entry) override;
  std::vector<epubCatelogueInfo> getEpubArrCatalogList() override;
  void bookCatalogDidExit() override { exitPanel(); }
  // BookNoteListViewDelegate
  void PDGNoteDidChanged(const std::shared_ptr<note_info>& notes) override;
  void PDGNoteDidExit() override { exitPanel(); }
  std::shared_ptr<note_info> noteInfoForBook() override;
  void PDGNoteNeedReloadCurrentPage(const std::shared_ptr<note_page>& page) override;
  void openBookWithNotePageNumber(int page) override;
  // BookmarkListViewDelegate
  void BookmarkDidExit() override { exitPanel(); }
  void didOpenPageWithPageNumber(int page) override;
  void PDGBookmarkDidRemovedWithPage(int page) override;
  void gotoPageOfEpubBookmark(const epubBookmarkInfo& bookmark) override;
  int getPageNumOfEpubBookmark(const epubBookmarkInfo& bookmark) override;
  std::optional<std::string> getChapterTitleOfEpubBookmark(const epubBookmarkInfo& bookmark) override;
  std::optional<std::string> getAbstractOfEpubBookmark(const epubBookmarkInfo& bookmark) override;
  // UIGestureRecognizerDelegate: taps inside the sliding panel never reach its closer.
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

 private:
  void exitPanel();
  void changeNightModeStatus(bool night);
  void showList(UIView& list);
  CGRect listFrame();
  bool isEpubBook() const;

  std::shared_ptr<book_info> bookInfor_;
  bool isNightMode_ = false;
  std::weak_ptr<CatalogueViewControllerDelegate> delegate_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UISegmentedControl> tabBar_;
  std::shared_ptr<BookCatalogListView> catalogList_;
  std::shared_ptr<BookNoteListView> noteList_;
  std::shared_ptr<BookmarkListView> bookmarkList_;
  std::shared_ptr<UIButton> exitButton_;
  std::shared_ptr<UITapGestureRecognizer> closeTap_;
  CGFloat panelWidth_ = 0;
};

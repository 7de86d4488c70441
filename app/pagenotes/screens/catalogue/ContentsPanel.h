#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/catalogue/BookCatalogListView.h"
#include "app/pagenotes/screens/catalogue/BookNoteListView.h"
#include "app/pagenotes/screens/catalogue/BookmarkListView.h"

class UIView;
class book_info;

// The reader screen behind the contents panel: it answers every choice made in the
// three lists (all optional) and closes the panel.
class CatalogueViewControllerDelegate : public BookCatalogListViewDelegate,
                                        public BookNoteListViewDelegate,
                                        public BookmarkListViewDelegate {
 public:
  virtual void catalogueExit() = 0;
};

// The contents panel as both readers hold it (the panel is the page notes'
// CatalogueViewController): the reader lays the panel's view over its page and
// slides the panel in and out inside a kAnimationDuration animation.
//
//   auto panel = ContentsPanel::make(book, reader);
//   reader->view()->addSubview(panel->panelView());
//   UIView::animateWithDuration(ContentsPanel::kAnimationDuration, [&] { panel->showContentView(); });
class ContentsPanel {
 public:
  static constexpr double kAnimationDuration = 0.4;
  static constexpr int64_t kContentsTab = 0;
  static constexpr int64_t kNotesTab = 1;
  static constexpr int64_t kBookmarksTab = 2;

  static std::shared_ptr<ContentsPanel> make(std::shared_ptr<book_info> book,
                                             std::weak_ptr<CatalogueViewControllerDelegate> delegate);
  virtual ~ContentsPanel() = default;

  // The panel's view, made on first use.
  virtual std::shared_ptr<UIView> panelView() = 0;
  virtual void showContentView() = 0;
  virtual void dismissContentView() = 0;
  virtual void setNightModeEnable(bool night) = 0;
  virtual void setDefaultSelectedSegmentIndex(int64_t index) = 0;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/pagenotes/screens/catalogue/ContentsPanel.h"

class ReaderContentViewController;

// What the page-image reader answers its contents panel: a chapter, a note or a
// bookmark opens its page when the reading range allows it, a removed bookmark
// resets the top bar's mark, the notes are the content area's, and the panel slides
// out and gives the taps back when it is closed.
class ReaderContentsAnswers : public CatalogueViewControllerDelegate,
                              public std::enable_shared_from_this<ReaderContentsAnswers> {
 public:
  struct Host {
    // The content area (made when the reader's view loads) and the panel.
    std::function<ReaderContentViewController*()> content;
    std::function<std::shared_ptr<ContentsPanel>()> panel;
    // Whether the page index (from 0) is in the reading range.
    std::function<bool(int64_t)> inRange;
    std::function<void()> bookmarkRemoved;
    // The panel is gone: the reader's taps come back.
    std::function<void()> closed;
  };

  explicit ReaderContentsAnswers(Host host) : host_(std::move(host)) {}

  void catalogueExit() override;
  // A page number from 1, opened when in range.
  void selectPage(int page) override;
  void didOpenPageWithPageNumber(int page) override { selectPage(page); }
  void categoryChange(const std::shared_ptr<category_info>& category) override;
  // A note's page index, opened as it stands.
  void openBookWithNotePageNumber(int page) override { openPage(page); }
  void PDGBookmarkDidRemovedWithPage(int page) override;
  std::shared_ptr<note_info> noteInfoForBook() override;
  void PDGNoteDidChanged(const std::shared_ptr<note_info>& notes) override;
  void PDGNoteNeedReloadCurrentPage(const std::shared_ptr<note_page>& page) override;

 private:
  void openPage(int64_t index);

  Host host_;
};

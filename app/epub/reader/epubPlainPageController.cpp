/*
 * Shows one book page as a stretched image under a title and a page number, and turns pages when
 * its edges are tapped. A tap leads to a turn, which asks the weakly held reader for the
 * neighbouring page; in slide mode the entry goes into the cache, the book's page number moves and
 * the image is shown, while in curl mode the reader gets this controller and does the flip. Page
 * numbers in the book count from 1, whereas the reader's flip and slide calls take an index from
 * 0. The view must be loaded before an image or a colour is set.
 */
#include "app/epub/reader/epubPlainPageController.h"

#include "app/epub/epubPageCacheInfo.h"
#include "app/epub/reader/ePubController.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/book_info.h"
#include "platform/core/Format.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

std::shared_ptr<epubPlainPageController> epubPlainPageController::create(bool curl, std::weak_ptr<ePubController> reader,
                                                                         std::shared_ptr<book_info> book, bool night) {
  // The view is loaded only after make_shared, because loadView calls sharedController(), which
  // needs an owning pointer that does not exist yet inside the constructor.
  auto controller = std::make_shared<epubPlainPageController>(curl, std::move(reader), std::move(book), night);
  controller->loadViewIfNeeded();
  return controller;
}

epubPlainPageController::epubPlainPageController(bool curl, std::weak_ptr<ePubController> reader,
                                                 std::shared_ptr<book_info> book, bool night)
    : curl_(curl), reader_(std::move(reader)), book_(std::move(book)), night_(night) {}

std::shared_ptr<epubPlainPageController> epubPlainPageController::self() {
  return std::static_pointer_cast<epubPlainPageController>(sharedController());
}

void epubPlainPageController::loadView() {
  const CGRect bounds = UIScreen::mainScreen().bounds();
  auto root = std::make_shared<UIView>(bounds);
  pageView_ = std::make_shared<UIImageView>(bounds);
  pageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The page is stretched to the view's bounds without keeping its proportions.
  pageView_->setContentMode(UIViewContentModeScaleToFill);
  root->addSubview(pageView_);
  // The book's title over the text and the page number under it.
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(20, 26, bounds.size.width - 40, 16));
  titleLabel_->setText(book_ ? book_->m_book_name : "");
  pageLabel_ = std::make_shared<UILabel>(CGRectMake(20, bounds.size.height - 16, bounds.size.width - 40, 14));
  pageLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth);
  // The labels are added after the page view, so they lie over the page image.
  for (const auto& label : {titleLabel_, pageLabel_}) {
    label->setFont(getDefaultFontWithSize(10));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setBackgroundColor(std::nullopt);
    root->addSubview(label);
  }
  setView(root);
  // Comes after the labels are made, since it colours both. No page has been shown yet, so it asks
  // the reader for nothing here.
  setNightMode(night_);
  // The view keeps the recognizer and the controller keeps the view, so a strong capture would
  // make a cycle that never ends.
  std::weak_ptr<epubPlainPageController> weak =
      std::static_pointer_cast<epubPlainPageController>(sharedController());
  root->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& tap) {
    auto controller = weak.lock();
    if (controller && tap.state() == UIGestureRecognizerStateEnded) {
      controller->handleTap(tap.locationInView(controller->view()));
    }
  }));
}

// A book standing on page 0, or no book at all, counts as page 1.
int epubPlainPageController::currentPage() const { return book_ ? std::max(1, book_->m_n_current_page) : 1; }

// The outer sixths turn; the middle goes to the reader screen (its bars).
void epubPlainPageController::handleTap(CGPoint point) {
  // At a width of 320, x up to 53 turns back, x from 266 turns forward, and 54 to 265 goes to the
  // reader. The check for zero width must come before the remainder below.
  const int width = int(view()->bounds().size.width);
  if (width <= 0) return;
  const int x = int(point.x) % width;
  if (x <= width / 6) turnBackward();
  else if (x >= 5 * width / 6) turnForward();
  else if (auto reader = reader_.lock()) reader->handleSingleTap(point);
}

void epubPlainPageController::showCurrentPage() {
  auto reader = reader_.lock();
  if (!reader) return;
  // The curl call takes this number counted from 1, the slide call the same page counted from 0.
  // The second slide argument is 2 for the page stood on, 0 for a forward turn and 1 for a
  // backward one.
  index_ = currentPage();
  if (curl_) {
    show(reader->currentBMPDataForPage(index_));
  } else if (auto entry = reader->slideFilpPage(index_ - 1, 2, false)) {
    show(entry->_bmpData);
  }
  // Needed although show() does the same: when the slide page is missing, the old image stays but
  // the label is still refreshed.
  updateLabel();
}

void epubPlainPageController::turnForward() {
  auto reader = reader_.lock();
  if (!reader) return;
  const int page = currentPage();
  // The end of the book is checked only once the pages are counted; until then a turn past
  // m_n_pages is let through to the reader.
  if (reader->isDoneCalculatingPages() && page >= book_->m_n_pages) return;
  if (curl_) {
    index_ = page + 1;
    // From page 5 the target index is 5, which is page 6. index_ is set first, so m_index()
    // already answers with the new page during the flip.
    reader->flip_page(self(), page, reader->isDoneCalculatingPages(), page);
  } else if (auto neighbour = reader->slideFilpPage(page, 0, false)) {
    // The fetched page is cached under its number from 1 and the book is moved before the page is
    // asked for again and shown; the bookmark is set after that, with the book on the new page. If
    // there is no neighbour, the book stays where it is.
    reader->addPageToCache(neighbour, page + 1);
    book_->m_n_current_page = page + 1;
    if (auto entry = reader->slideFilpPage(page, 0, false)) show(entry->_bmpData);
    reader->setDefaultBookmark();
  }
  reader->resetSlider();
  updateLabel();
}

void epubPlainPageController::turnBackward() {
  auto reader = reader_.lock();
  if (!reader) return;
  const int page = currentPage();
  // Page 2 gives index 0, the lowest there is; page 1 would give -1.
  if (page <= 1) return;
  lastPageReached_ = false;
  if (curl_) {
    index_ = page - 1;
    // From page 5 the target index is 3, which is page 4.
    reader->flip_page(self(), page - 2, reader->isDoneCalculatingPages(), page);
  } else if (auto neighbour = reader->slideFilpPage(page - 2, 1, false)) {
    reader->addPageToCache(neighbour, page - 1);
    book_->m_n_current_page = page - 1;
    if (auto entry = reader->slideFilpPage(page - 2, 1, false)) show(entry->_bmpData);
    reader->setDefaultBookmark();
  }
  reader->resetSlider();
  updateLabel();
}

// May be called on a worker thread. The bytes are copied into the posted task, as the caller's
// vector may be gone when it runs, and the weak pointer lets the controller end in the meantime.
void epubPlainPageController::set_content_image(const std::vector<uint8_t>& bytes, int) {
  if (RunLoop::isMainThread()) {
    show(bytes);
    return;
  }
  std::weak_ptr<epubPlainPageController> weak = self();
  RunLoop::main().post([weak, bytes] {
    if (auto controller = weak.lock()) controller->show(bytes);
  });
}

void epubPlainPageController::show(const std::vector<uint8_t>& bytes) {
  // The kept bytes also tell setNightMode whether there is a page to fetch again; empty bytes
  // clear both the image and that sign.
  shownBytes_ = bytes;
  pageView_->setImage(bytes.empty() ? nullptr : UIImage::imageWithData(bytes, UIScreen::mainScreen().scale()));
  updateLabel();
}

// The number passed in is ignored, since the label reads the page from the book.
void epubPlainPageController::setCurrentPage(int page, int style) {
  (void)page;
  (void)style;
  updateLabel();
}

void epubPlainPageController::updateLabel() {
  // The label is missing until loadView has run, and a call before that does nothing.
  if (!pageLabel_ || !book_) return;
  auto reader = reader_.lock();
  // Until the reader has counted the pages the label is blank; afterwards it reads, say, "3/12".
  const bool counted = reader && reader->isDoneCalculatingPages();
  pageLabel_->setText(counted ? stringWithFormat("%d/%d", book_->m_n_current_page, book_->m_n_pages) : "");
}

void epubPlainPageController::setNightMode(bool night) {
  night_ = night;
  const UIColor colour = night ? UIColor::colorWithRGB255(87, 87, 87) : UIColor::colorWithRGB255(120, 120, 120);
  titleLabel_->setTextColor(colour);
  pageLabel_->setTextColor(colour);
  // The page is a finished image, so it is fetched from the reader again rather than recoloured
  // here.
  if (!shownBytes_.empty()) showCurrentPage();
}

void epubPlainPageController::setBookInfo(const std::shared_ptr<book_info>& book) {
  book_ = book;
  updateLabel();
}

// Gives the book's number as it stands, without the lower limit of 1 that currentPage() applies,
// and 0 when there is no book.
int epubPlainPageController::getCurrentPageIndex(int) { return book_ ? book_->m_n_current_page : 0; }

void epubPlainPageController::openPageWithPageNo(int page, bool) {
  index_ = page;
  // Page 7 is passed as index 6.
  if (auto reader = reader_.lock()) reader->open_skip_page(self(), page - 1);
}

void epubPlainPageController::skipToPage(int page) {
  auto reader = reader_.lock();
  if (!reader || page < 1) return;
  // This call takes the page counted from 1, unchanged, and the entry is cached under the same
  // number. A missing entry leaves the shown page alone.
  if (auto entry = reader->epubSlideSkipToPage(page)) {
    reader->addPageToCache(entry, page);
    show(entry->_bmpData);
  }
}

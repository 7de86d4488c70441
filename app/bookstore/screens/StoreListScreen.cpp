/*
 * Builds the common body of a paged book list and routes its events, while the derived list
 * supplies rows through listedRows, listedBook and mayPullMore. addTitleBar has to run before
 * addSearchButton and addList, because both use topBar_; addList then makes the table, footer and
 * hint box that later calls dereference without a check. Scrolling feeds the footer, and a tap on
 * a row's shelf button goes through StoreShelving and comes back as a redrawn row and a box.
 */
#include "app/bookstore/screens/StoreListScreen.h"

#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/screens/StoreShelving.h"
#include "app/bookstore/screens/VevAvovSearchCon.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"

StoreListScreen::StoreListScreen() = default;
StoreListScreen::~StoreListScreen() = default;

std::shared_ptr<StoreListScreen> StoreListScreen::listSelf() {
  return std::static_pointer_cast<StoreListScreen>(sharedController());
}

// isViewLoaded is asked first because reading a UIKit controller's view loads it, and a mere
// question must not do that.
bool StoreListScreen::isOnDisplay() { return isViewLoaded() && view()->window() != nullptr; }

void StoreListScreen::addTitleBar(const std::string& title) { topBar_ = StoreScreenParts::startScreen(*this, title); }

std::shared_ptr<UIButton> StoreListScreen::addSearchButton(std::function<void()> tapped) {
  auto search = UIButton::buttonWithType(UIButtonTypeCustom);
  // The offset follows the bar's height: from system 7 on the button spans 22 to 62 of 64 points,
  // before that 2 to 42 of 44.
  search->setFrame(CGRectMake(view()->bounds().size.width - 40, StoreScreenParts::beforeSystem7() ? 2 : 22, 40, 40));
  search->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  search->setImage(UIImage::imageNamed(kSearchImage), UIControlStateNormal);
  search->addTarget([tapped = std::move(tapped)](UIControl&, UIEvent*) { tapped(); }, UIControlEventTouchUpInside);
  topBar_->addSubview(search);
  return search;
}

void StoreListScreen::addList(CGFloat listX, UIColor background, SwipeBack swipe) {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, t = StoreScreenParts::barHeight();
  const auto self = listSelf();
  // With a 320 x 480 root, a 64 point bar and listX 0, the table starts at y 64 and is 416 high.
  table_ = std::make_shared<UITableView>(CGRectMake(listX, t, w - listX, h - t));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(background);
  table_->setSeparatorColor(UIColor::colorWithRGB255(179, 179, 179));
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  // An empty footer view keeps UITableView from ruling lines for blank rows under the last one.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  root.insertSubviewBelow(table_, topBar_.get());

  // The footer is a subview of the table, so its frame is in content coordinates and it scrolls
  // with the rows. It starts one table height down.
  footer_ = std::make_shared<LoadMoreTableFooterView>(
      CGRectMake(0, table_->bounds().size.height, w - listX, kFooterHeight));
  footer_->setPullTriggerHeight(4);
  footer_->setBackgroundColor(std::nullopt, std::nullopt, nullptr);
  footer_->setDelegate(std::static_pointer_cast<LoadMoreTableFooterDelegate>(self));
  table_->addSubview(footer_);
  hideFooter();

  hintBox_ = StoreScreenParts::addHintBox(root);
  // The hint box is wanted in every mode, so None leaves only after it is made.
  if (swipe == SwipeBack::None) return;
  // The root view keeps the recognizer and the screen keeps the root view; a strong pointer here
  // would close that ring and the screen would never be freed.
  auto gesture = std::make_shared<UISwipeGestureRecognizer>(
      [weak = std::weak_ptr<StoreListScreen>(self), swipe](UIGestureRecognizer& recognizer) {
        const auto screen = weak.lock();
        if (!screen) return;
        // With a 64 point bar, a swipe located at y 63 is ignored and one at y 64 goes back.
        if (swipe == SwipeBack::BelowBar &&
            recognizer.locationInView(screen->view()).y < StoreScreenParts::barHeight())
          return;
        screen->goBack();
      });
  root.addGestureRecognizer(gesture);
}

void StoreListScreen::goBack() {
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void StoreListScreen::push(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (UINavigationController* navigation = navigationController()) navigation->pushViewController(screen, animated);
}

void StoreListScreen::showFooter() { footer_->showBelowRowsOf(*table_); }

void StoreListScreen::hideFooter() { footer_->hideAndDisable(); }

// The footer is only ever moved down: at y 416 it goes to 900 when the rows are 900 high, and
// stays at 416 when they are 200 high. Its loading is ended before it is hidden.
void StoreListScreen::footerLoadedAll() {
  CGRect frame = footer_->frame();
  frame.origin.y = std::max(frame.origin.y, table_->contentSize().height);
  footer_->setFrame(frame);
  footer_->loadMoreScrollViewDataSourceDidFinishedLoading(*table_);
  hideFooter();
}

// The table asks for the count whenever it reloads, so setting the separator style here keeps it
// in step as the list fills or empties. The section is ignored: each one would get the same count.
int64_t StoreListScreen::numberOfRowsInSection(UITableView& table, int64_t) {
  const int64_t rows = listedRows();
  table.setSeparatorStyle(rows > 0 ? UITableViewCellSeparatorStyleSingleLine : UITableViewCellSeparatorStyleNone);
  return rows;
}

void StoreListScreen::scrollViewDidScroll(UIScrollView& scroll) {
  // A derived screen may serve other scroll views as well; comparing addresses lets only the
  // list's table drive the footer.
  if (&scroll == table_.get() && mayPullMore()) footer_->loadMoreScrollViewDidScroll(scroll);
}

void StoreListScreen::scrollViewDidEndDragging(UIScrollView& scroll, bool) {
  if (&scroll == table_.get() && mayPullMore()) footer_->loadMoreScrollViewDidEndDragging(scroll);
}

// A recycled cell comes back as it was made, so height and graySelection count only at creation,
// and rows of different heights need different identifiers. Its old book is still in it until the
// caller fills it again.
std::shared_ptr<VevAvovListCell> StoreListScreen::bookCell(UITableView& table, const char* identifier, CGFloat height,
                                                           bool graySelection) {
  auto cell = std::dynamic_pointer_cast<VevAvovListCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (cell) return cell;
  cell = std::make_shared<VevAvovListCell>(UITableViewCellStyleDefault, identifier, height, table.bounds().size.width);
  cell->setBackgroundColor(UIColor::clearColor());
  if (graySelection) cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  cell->setDelegate(std::static_pointer_cast<VevAvovListCellDelegate>(listSelf()));
  return cell;
}

void StoreListScreen::showBook(VevAvovListCell& cell, const book_info& book, const std::string& subTitle) {
  cell.setMainTitle(book.m_book_name);
  cell.setSubTitle(subTitle);
  cell.setCoverWithAddress(book.m_remote_cover_url);
  // The cell gets just two states: -1 stays -1, and any other status, such as the 2 set by
  // putOnShelf, becomes 1.
  cell.resetBookDownloadStatus(book.m_n_status == -1 ? -1 : 1);
}

std::shared_ptr<UITableViewCell> StoreListScreen::navigationCell(UITableView& table, const char* identifier,
                                                                 UIColor textColor) {
  auto cell = table.dequeueReusableCellWithIdentifier(identifier);
  if (cell) return cell;
  cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, identifier);
  cell->setBackgroundColor(UIColor::clearColor());
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  cell->textLabel()->setFont(getDefaultFontWithSize(14));
  cell->textLabel()->setTextColor(textColor);
  cell->setAccessoryView(std::make_shared<UIImageView>(UIImage::imageNamed("Folivant.bundle/book_store_nav_next.png")));
  return cell;
}

void StoreListScreen::downloadButtonSelected(VevAvovListCell& cell) {
  const auto path = table_->indexPathForCell(cell);
  // The cell may have no index path, the list may have become shorter, or the row may hold no
  // book; each case ends in a null book and nothing happens.
  book_info* book = path && path->row < listedRows() ? listedBook(path->row) : nullptr;
  if (!book) return;
  // Failure means the book's type is unknown. Its status is then unchanged, so the button is set
  // back from it and no box appears.
  if (!StoreShelving::putOnShelf(*book)) {
    cell.resetBookDownloadStatus(book->m_n_status == -1 ? -1 : 1);
    return;
  }
  showOnShelfBox();
  // putOnShelf has changed the status in the listed book itself, so the row is drawn afresh from
  // it.
  table_->reloadRowsAtIndexPaths({*path}, UITableViewRowAnimationNone);
}

void StoreListScreen::showOnShelfBox() {
  alert_ = StoreShelving::showOnShelfBox(std::static_pointer_cast<UIAlertViewDelegate>(listSelf()), true);
}

void StoreListScreen::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The box is made with toShelf true, which puts the "go to shelf" title in the cancel slot; the
  // cancel index is therefore the one that leaves for the shelf.
  if (buttonIndex == alert.cancelButtonIndex()) StoreShelving::goToShelf(*this);
}

void StoreListScreen::updateBookDownloadStatusAtIndex(const NSIndexPath& path) {
  // The path may date from a longer list, and UITableView raises an exception when told to reload
  // a row it does not have.
  if (path.row >= listedRows()) return;
  table_->reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
}

// The detail carries the row's path and has this screen as delegate;
// updateBookDownloadStatusAtIndex redraws a row from such a path.
void StoreListScreen::openDetail(std::shared_ptr<book_info> book, const NSIndexPath& path) {
  BookDetailRequest request;
  request.bookInfo = std::move(book);
  auto detail = BookDetailCon::create(request);
  detail->setIndexPath(path);
  detail->setDelegate(std::static_pointer_cast<BookDetailConDelegate>(listSelf()));
  push(detail);
}

void StoreListScreen::presentSearch(std::function<void(const std::string& word)> searched) {
  auto search = std::make_shared<VevAvovSearchCon>();
  search->setModalTransitionStyle(UIModalTransitionStyleCrossDissolve);
  std::weak_ptr<VevAvovSearchCon> weakSearch = search;
  // The search screen stores this callback, so it captures that screen weakly to avoid owning
  // itself. The word is handed on before the dismissal, and if the list screen is gone neither
  // step runs.
  search->setSearchCallBack([weak = std::weak_ptr<StoreListScreen>(listSelf()), weakSearch,
                             searched = std::move(searched)](const std::string& word) {
    const auto screen = weak.lock();
    if (!screen) return;
    searched(word);
    if (const auto shown = weakSearch.lock()) shown->dismissViewControllerAnimated(true);
  });
  presentViewController(search, true);
}

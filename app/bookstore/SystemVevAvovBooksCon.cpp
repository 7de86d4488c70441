/*
 * Shows store categories and the books in them. With layoutType 1 a side menu of categories stands
 * beside the books of the chosen one; otherwise the categories form a plain list, and with
 * dataType 2 a tap opens this same class with dataType 3 for a single category. Each
 * VevAvovMenuItem keeps its own books, next page and loading flags, so switching back shows what
 * was already loaded. currentMenuIndex_ selects the item that the table, footer and scroll
 * callbacks read. Loads run in the background and return on the main queue through
 * categoriesArrived and pageArrived.
 */
#include "app/bookstore/SystemVevAvovBooksCon.h"

#include "app/bookstore/BookListController.h"
#include "app/bookstore/BookStoreDataHelper.h"
#include "app/bookstore/StoreScreenParts.h"
#include "app/bookstore/StoreShelving.h"
#include "app/bookstore/VevAvovMenuView.h"
#include "app/bookstore/VevAvovSearchCon.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/records/book_info.h"
#include "app/shelf/files/BookFileManager.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"

namespace collection_detail {
// Book and category rows differ in cell class, so each kind has its own reuse identifier and is
// not handed out for the other.
constexpr const char* kBookCell = "menu";
constexpr const char* kCategoryCell = "category";
constexpr CGFloat kBookRowHeight = 90;
constexpr CGFloat kCategoryRowHeight = 55;
const UIColor kMenuText = UIColor::colorWithRGB255(51, 51, 51);
}  // namespace collection_detail

std::shared_ptr<SystemVevAvovBooksCon> SystemVevAvovBooksCon::create(const SystemVevAvovBooksRequest& request) {
  auto screen = std::make_shared<SystemVevAvovBooksCon>();
  screen->request_ = request;
  // With dataType 3 the category is already known. Its single menu item is made here, so
  // viewDidLoad can ask for books under index 0 without loading categories first.
  if (request.dataType == 3) screen->setBookMenuWithTitle(request.menuTitle);
  return screen;
}

SystemVevAvovBooksCon::SystemVevAvovBooksCon() = default;
SystemVevAvovBooksCon::~SystemVevAvovBooksCon() = default;

std::weak_ptr<SystemVevAvovBooksCon> SystemVevAvovBooksCon::weakSelf() {
  return std::static_pointer_cast<SystemVevAvovBooksCon>(sharedController());
}

// isViewLoaded is asked first because reading view() on a controller whose view is not loaded
// would load it.
bool SystemVevAvovBooksCon::isOnDisplay() { return isViewLoaded() && view()->window() != nullptr; }

void SystemVevAvovBooksCon::setBookMenuWithTitle(const std::string& title) {
  menuItems_.clear();
  // The unset second member means that no books have arrived yet; pageArrived creates the array
  // with the first books.
  menuItems_.push_back(VevAvovMenuItem{title, std::nullopt});
  currentMenuIndex_ = 0;
}

// Null when the index lies past the end, as with an empty menu. The pointer goes into menuItems_
// and dies when that vector is rebuilt, so callers fetch it anew and do not keep it.
VevAvovMenuItem* SystemVevAvovBooksCon::currentItem() {
  return currentMenuIndex_ < menuItems_.size() ? &menuItems_[currentMenuIndex_] : nullptr;
}

void SystemVevAvovBooksCon::viewDidLoad() {
  QMViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, t = StoreScreenParts::barHeight();
  const auto self = weakSelf().lock();
  std::weak_ptr<SystemVevAvovBooksCon> weak = self;
  // Captured weakly: the bar belongs to this screen's view, and a strong pointer would close a
  // cycle.
  topBar_ = StoreScreenParts::addTitleBar(root, request_.title, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  if (request_.dataType != 3) {
    searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // A 40-point square at the right edge: for a width of 320 it starts at x 280. From system 7 on
    // it sits 20 points lower, as the bar then reaches up under the status bar.
    searchButton_->setFrame(CGRectMake(w - 40, StoreScreenParts::beforeSystem7() ? 2 : 22, 40, 40));
    searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    searchButton_->setImage(UIImage::imageNamed(kSearchImageName), UIControlStateNormal);
    searchButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->showSearchController();
        },
        UIControlEventTouchUpInside);
    topBar_->addSubview(searchButton_);
  }
  // Without a menu the list takes the full width. With one it starts at kMenuWidth and is narrower
  // by the same amount.
  CGFloat listX = 0;
  if (request_.layoutType == 1) {
    menuView_ = std::make_shared<VevAvovMenuView>(CGRectMake(0, t, kMenuWidth, h - t));
    menuView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    // The image may fail to load; the menu then simply gets no pattern.
    if (const auto pattern = UIImage::imageNamed(kMenuImageName))
      menuView_->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
    root.insertSubviewBelow(menuView_, topBar_.get());
    listX = kMenuWidth;
  }
  listTableView_ = std::make_shared<UITableView>(CGRectMake(listX, t, w - listX, h - t));
  listTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  listTableView_->setBackgroundColor(UIColor::clearColor());
  listTableView_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  listTableView_->setSeparatorColor(UIColor::colorWithRGB255(179, 179, 179));
  listTableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  listTableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  listTableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  // Inserted below the bar so that rows scrolling upwards never cover it.
  root.insertSubviewBelow(listTableView_, topBar_.get());

  pullUpLoadMoreView_ =
      std::make_shared<LoadMoreTableFooterView>(CGRectMake(0, listTableView_->bounds().size.height, w - listX, 30));
  pullUpLoadMoreView_->setPullTriggerHeight(4);
  pullUpLoadMoreView_->setBackgroundColor(std::nullopt, std::nullopt, nullptr);
  pullUpLoadMoreView_->setDelegate(std::static_pointer_cast<LoadMoreTableFooterDelegate>(self));
  listTableView_->addSubview(pullUpLoadMoreView_);
  // The footer stays out of use until a category has books to pull past.
  footerEmpty();

  // The hint box has to exist before a load starts, because loadCategories shows its text at once.
  hintBox_ = StoreScreenParts::addHintBox(root);
  if (request_.dataType == 3) {
    getBookListUnderMenuItem(0);
  } else {
    loadCategories();
  }
}

void SystemVevAvovBooksCon::goBack() {
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void SystemVevAvovBooksCon::loadCategories() {
  StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [type = request_.contentType] { return BookStoreDataHelper().getCategoryWithContentType(type); },
      [weak = weakSelf()](std::vector<std::string> names) {
        if (auto screen = weak.lock()) screen->categoriesArrived(std::move(names));
      });
}

void SystemVevAvovBooksCon::categoriesArrived(std::vector<std::string> names) {
  if (!isOnDisplay()) return;
  // No names at all counts as a failed load; menuItems_ is left as it was.
  if (names.empty()) {
    Log::info(kMenuFailedLine);
    StoreScreenParts::flashHint(*hintBox_, StoreScreenParts::kLoadFailedText);
    return;
  }
  menuItems_.clear();
  for (auto& name : names) menuItems_.push_back(VevAvovMenuItem{std::move(name), std::nullopt});
  if (request_.layoutType == 1) {
    menuButtons_.clear();
    std::weak_ptr<SystemVevAvovBooksCon> weak = weakSelf();
    for (size_t i = 0; i < menuItems_.size(); ++i) {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      // Every button gets the same origin. Placing them is left to the menu view, which is why it
      // is asked for a new layout after the loop.
      button->setFrame(CGRectMake(0, 0, 74, 45));
      // The tag is the index into menuItems_. menuButtons_ is filled in the same order, so one
      // index serves both vectors.
      button->setTag(static_cast<long>(i));
      button->setTitle(menuItems_[i].title, UIControlStateNormal);
      button->titleLabel()->setFont(getDefaultFontWithSize(14));
      button->setTitleColor(collection_detail::kMenuText, UIControlStateNormal);
      button->setTitleColor(UIColor::whiteColor(), UIControlStateHighlighted);
      button->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
      button->addTarget(
          [weak](UIControl& control, UIEvent*) {
            auto screen = weak.lock();
            // A tap on the category already shown is ignored, so its list neither jumps to the top
            // nor reloads.
            if (screen && static_cast<size_t>(control.tag()) != screen->currentMenuIndex_)
              screen->didSelectedMenuAtIndex(static_cast<size_t>(control.tag()));
          },
          UIControlEventTouchUpInside);
      menuView_->addItem(button);
      menuButtons_.push_back(button);
    }
    menuView_->setNeedsLayout();
    // The first category is chosen as a fresh one (nothing selected yet).
    currentMenuIndex_ = menuItems_.size();
    // With five categories the index is now 5, which names no button and differs from 0. Were it
    // already 0, didSelectedMenuAtIndex would return at once and no books would load.
    didSelectedMenuAtIndex(0);
    return;
  }
  // Here the table lists the categories themselves, which do not come in pages. Marking each as
  // fully loaded keeps the scroll callbacks from waking the footer.
  for (auto& item : menuItems_) {
    item.haveLoadedAll = true;
    item.isLoadingData = false;
  }
  hintBox_->dismiss();
  listTableView_->reloadData();
}

void SystemVevAvovBooksCon::didSelectedMenuAtIndex(size_t index) {
  if (index >= menuItems_.size() || index == currentMenuIndex_) return;
  // The old button has to be released while currentMenuIndex_ still names it.
  if (currentMenuIndex_ < menuButtons_.size()) menuButtons_[currentMenuIndex_]->setSelected(false);
  if (index < menuButtons_.size()) menuButtons_[index]->setSelected(true);
  // Changed before the reload below, because the row count, the cells and the footer all go by
  // currentItem().
  currentMenuIndex_ = index;
  if (menuView_) menuView_->setCurrentIndex(index, true);
  // One table serves all categories, so the scroll position of the last one must not carry over.
  listTableView_->setContentOffset(CGPointZero);
  listTableView_->reloadData();
  footerForCurrentItem();
  VevAvovMenuItem& item = menuItems_[index];
  // Books loaded earlier are shown again without a new request. If a first load is still running
  // for this category, none is added; its page refreshes the table when it arrives, since the
  // index then matches.
  if (item.booksArray) {
    hintBox_->dismiss();
  } else if (!item.isLoadingData) {
    StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
    getBookListUnderMenuItem(index);
  }
}

void SystemVevAvovBooksCon::getBookListUnderMenuItem(size_t index) {
  if (index >= menuItems_.size()) return;
  VevAvovMenuItem& item = menuItems_[index];
  // Set before the work is queued, so that neither a pull nor a change of category can ask for the
  // same page twice. pageArrived clears it.
  item.isLoadingData = true;
  MainQueueReply::run(
      DispatchQueue::global(),
      [title = item.title, type = request_.contentType, page = item.nextPageIndex] {
        // Runs off the main queue on copies of the title, type and page number. menuItems_ belongs
        // to the main queue and must not be read here.
        Page result;
        BookStoreDataHelper helper;
        result.books = helper.getBookListWithCategory(title, type, page, kPageSize);
        result.requestResult = helper.requestResult();
        result.totalBookCount = helper.totalBookCount();
        // Done before the reply, so the cells find the download status already in place.
        if (!result.books.empty()) BookFileManager().setBooksDowloadStatus(result.books);
        return result;
      },
      [weak = weakSelf(), index](Page page) {
        // The index travels with the request, because the user may have moved to another category
        // by the time the page arrives.
        if (auto screen = weak.lock()) screen->pageArrived(index, std::move(page));
      });
}

void SystemVevAvovBooksCon::pageArrived(size_t index, Page page) {
  if (index >= menuItems_.size()) return;
  VevAvovMenuItem& item = menuItems_[index];
  if (!page.books.empty()) {
    if (!item.booksArray) item.booksArray.emplace();
    item.booksArray->insert(item.booksArray->end(), page.books.begin(), page.books.end());
    // The page number advances only when books came, so an empty or failed page is asked for again
    // on the next pull.
    ++item.nextPageIndex;
    item.totalBookCount = page.totalBookCount;
    // With a total of 45 and pages of 20, say, this is false at 20 and 40 and true at 45.
    item.haveLoadedAll = static_cast<int64_t>(item.booksArray->size()) == item.totalBookCount;
    item.isLoadingData = false;
    // The books are stored and the flag is cleared before this test, so a page that arrives while
    // another screen is on top is not lost; only the display work is skipped.
    if (!isOnDisplay()) return;
    hintBox_->dismiss();
    // A page for another category rests in its item until that category is chosen. The visible
    // table keeps its rows.
    if (index == currentMenuIndex_) {
      listTableView_->reloadData();
      footerForCurrentItem();
    }
    return;
  }
  if (!isOnDisplay()) return;
  item.isLoadingData = false;
  // An empty page with a true requestResult is a valid answer without books; only a false one
  // shows the failure text.
  if (page.requestResult) {
    hintBox_->dismiss();
  } else {
    StoreScreenParts::flashHint(*hintBox_, StoreScreenParts::kLoadFailedText);
  }
  if (item.booksArray && !item.booksArray->empty()) {
    footerNormal();
  } else {
    footerEmpty();
  }
}

void SystemVevAvovBooksCon::footerForCurrentItem() {
  const VevAvovMenuItem* item = currentItem();
  // Tested first, since a fully loaded category also has books and would otherwise get a footer
  // that invites another pull.
  if (item && item->haveLoadedAll && item->booksArray) {
    footerLoadedAll();
  } else if (item && item->booksArray && !item->booksArray->empty()) {
    footerNormal();
  } else {
    footerEmpty();
  }
}

void SystemVevAvovBooksCon::footerNormal() { pullUpLoadMoreView_->showBelowRowsOf(*listTableView_); }

void SystemVevAvovBooksCon::footerLoadedAll() {
  UITableView& list = *listTableView_;
  CGRect frame = pullUpLoadMoreView_->frame();
  // The footer may move down but not up: at y 416 with content 1800 high it goes to 1800, while
  // with content 90 high it stays at 416.
  frame.origin.y = std::max(frame.origin.y, list.contentSize().height);
  pullUpLoadMoreView_->setFrame(frame);
  pullUpLoadMoreView_->loadMoreScrollViewDataSourceDidFinishedLoading(list);
  pullUpLoadMoreView_->setHidden(true);
  // Hidden and disabled together, so that it neither shows nor reacts once there is nothing more
  // to load.
  pullUpLoadMoreView_->setEnable(false);
}

void SystemVevAvovBooksCon::footerEmpty() { pullUpLoadMoreView_->hideAndDisable(); }

int64_t SystemVevAvovBooksCon::numberOfRowsInSection(UITableView& table, int64_t) {
  int64_t rows = 0;
  // One table has two uses: listsBooks() decides here, in the row height, in the cells and in
  // selection. These places must agree, or a row would be read from the wrong vector.
  if (listsBooks()) {
    const VevAvovMenuItem* item = currentItem();
    // Zero rows while the category's first page is missing; this also keeps cellForRowAtIndexPath
    // from opening an unset booksArray.
    rows = item && item->booksArray ? static_cast<int64_t>(item->booksArray->size()) : 0;
  } else {
    rows = static_cast<int64_t>(menuItems_.size());
  }
  table.setSeparatorStyle(rows > 0 ? UITableViewCellSeparatorStyleSingleLine : UITableViewCellSeparatorStyleNone);
  return rows;
}

std::optional<CGFloat> SystemVevAvovBooksCon::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return listsBooks() ? collection_detail::kBookRowHeight : collection_detail::kCategoryRowHeight;
}

std::shared_ptr<UITableViewCell> SystemVevAvovBooksCon::cellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& path) {
  namespace detail = collection_detail;
  const auto row = static_cast<size_t>(path.row);
  if (listsBooks()) {
    auto cell = std::dynamic_pointer_cast<VevAvovListCell>(table.dequeueReusableCellWithIdentifier(detail::kBookCell));
    if (!cell) {
      cell = std::make_shared<VevAvovListCell>(UITableViewCellStyleDefault, detail::kBookCell, detail::kBookRowHeight,
                                               table.bounds().size.width);
      cell->setBackgroundColor(UIColor::clearColor());
      // A reused cell keeps its delegate, so it is set only once.
      cell->setDelegate(std::static_pointer_cast<VevAvovListCellDelegate>(weakSelf().lock()));
    }
    // Relies on the row count given above. Any change of currentMenuIndex_ or of the shown
    // booksArray therefore needs a reloadData before the table asks for cells.
    const book_info& book = *(*currentItem()->booksArray)[row];
    cell->setMainTitle(book.m_book_name);
    cell->setSubTitle("作者:" + book.m_author);
    cell->setCoverWithAddress(book.m_remote_cover_url);
    // The cell knows two states: -1 is passed through, and every other status becomes 1.
    cell->resetBookDownloadStatus(book.m_n_status == -1 ? -1 : 1);
    return cell;
  }
  auto cell = table.dequeueReusableCellWithIdentifier(detail::kCategoryCell);
  if (!cell) {
    // Fonts, colours and the arrow are the same for every category, so they are set once; a reused
    // cell needs only its new text.
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, detail::kCategoryCell);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    cell->textLabel()->setFont(getDefaultFontWithSize(14));
    cell->textLabel()->setTextColor(detail::kMenuText);
    cell->textLabel()->setBackgroundColor(UIColor::clearColor());
    cell->setAccessoryView(
        std::make_shared<UIImageView>(UIImage::imageNamed("Folivant.bundle/book_store_nav_next.png")));
  }
  cell->textLabel()->setText(menuItems_[row].title);
  return cell;
}

void SystemVevAvovBooksCon::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  UINavigationController* navigation = navigationController();
  // Both branches end in a push, so without a navigation controller there is nothing to do.
  if (!navigation) return;
  const auto row = static_cast<size_t>(path.row);
  if (listsBooks()) {
    const VevAvovMenuItem* item = currentItem();
    if (!item || !item->booksArray || row >= item->booksArray->size()) return;
    BookDetailRequest request;
    request.bookInfo = (*item->booksArray)[row];
    auto detail = BookDetailCon::create(request);
    // The path goes along so that updateBookDownloadStatusAtIndex can be told which row to redraw.
    detail->setIndexPath(path);
    detail->setDelegate(std::static_pointer_cast<BookDetailConDelegate>(weakSelf().lock()));
    navigation->pushViewController(detail, true);
    return;
  }
  // Category rows open something only with dataType 2; with other types the tap just fades.
  if (request_.dataType != 2 || row >= menuItems_.size()) return;
  // The copy keeps contentType and layoutType. With dataType 3, create builds a single menu item
  // from menuTitle, and the new screen has no search button and loads no categories.
  SystemVevAvovBooksRequest request = request_;
  request.title = menuItems_[row].title;
  request.menuTitle = menuItems_[row].title;
  request.dataType = 3;
  navigation->pushViewController(create(request), true);
}

void SystemVevAvovBooksCon::scrollViewDidScroll(UIScrollView& scroll) {
  const VevAvovMenuItem* item = currentItem();
  // Only the list's own scrolling counts, and only while the category has more pages; the footer
  // then hears nothing more.
  if (&scroll == listTableView_.get() && item && !item->haveLoadedAll) pullUpLoadMoreView_->loadMoreScrollViewDidScroll(scroll);
}

void SystemVevAvovBooksCon::scrollViewDidEndDragging(UIScrollView& scroll, bool) {
  const VevAvovMenuItem* item = currentItem();
  if (&scroll == listTableView_.get() && item && !item->haveLoadedAll)
    pullUpLoadMoreView_->loadMoreScrollViewDidEndDragging(scroll);
}

void SystemVevAvovBooksCon::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  const VevAvovMenuItem* item = currentItem();
  // The footer may fire again while a page is on its way, and isLoadingData turns that into
  // nothing.
  if (item && !item->isLoadingData && !item->haveLoadedAll) getBookListUnderMenuItem(currentMenuIndex_);
}

void SystemVevAvovBooksCon::downloadButtonSelected(VevAvovListCell& cell) {
  const auto path = listTableView_->indexPathForCell(cell);
  VevAvovMenuItem* item = currentItem();
  // The path is missing when the cell has left the table. The row is also checked against the
  // category shown now.
  if (!path || !item || !item->booksArray || path->row >= static_cast<int64_t>(item->booksArray->size())) return;
  book_info& book = *(*item->booksArray)[static_cast<size_t>(path->row)];
  // On false no box appears and the button returns to the book's present status. On true the row
  // is redrawn from the book.
  if (!StoreShelving::putOnShelf(book)) {
    cell.resetBookDownloadStatus(book.m_n_status == -1 ? -1 : 1);
    return;
  }
  alert_ = StoreShelving::showOnShelfBox(std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()), true);
  listTableView_->reloadRowsAtIndexPaths({*path}, UITableViewRowAnimationNone);
}

void SystemVevAvovBooksCon::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Cancel is the button that leads to the shelf; the others do nothing here.
  if (buttonIndex == alert.cancelButtonIndex()) StoreShelving::goToShelf(*this);
}

void SystemVevAvovBooksCon::updateBookDownloadStatusAtIndex(const NSIndexPath& path) {
  const VevAvovMenuItem* item = currentItem();
  if (!item || !item->booksArray || path.row >= static_cast<int64_t>(item->booksArray->size())) return;
  listTableView_->reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
}

void SystemVevAvovBooksCon::showSearchController() {
  auto search = std::make_shared<VevAvovSearchCon>();
  search->setModalTransitionStyle(UIModalTransitionStyleCrossDissolve);
  std::weak_ptr<SystemVevAvovBooksCon> weak = weakSelf();
  // The callback is stored inside the search screen, so a strong pointer to that screen would keep
  // it alive for good.
  std::weak_ptr<VevAvovSearchCon> weakSearch = search;
  search->setSearchCallBack([weak, weakSearch](const std::string& word) {
    const auto screen = weak.lock();
    if (!screen) return;
    BookListRequest request;
    // listType 2 makes BookListController search by word, with this screen's contentType passed as
    // the category.
    request.listType = 2;
    request.cateID = screen->request_.contentType;
    request.searchWord = word;
    std::string title = BookListController::kSearchTitle;
    // Puts the word in place of the marker: a pattern "Find %@" and the word "tea" give "Find
    // tea". kSearchTitle must contain the marker, because replace throws std::out_of_range when
    // find returns npos.
    title.replace(title.find("%@"), 2, word);
    request.title = title;
    // The results are pushed without animation while the search screen still covers this one;
    // dismissing it afterwards then uncovers the finished list.
    if (UINavigationController* navigation = screen->navigationController())
      navigation->pushViewController(BookListController::create(request), false);
    if (const auto shown = weakSearch.lock()) shown->dismissViewControllerAnimated(true);
  });
  presentViewController(search, true);
}

/*
 * Shows the categories of a built-in collection and the books of a category, loading both on a
 * background queue. Data type 3 lists the books of the one category named in the request;
 * otherwise the categories are loaded, and they fill a side menu for layout type 1 or the list's
 * own rows. A tap on such a row pushes a data type 3 copy of this screen when the data type is 2.
 * Rows, footer and paging find their books through menuItems_ and currentMenuIndex_, so both must
 * be set before the table reloads.
 */
#include "app/bookstore/screens/SystemVevAvovBooksCon.h"

#include "app/bookstore/screens/BookListController.h"
#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/screens/StoreShelving.h"
#include "app/bookstore/screens/VevAvovMenuView.h"
#include "app/bookstore/screens/VevAvovSearchCon.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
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
constexpr const char* kBookCell = "menu";
constexpr const char* kCategoryCell = "category";
constexpr CGFloat kBookRowHeight = 90;
constexpr CGFloat kCategoryRowHeight = 55;
const UIColor kMenuText = UIColor::colorWithRGB255(51, 51, 51);
}  // namespace collection_detail

// The title for data type 3 has to be in place before viewDidLoad(), which then asks for the first
// page of item 0 without loading categories.
std::shared_ptr<SystemVevAvovBooksCon> SystemVevAvovBooksCon::create(const SystemVevAvovBooksRequest& request) {
  auto screen = std::make_shared<SystemVevAvovBooksCon>();
  screen->request_ = request;
  if (request.dataType == 3) screen->setBookMenuWithTitle(request.menuTitle);
  return screen;
}

SystemVevAvovBooksCon::SystemVevAvovBooksCon() = default;
SystemVevAvovBooksCon::~SystemVevAvovBooksCon() = default;

std::weak_ptr<SystemVevAvovBooksCon> SystemVevAvovBooksCon::weakSelf() {
  return std::static_pointer_cast<SystemVevAvovBooksCon>(sharedController());
}

void SystemVevAvovBooksCon::setBookMenuWithTitle(const std::string& title) {
  menuItems_.clear();
  menuItems_.push_back(VevAvovMenuItem{title, std::nullopt});
  currentMenuIndex_ = 0;
}

// Null while no valid category is chosen: before the categories arrive menuItems_ is empty and 0 <
// 0 fails. The pointer reaches into the vector and is invalid once menuItems_ is cleared or
// refilled.
VevAvovMenuItem* SystemVevAvovBooksCon::currentItem() {
  return currentMenuIndex_ < menuItems_.size() ? &menuItems_[currentMenuIndex_] : nullptr;
}

void SystemVevAvovBooksCon::viewDidLoad() {
  QMViewController::viewDidLoad();
  addTitleBar(request_.title);
  if (request_.dataType != 3) searchButton_ = addSearchButton([weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->showSearchController();
  });
  CGFloat listX = 0;
  if (request_.layoutType == 1) {
    const CGFloat h = view()->bounds().size.height, t = StoreScreenParts::barHeight();
    menuView_ = std::make_shared<VevAvovMenuView>(CGRectMake(0, t, kMenuWidth, h - t));
    menuView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    if (const auto pattern = UIImage::imageNamed(kMenuImageName))
      menuView_->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
    view()->insertSubviewBelow(menuView_, topBar_.get());
    listX = kMenuWidth;
  }
  addList(listX, UIColor::clearColor(), SwipeBack::None);
  if (request_.dataType == 3) {
    getBookListUnderMenuItem(0);
  } else {
    loadCategories();
  }
}

void SystemVevAvovBooksCon::loadCategories() {
  StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
  // The work copies just the content type, so nothing on the background queue reads the screen's
  // members; the reply does nothing once the screen is gone.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [type = request_.contentType] { return BookStoreDataHelper().getCategoryWithContentType(type); },
      [weak = weakSelf()](std::vector<std::string> names) {
        if (auto screen = weak.lock()) screen->categoriesArrived(std::move(names));
      });
}

void SystemVevAvovBooksCon::categoriesArrived(std::vector<std::string> names) {
  if (!isOnDisplay()) return;
  if (names.empty()) {
    Log::info(kMenuFailedLine);
    StoreScreenParts::flashHint(*hintBox_, StoreScreenParts::kLoadFailedText);
    return;
  }
  menuItems_.clear();
  for (auto& name : names) menuItems_.push_back(VevAvovMenuItem{std::move(name), std::nullopt});
  if (request_.layoutType == 1) {
    menuButtons_.clear();
    // The screen keeps these buttons, so a strong pointer in their handlers would form a cycle and
    // the screen would never be freed.
    std::weak_ptr<SystemVevAvovBooksCon> weak = weakSelf();
    for (size_t i = 0; i < menuItems_.size(); ++i) {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      button->setFrame(CGRectMake(0, 0, 74, 45));
      // The tag is the category's index in menuItems_; the tap handler reads it back to know which
      // category to choose.
      button->setTag(static_cast<long>(i));
      button->setTitle(menuItems_[i].title, UIControlStateNormal);
      button->titleLabel()->setFont(getDefaultFontWithSize(14));
      button->setTitleColor(collection_detail::kMenuText, UIControlStateNormal);
      button->setTitleColor(UIColor::whiteColor(), UIControlStateHighlighted);
      button->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
      button->addTarget(
          [weak](UIControl& control, UIEvent*) {
            auto screen = weak.lock();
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
    // With 5 categories currentMenuIndex_ is 5 here: index 0 differs from it, so the early return
    // is passed, and 5 < 5 fails, so no button is deselected.
    didSelectedMenuAtIndex(0);
    return;
  }
  // Rows that are the categories themselves have no further pages: haveLoadedAll makes
  // mayPullMore() false and keeps a pull from fetching books.
  for (auto& item : menuItems_) {
    item.haveLoadedAll = true;
    item.isLoadingData = false;
  }
  hintBox_->dismiss();
  table_->reloadData();
}

void SystemVevAvovBooksCon::didSelectedMenuAtIndex(size_t index) {
  if (index >= menuItems_.size() || index == currentMenuIndex_) return;
  if (currentMenuIndex_ < menuButtons_.size()) menuButtons_[currentMenuIndex_]->setSelected(false);
  if (index < menuButtons_.size()) menuButtons_[index]->setSelected(true);
  // Set before the reload, because the row count and the cells find their books through this
  // index.
  currentMenuIndex_ = index;
  if (menuView_) menuView_->setCurrentIndex(index, true);
  table_->setContentOffset(CGPointZero);
  table_->reloadData();
  footerForCurrentItem();
  VevAvovMenuItem& item = menuItems_[index];
  if (item.booksArray) {
    hintBox_->dismiss();
  } else if (!item.isLoadingData) {
    StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
    getBookListUnderMenuItem(index);
  }
}

// Requests the item's next page of kPageSize books. isLoadingData is raised first, so that a pull
// during the request does not ask for the same page twice.
void SystemVevAvovBooksCon::getBookListUnderMenuItem(size_t index) {
  if (index >= menuItems_.size()) return;
  VevAvovMenuItem& item = menuItems_[index];
  item.isLoadingData = true;
  MainQueueReply::run(
      DispatchQueue::global(),
      [title = item.title, type = request_.contentType, page = item.nextPageIndex] {
        Page result;
        BookStoreDataHelper helper;
        result.books = helper.getBookListWithCategory(title, type, page, kPageSize);
        result.requestResult = helper.requestResult();
        result.totalBookCount = helper.totalBookCount();
        if (!result.books.empty()) BookFileManager().setBooksDowloadStatus(result.books);
        return result;
      },
      [weak = weakSelf(), index](Page page) {
        if (auto screen = weak.lock()) screen->pageArrived(index, std::move(page));
      });
}

// index is the category the page was asked for, which may no longer be the chosen one: arriving
// books go to that item in any case, but the table reloads only when it is still current.
void SystemVevAvovBooksCon::pageArrived(size_t index, Page page) {
  if (index >= menuItems_.size()) return;
  VevAvovMenuItem& item = menuItems_[index];
  if (!page.books.empty()) {
    if (!item.booksArray) item.booksArray.emplace();
    item.booksArray->insert(item.booksArray->end(), page.books.begin(), page.books.end());
    // Advanced only after a page with books, so a failed page is asked for again under the same
    // number.
    ++item.nextPageIndex;
    item.totalBookCount = page.totalBookCount;
    // With a total of 45 and pages of 20 the list grows to 20, 40 and 45, and only the third page
    // sets this.
    item.haveLoadedAll = static_cast<int64_t>(item.booksArray->size()) == item.totalBookCount;
    item.isLoadingData = false;
    if (!isOnDisplay()) return;
    hintBox_->dismiss();
    if (index == currentMenuIndex_) {
      table_->reloadData();
      footerForCurrentItem();
    }
    return;
  }
  if (!isOnDisplay()) return;
  item.isLoadingData = false;
  if (page.requestResult) {
    hintBox_->dismiss();
  } else {
    StoreScreenParts::flashHint(*hintBox_, StoreScreenParts::kLoadFailedText);
  }
  if (item.booksArray && !item.booksArray->empty()) {
    showFooter();
  } else {
    hideFooter();
  }
}

// Three cases: everything loaded, more to pull, or no books to show. The first also requires
// booksArray, as the items of the plain category list carry haveLoadedAll without having books.
void SystemVevAvovBooksCon::footerForCurrentItem() {
  const VevAvovMenuItem* item = currentItem();
  if (item && item->haveLoadedAll && item->booksArray) {
    footerLoadedAll();
  } else if (item && item->booksArray && !item->booksArray->empty()) {
    showFooter();
  } else {
    hideFooter();
  }
}

int64_t SystemVevAvovBooksCon::listedRows() {
  if (!listsBooks()) return static_cast<int64_t>(menuItems_.size());
  const VevAvovMenuItem* item = currentItem();
  return item && item->booksArray ? static_cast<int64_t>(item->booksArray->size()) : 0;
}

// Null for category rows. The row is not range-checked, so it has to be below listedRows().
book_info* SystemVevAvovBooksCon::listedBook(int64_t row) {
  VevAvovMenuItem* item = listsBooks() ? currentItem() : nullptr;
  return item && item->booksArray ? (*item->booksArray)[static_cast<size_t>(row)].get() : nullptr;
}

bool SystemVevAvovBooksCon::mayPullMore() {
  const VevAvovMenuItem* item = currentItem();
  return item && !item->haveLoadedAll;
}

std::optional<CGFloat> SystemVevAvovBooksCon::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return listsBooks() ? collection_detail::kBookRowHeight : collection_detail::kCategoryRowHeight;
}

std::shared_ptr<UITableViewCell> SystemVevAvovBooksCon::cellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& path) {
  namespace detail = collection_detail;
  const auto row = static_cast<size_t>(path.row);
  if (listsBooks()) {
    auto cell = bookCell(table, detail::kBookCell, detail::kBookRowHeight, false);
    // Both dereferences rely on listedRows(): it gives 0 when there is no current item or no
    // books, so the table asks for no book cell then.
    const book_info& book = *(*currentItem()->booksArray)[row];
    showBook(*cell, book, "作者:" + book.m_author);
    return cell;
  }
  auto cell = navigationCell(table, detail::kCategoryCell, detail::kMenuText);
  cell->textLabel()->setBackgroundColor(UIColor::clearColor());
  cell->textLabel()->setText(menuItems_[row].title);
  return cell;
}

void SystemVevAvovBooksCon::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  const auto row = static_cast<size_t>(path.row);
  if (listsBooks()) {
    const VevAvovMenuItem* item = currentItem();
    if (!item || !item->booksArray || row >= item->booksArray->size()) return;
    openDetail((*item->booksArray)[row], path);
    return;
  }
  if (request_.dataType != 2 || row >= menuItems_.size()) return;
  // The copy keeps the content type and the other fields; data type 3 with menuTitle makes
  // create() set up the one category and listsBooks() return true.
  SystemVevAvovBooksRequest request = request_;
  request.title = menuItems_[row].title;
  request.menuTitle = menuItems_[row].title;
  request.dataType = 3;
  navigation->pushViewController(create(request), true);
}

// Ignored while a page is on its way or once the total is reached; a second request would append
// the same page again.
void SystemVevAvovBooksCon::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  const VevAvovMenuItem* item = currentItem();
  if (item && !item->isLoadingData && !item->haveLoadedAll) getBookListUnderMenuItem(currentMenuIndex_);
}

void SystemVevAvovBooksCon::showSearchController() {
  presentSearch([this](const std::string& word) {
    BookListRequest request;
    request.listType = 2;
    request.cateID = request_.contentType;
    request.searchWord = word;
    std::string title = BookListController::kSearchTitle;
    // Swaps the two characters "%@" for the word. The title has to contain them: find() would
    // otherwise give npos and replace() would throw.
    title.replace(title.find("%@"), 2, word);
    request.title = title;
    push(BookListController::create(request), false);
  });
}

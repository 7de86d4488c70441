/*
 * Shows a book's table of contents and marks the row for the current page. Rows come from one of
 * two sources, chosen by isEpubBook: the delegate supplies them anew at each reload, or
 * BookCataXmlParser reads them once in the background into pageRows_. Both ways meet in
 * reloadCataList, which finds the current row, reloads the table and scrolls there. The table
 * callbacks pick the same source through rowCount, and a tap goes to the delegate. An empty list
 * still has one row, which carries the state message.
 */
#include "app/pagenotes/screens/catalogue/BookCatalogListView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagenotes/data/BookCataXmlParser.h"
#include "app/pagenotes/screens/catalogue/CatalogueTableViewCell.h"
#include "app/pagenotes/data/records/bkCatCells.h"
#include "app/pagenotes/data/records/book_index_info.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

namespace {

UIColor catalogListGrey(int level) { return UIColor::colorWithRGB255(level, level, level); }

}  // namespace

std::shared_ptr<BookCatalogListView> BookCatalogListView::create(CGRect frame, std::shared_ptr<book_info> book) {
  auto view = std::make_shared<BookCatalogListView>(frame, std::move(book));
  // wire() needs a shared pointer to the view, so it runs after construction; a view built without
  // create() would have a table with no data source.
  view->wire();
  return view;
}

BookCatalogListView::BookCatalogListView(CGRect frame, std::shared_ptr<book_info> book)
    : UIView(frame), bookInfo_(std::move(book)) {
  tableView_ = std::make_shared<UITableView>(bounds());
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::whiteColor());
  tableView_->layer().setBorderWidth(1);
  tableView_->layer().setCornerRadius(3);
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  addSubview(tableView_);
  activityView_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityView_->setCenter(CGPointMake(bounds().size.width / 2, bounds().size.height / 2));
  activityView_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin |
                                     UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  activityView_->setHidesWhenStopped(true);
  addSubview(activityView_);
  // Sets the day colours. The reload inside it finds no data source yet, as wire() comes later.
  setNightModeEnable(false);
}

BookCatalogListView::~BookCatalogListView() = default;

void BookCatalogListView::wire() {
  auto self = std::static_pointer_cast<BookCatalogListView>(sharedView());
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
}

bool BookCatalogListView::isEpubBook(const book_info& book) {
  // Text and pdzx books count as epub here too: their rows come from the delegate and not from the
  // parser.
  return book.m_n_bookType == book_info::kTypeEpub || book.m_n_bookType == book_info::kTypeTxt ||
         book.m_n_bookType == book_info::kTypePdzx;
}

const char* BookCatalogListView::messageForState(int32_t state) {
  switch (state) {
    case BookCataXmlParser::kNoContents: return "本书暂无目次";
    case BookCataXmlParser::kDownloadFailed: return "目次下载失败";
    case BookCataXmlParser::kConversionFailed: return "目次编码转换失败";
    case BookCataXmlParser::kReadFailed: return "目次读取失败";
    case BookCataXmlParser::kSaveFailed: return "目次保存失败";
    case BookCataXmlParser::kParseFailed: return "目次解析失败";
    case kStateLoading: return "正在加载目次文件...";
    default: return "未知错误";
  }
}

size_t BookCatalogListView::rowCount() const {
  // Without a book the page rows are counted, so isEpubBook never sees a null pointer.
  return bookInfo_ && isEpubBook(*bookInfo_) ? epubRows_.size() : pageRows_.size();
}

void BookCatalogListView::setNightModeEnable(bool night) {
  isNightMode_ = night;
  tableView_->setBackgroundColor(night ? catalogListGrey(51) : UIColor::whiteColor());
  const UIColor lines = catalogListGrey(night ? 76 : 179);
  tableView_->setSeparatorColor(lines);
  tableView_->layer().setBorderColor(lines);
  // Cells take their colours from isNightMode_ when they are filled, so visible rows change only
  // through a reload.
  tableView_->reloadData();
}

void BookCatalogListView::didMoveToWindow() {
  // Also called when the view leaves its window; there is nothing to do then.
  if (!window() || !bookInfo_) return;
  if (!rowsMade_) {
    // Set before the load starts, so that showing the view again does not start a second one. The
    // load appends to pageRows_, and a second would list every row twice.
    rowsMade_ = true;
    if (!isEpubBook(*bookInfo_)) {
      initCataForBook();
      return;
    }
  }
  // Reached at once for epub-like books and on later showings, where the current page may have
  // changed and the marked row must be found again.
  reloadCataList();
}

// The load runs on a thread of its own; its rows and result reach the list on the
// main thread.
void BookCatalogListView::initCataForBook() {
  activityView_->startAnimating();
  std::weak_ptr<BookCatalogListView> weak = std::static_pointer_cast<BookCatalogListView>(sharedView());
  // The background work shares the book and holds the view only weakly, so the view may go away
  // during the load; its result is then dropped.
  auto book = bookInfo_;
  MainQueueReply::run(
      DispatchQueue::global(),
      [book] {
        BookCataXmlParser parser;
        parser.setBookInfo(book);
        const int32_t state = parser.parseBookCatXml();
        return std::make_pair(state, parser.arrCataInBook());
      },
      [weak](const auto& parsed) {
        auto list = weak.lock();
        if (!list) return;
        const auto& [state, rows] = parsed;
        list->pageRows_.insert(list->pageRows_.end(), rows.begin(), rows.end());
        list->loadState_ = state;
        list->reloadCataList();
      });
}

void BookCatalogListView::reloadCataList() {
  activityView_->stopAnimating();
  if (bookInfo_ && isEpubBook(*bookInfo_)) {
    auto source = delegate();
    // Without a delegate the list becomes empty, and with state 0 its one row stays blank.
    epubRows_ = source ? source->getEpubArrCatalogList() : std::vector<epubCatelogueInfo>{};
    loadState_ = 0;
  }
  // The order matters: the row is looked up in the new rows, and the table must know those rows
  // before it can scroll to one.
  findCurrentRow();
  tableView_->reloadData();
  scrollToCurrentChapter();
}

void BookCatalogListView::scrollToCurrentChapter() {
  // −1 is a possible result of findCurrentPageRow, and the placeholder row of an empty list is not
  // counted by rowCount; neither is scrolled to.
  if (currentRow_ < 0 || static_cast<size_t>(currentRow_) >= rowCount()) return;
  tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(currentRow_, 0), UITableViewScrollPositionMiddle,
                                     false);
}

void BookCatalogListView::findCurrentRow() {
  if (!bookInfo_) return;
  if (isEpubBook(*bookInfo_)) {
    findCurrentEpubRow();
  } else {
    findCurrentPageRow();
  }
}

void BookCatalogListView::findCurrentEpubRow() {
  const int32_t c = bookInfo_->m_n_current_page;
  // Expects rows ordered by start page. The last row that spans the page wins, so a nested chapter
  // beats its parent: with rows 1–20, 5–9 and 10–20 and page 7, row 0 matches, then row 1, and row
  // 2 ends the search. If no row matches, currentRow_ keeps its value.
  for (size_t i = 0; i < epubRows_.size(); ++i) {
    if (epubRows_[i].startPageNum > c) break;
    if (epubRows_[i].endPageNum >= c) currentRow_ = static_cast<int64_t>(i);
  }
}

void BookCatalogListView::findCurrentPageRow() {
  if (pageRows_.empty()) return;
  const int32_t c = bookInfo_->m_n_current_page;
  const auto& first = pageRows_.front();
  const int32_t firstIndex = first->m_type == book_index_info::kContentsRow ? first->firstPageInBook() : 0;
  // The page must be below m_n_pages, and a contents row at the front must not start beyond c + 1;
  // otherwise currentRow_ is left alone.
  if (firstIndex > c + 1 || c >= bookInfo_->m_n_pages) return;
  for (size_t i = 0; i < pageRows_.size(); ++i) {
    const int32_t start = pageRows_[i]->firstPageInBook();
    if (start <= c) continue;
    // The first row starting after c decides. With starts 1, 5 and 9: c = 4 finds 5, which is c +
    // 1, and takes row 1; c = 3 also finds 5 but steps back to row 0; c = 5 finds 9 and steps back
    // to row 1. If the very first row starts beyond c + 1, the result is −1, no row.
    currentRow_ = start == c + 1 ? static_cast<int64_t>(i) : static_cast<int64_t>(i) - 1;
    return;
  }
  // No row starts after the page, so it belongs to the last one: c = 12 in the same example gives
  // row 2.
  currentRow_ = static_cast<int64_t>(pageRows_.size()) - 1;
}

int64_t BookCatalogListView::numberOfRowsInSection(UITableView&, int64_t) {
  const size_t rows = rowCount();
  // The extra row for an empty list is where cellForRowAtIndexPath puts the state message.
  return rows == 0 ? 1 : static_cast<int64_t>(rows);
}

int64_t BookCatalogListView::indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (row >= rowCount()) return 0;
  // Chapter levels count from 1 and indentation from 0: level 3 is indented by 2, while levels 1
  // and 0 both give 0.
  if (isEpubBook(*bookInfo_)) return std::max<int64_t>(epubRows_[row].chapterLevel - 1, 0);
  const auto& item = pageRows_[row];
  return item->m_type == book_index_info::kContentsRow && item->m_catelogue_info
             ? item->m_catelogue_info->catelogueLevel
             : 0;
}

std::shared_ptr<UITableViewCell> BookCatalogListView::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<CatalogueTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<CatalogueTableViewCell>(UITableViewCellStyleValue1, CatalogueTableViewCell::kTypeTitle,
                                                    kCellIdentifier);
    // With no background of their own, cells let the table's day or night colour show through.
    cell->setBackgroundColor(std::nullopt);
    cell->setAccessoryType(UITableViewCellAccessoryNone);
    cell->titleLabel()->setFont(getDefaultFontWithSize(15));
    cell->subTitleLabel()->setFont(getDefaultFontWithSize(12));
  }
  UILabel& title = *cell->titleLabel();
  UILabel& subtitle = *cell->subTitleLabel();
  // A reused cell may still carry the night selection view from an earlier filling, so it is
  // cleared before any branch runs.
  cell->setSelectedBackgroundView(nullptr);
  const auto row = static_cast<size_t>(path.row);
  const bool current = static_cast<int64_t>(row) == currentRow_;

  // Has to precede the branches below, which index the row arrays and would read past the end of
  // an empty one.
  if (rowCount() == 0) {
    title.setText(loadState_ != 0 ? messageForState(loadState_) : "");
    title.setTextColor(isNightMode_ ? catalogListGrey(102) : catalogListGrey(51));
    subtitle.setText("");
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    return cell;
  }

  if (isEpubBook(*bookInfo_)) {
    const epubCatelogueInfo& entry = epubRows_[row];
    title.setText(entry.chapterName);
    // A start page of 0 or a nameless chapter shows no page number.
    subtitle.setText(entry.startPageNum != 0 && !entry.chapterName.empty() ? std::to_string(entry.startPageNum) : "");
    subtitle.setTextColor(isNightMode_ ? catalogListGrey(102) : UIColor::blackColor());
    if (isNightMode_) {
      auto selected = std::make_shared<UIView>(cell->bounds());
      selected->setBackgroundColor(catalogListGrey(26));
      cell->setSelectedBackgroundView(selected);
      cell->setSelectionStyle(UITableViewCellSelectionStyleDefault);
    } else {
      cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    }
    title.setTextColor(current ? (isNightMode_ ? UIColor::colorWithRGB255(9, 67, 140)
                                               : UIColor::colorWithRGB255(14, 111, 231))
                               : (isNightMode_ ? catalogListGrey(102) : UIColor::blackColor()));
    return cell;
  }

  const auto& item = pageRows_[row];
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  const UIColor colour = current ? UIColor::colorWithRGB255(13, 128, 253) : catalogListGrey(51);
  title.setTextColor(colour);
  subtitle.setTextColor(colour);
  if (item->m_type == book_index_info::kContentsRow && item->m_catelogue_info) {
    title.setText(Strings::trimWhitespaceAndNewlines(item->m_catelogue_info->bk_Caption));
    subtitle.setText(Strings::trimWhitespaceAndNewlines(item->m_catelogue_info->bk_PageNumber));
  } else {
    // A row without contents data is named after its page type, or kUnknownPageType if that is
    // missing or empty.
    const std::string name = item->m_category_info ? item->m_category_info->m_page_type_title : "";
    title.setText(name.empty() ? kUnknownPageType : name);
    subtitle.setText("");
  }
  return cell;
}

std::optional<NSIndexPath> BookCatalogListView::willSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Refusing the selection keeps the message row from reacting to a tap.
  if (rowCount() == 0) return std::nullopt;
  return path;
}

void BookCatalogListView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (row >= rowCount()) return;
  table.deselectRowAtIndexPath(path, true);
  VAVirOdezEd().logEventWithAppid("", kUsageEvent, kUsageText);
  currentRow_ = static_cast<int64_t>(row);
  auto target = delegate();
  if (target) target->bookCatalogDidExit();
  if (isEpubBook(*bookInfo_)) {
    // Copied by value because epubRows_ may be replaced before the delayed call; it carries the
    // chapter's id, level and name.
    const epubCatelogueInfo entry{epubRows_[row].chapterID, epubRows_[row].chapterLevel, epubRows_[row].chapterName};
    std::weak_ptr<BookCatalogListViewDelegate> weak = delegate_;
    // The delegate hears of the exit first and of the chapter only after the delay. It is held
    // weakly meanwhile, so if it goes away the selection is dropped.
    DispatchQueue::main().asyncAfter(kEpubSelectionDelay, [weak, entry] {
      if (auto later = weak.lock()) later->epubCatelogueSelected(entry);
    });
    return;
  }
  if (!target) return;
  const auto& item = pageRows_[row];
  // Contents rows lead to a page of the book, other rows to their page category.
  if (item->m_type == book_index_info::kContentsRow) {
    target->selectPage(item->firstPageInBook());
  } else {
    target->categoryChange(item->m_category_info);
  }
}

/*
 * Builds the store home from two independent loads, the recommendations and the hot categories,
 * and turns taps into pushed screens. viewDidLoad creates the views, and viewWillAppear starts a
 * load pass for whichever list is still missing, unless a pass is running. When the replies are
 * in, loadPassEnded hangs the recommendations in the table's footer and reloads the rows. Rows and
 * footer use the same kind of strip, which calls back here for its items; comparing the strip with
 * recommendStrip_ decides which of the two lists answers.
 */
#include "app/bookstore/screens/BookStoreRecommendCon.h"

#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/bookstore/screens/BookDetailCon.h"
#include "app/bookstore/screens/BookListController.h"
#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/screens/StoreCatalogueSection.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "app/widgets/MessageCenterView.h"
#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/MainQueueReply.h"
#include "platform/crypto/Md5.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"

namespace store_home_detail {

// Colours of the rule under a strip's header: orange for the first row, green for the other rows,
// red for the recommendations.
const UIColor kFirstRowLine = UIColor::colorWithRGB255(237, 159, 47);
const UIColor kOtherRowLine = UIColor::colorWithRGB255(141, 192, 51);
const UIColor kRecommendLine = UIColor::colorWithRGB255(235, 26, 26);

// The row's strip, found again when the row is reused.
class HotBookRow : public UITableViewCell {
 public:
  // The strip is made once with the cell and starts without a delegate, path or header;
  // cellForRowAtIndexPath supplies these. The flexible width lets it follow the content view.
  HotBookRow(const std::string& identifier, CGRect frame) : UITableViewCell(UITableViewCellStyleDefault, identifier) {
    strip = HotBookCellContent::create(frame);
    strip->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    contentView().addSubview(strip);
  }
  std::shared_ptr<HotBookCellContent> strip;
};

std::shared_ptr<UIView> stripFooter(CGFloat width) {
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 1));
  footer->setBackgroundColor(UIColor::clearColor());
  // The line is 300 points wide and one device pixel high: in a width of 320 it starts at 10, and
  // at scale 2 it is 0.5 high. Both margins flex, so it stays centred when the width changes.
  auto line = std::make_shared<UIView>(CGRectMake((width - 300) / 2, 0, 300, 1.0 / UIScreen::mainScreen().scale()));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  line->setBackgroundColor(UIColor::colorWithWhite(179.0 / 255, 1));
  footer->addSubview(line);
  return footer;
}

// The strip that holds `item`, with the item's data index.
HotBookCellContent* stripOf(const HotBookItem& item) {
  // The climb starts at the item's parent, so any views between the item and its strip don't
  // matter. An item outside a strip gives nullptr, which itemDidSelect ignores.
  for (UIView* view = item.superview(); view; view = view->superview()) {
    if (auto* strip = dynamic_cast<HotBookCellContent*>(view)) return strip;
  }
  return nullptr;
}

}  // namespace store_home_detail

std::shared_ptr<BookStoreRecommendCon> BookStoreRecommendCon::create(const BookStoreHomeRequest& request) {
  auto screen = std::make_shared<BookStoreRecommendCon>();
  screen->title_ = request.title;
  screen->isShowUpLoad_ = request.isShowUpLoad;
  screen->isUseGrayToolBar_ = request.isUseGrayToolBar;
  // Has its effect at the push, so it is set here, before the opener gets the screen.
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

BookStoreRecommendCon::BookStoreRecommendCon() = default;
BookStoreRecommendCon::~BookStoreRecommendCon() = default;

std::weak_ptr<BookStoreRecommendCon> BookStoreRecommendCon::weakSelf() {
  return std::static_pointer_cast<BookStoreRecommendCon>(sharedController());
}

void BookStoreRecommendCon::viewDidLoad() {
  QMViewController::viewDidLoad();
  topBar_ = StoreScreenParts::startScreen(*this, title_.empty() ? kDefaultTitle : title_);
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, t = StoreScreenParts::barHeight();
  const auto self = weakSelf().lock();
  // Button handlers capture this weak pointer: a strong one would let the screen own a button that
  // in turn owns the screen, and neither would be freed.
  std::weak_ptr<BookStoreRecommendCon> weak = self;
  if (isUseGrayToolBar_) {
    topBar_->setHaveBackground(false);
    topBar_->setBackgroundColor(UIColor::colorWithWhite(0.4, 1));
    topBar_->setFontColor(UIColor::whiteColor());
    // Gives the light picture to each button lying directly in the bar. This has to run before the
    // upload button is added below, or that button would get the back picture too.
    for (const auto& sub : topBar_->subviews()) {
      if (auto* back = dynamic_cast<UIButton*>(sub.get()))
        back->setImage(UIImage::imageNamed("Folivant.bundle/book_store_nav_light.png"), UIControlStateNormal);
    }
  }
  if (isShowUpLoad_) {
    auto upload = UIButton::buttonWithType(UIButtonTypeCustom);
    // The button ends at the right edge; from system 7 on it sits 20 points lower, at 29 instead
    // of 9.
    upload->setFrame(CGRectMake(w - 65, StoreScreenParts::beforeSystem7() ? 9 : 29, 65, 25));
    upload->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    upload->setImage(UIImage::imageNamed("upload.png"), UIControlStateNormal);
    // Equal and opposite insets move the picture 10 points to the right without changing its size.
    upload->setImageEdgeInsets(UIEdgeInsetsMake(0, 10, 0, -10));
    upload->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->uploadButtonPressed();
        },
        UIControlEventTouchUpInside);
    topBar_->addSubview(upload);
  }

  // Stays out of the view tree until loadPassEnded makes it the table's footer, so no empty strip
  // shows while there are no recommendations.
  recommendStrip_ = HotBookCellContent::create(CGRectMake(0, 0, w + 1, kRecommendStripHeight));
  recommendStrip_->setDelegate(std::static_pointer_cast<HotBookCellContentDelegate>(self));

  table_ = std::make_shared<UITableView>(CGRectMake(0, t, w, h - t));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  root.insertSubviewBelow(table_, topBar_.get());

  hintBox_ = StoreScreenParts::addHintBox(root);
  // The section is handed the table and the hint box, so both must exist by now.
  section_ = StoreCatalogueSection::create(*this, table_, hintBox_);
}

void BookStoreRecommendCon::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  section_->getLocalVevAvov();
  // A running pass is left to finish. After a pass that brought only one of the lists, the next
  // appearance asks for the other alone.
  if (!loading_) loadPass();
}

void BookStoreRecommendCon::loadPass() {
  if (coverFlowItems_ && tableItems_) return;
  loading_ = true;
  StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
  // Each request enters the group before it starts and leaves it in its reply, even when the
  // screen is gone or the answer is empty. A missed leave would keep loadPassEnded from running,
  // with loading_ stuck at true and the hint left on show.
  auto group = std::make_shared<DispatchGroup>();
  const std::weak_ptr<BookStoreRecommendCon> weak = weakSelf();
  if (!coverFlowItems_) {
    group->enter();
    MainQueueReply::run(
        DispatchQueue::global(), [] { return BookStoreDataHelper().recommendBookList(); },
        [weak, group](std::vector<BookStoreItemModel> items) {
          // An empty answer is not stored: the list stays unset, which is how the next pass knows
          // to ask again.
          if (auto screen = weak.lock(); screen && !items.empty()) screen->coverFlowItems_ = std::move(items);
          group->leave();
        });
  }
  if (!tableItems_) {
    group->enter();
    MainQueueReply::run(
        DispatchQueue::global(), [] { return BookStoreDataHelper().hotBookList(); },
        [weak, group](std::vector<HotBookCategory> categories) {
          if (auto screen = weak.lock(); screen && !categories.empty()) screen->tableItems_ = std::move(categories);
          group->leave();
        });
  }
  // Registered after the enters above, so it can't fire before the requests are counted; with one
  // list missing it waits for that one alone.
  group->notify(DispatchQueue::main(), [weak] {
    if (auto screen = weak.lock()) screen->loadPassEnded();
  });
}

void BookStoreRecommendCon::loadPassEnded() {
  loading_ = false;
  hintBox_->dismiss();
  // The footer is attached once. Later passes, run to fetch missing categories, find the strip
  // already in place and leave it alone.
  if (coverFlowItems_ && !coverFlowItems_->empty() && table_->tableFooterView().get() != recommendStrip_.get()) {
    // The items share one header, so the first item's category title and picture stand for the
    // whole strip.
    const BookStoreItemModel& first = coverFlowItems_->front();
    recommendStrip_->setHeaderView(
        stripHeader(first.cateTitle, first.cateImage, store_home_detail::kRecommendLine, std::nullopt));
    recommendStrip_->prepareToReuse();
    table_->setTableFooterView(recommendStrip_);
    recommendStrip_->setNeedsLayout();
    recommendStrip_->layoutIfNeeded();
  }
  table_->reloadData();
}

// Makes the header for both kinds of strip. moreRow is the table row whose category the button
// opens; the recommendation strip passes nullopt and gets no button.
std::shared_ptr<UIView> BookStoreRecommendCon::stripHeader(const std::string& name, const std::string& logo,
                                                           UIColor line, std::optional<size_t> moreRow) {
  const CGFloat w = view()->bounds().size.width;
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, w, kStripHeaderHeight));
  auto logoView = std::make_shared<UIImageView>(CGRectMake(10, 17, 24, 24));
  // Without an address the picture's place stays blank, and the label keeps its position at 39,
  // which is 10 + 24 and a gap of 5.
  if (!logo.empty()) setImageWithURL(*logoView, logo);
  header->addSubview(logoView);
  auto label = std::make_shared<UILabel>(CGRectMake(39, 4, 150, 50));
  label->setText(name);
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(UIColor::colorWithWhite(0.2, 1));
  header->addSubview(label);
  if (moreRow) {
    auto more = UIButton::buttonWithType(UIButtonTypeCustom);
    more->setFrame(CGRectMake(w - 70, 4, 70, 50));
    more->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    more->setTitle(kMoreTitle, UIControlStateNormal);
    more->titleLabel()->setFont(getDefaultFontWithSize(12));
    more->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
    const auto chevron = UIImage::imageNamed("Folivant.bundle/book_store_nav_next.png");
    more->setImage(chevron, UIControlStateNormal);
    // The chevron to the right of the title.
    const CGFloat imageWidth = chevron ? chevron->size().width : 0;
    const CGFloat titleWidth = sizeWithFont(kMoreTitle, getDefaultFontWithSize(12)).width;
    // A button puts its image before its title, so the two are made to change places. With an
    // image 8 wide and a title 48 wide, the title moves 8 to the left and the image 52 to the
    // right, leaving a gap of 4. Each pair of insets cancels out, so neither part is resized.
    more->setTitleEdgeInsets(UIEdgeInsetsMake(0, -imageWidth, 0, imageWidth));
    more->setImageEdgeInsets(UIEdgeInsetsMake(0, titleWidth + 4, 0, -titleWidth - 4));
    // The tag carries the row to the handler, which reads it back from the button and passes it to
    // showMoreOfCategory.
    more->setTag(static_cast<long>(*moreRow));
    std::weak_ptr<BookStoreRecommendCon> weak = weakSelf();
    more->addTarget(
        [weak](UIControl& button, UIEvent*) {
          if (auto screen = weak.lock()) screen->showMoreOfCategory(static_cast<size_t>(button.tag()));
        },
        UIControlEventTouchUpInside);
    header->addSubview(more);
  }
  const bool fine = UIScreen::mainScreen().scale() > 1;
  // Both forms end at 50, the header's height: 49.5 + 0.5 on a fine screen, 49 + 1 at scale 1.
  auto rule = std::make_shared<UIView>(CGRectMake(0, fine ? 49.5 : 49, w, fine ? 0.5 : 1));
  rule->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  rule->setBackgroundColor(line);
  header->addSubview(rule);
  return header;
}

int64_t BookStoreRecommendCon::numberOfRowsInSection(UITableView&, int64_t) {
  return tableItems_ ? static_cast<int64_t>(tableItems_->size()) : 0;
}

std::shared_ptr<UITableViewCell> BookStoreRecommendCon::cellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& path) {
  namespace detail = store_home_detail;
  // Gives null when no cell waits for reuse; a new one is then made and gets its delegate once,
  // before its strip is first laid out.
  auto row = std::dynamic_pointer_cast<detail::HotBookRow>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!row) {
    row = std::make_shared<detail::HotBookRow>(kCellIdentifier, CGRectMake(0, 0, table.bounds().size.width, kRowHeight));
    row->setSelectionStyle(UITableViewCellSelectionStyleNone);
    row->strip->setDelegate(std::static_pointer_cast<HotBookCellContentDelegate>(weakSelf().lock()));
  }
  HotBookCellContent& strip = *row->strip;
  // A strip that already shows this row and has items is kept as it is, so a reload doesn't
  // rebuild it. That holds because a category list, once stored, is not replaced.
  if (!strip.indexPath() || *strip.indexPath() != path || strip.itemCount() == 0) {
    const HotBookCategory& category = (*tableItems_)[static_cast<size_t>(path.row)];
    strip.prepareToReuse();
    // Must be set before the layout below: numberOfItemsInContent and itemAtIndex read the row
    // from this path, and without one the strip counts no items.
    strip.setIndexPath(path);
    strip.setHeaderView(stripHeader(category.name.value_or(""), category.logoUrl.value_or(""),
                                    path.row == 0 ? detail::kFirstRowLine : detail::kOtherRowLine,
                                    static_cast<size_t>(path.row)));
    strip.setFooterView(detail::stripFooter(table.bounds().size.width));
    strip.setNeedsLayout();
    strip.layoutIfNeeded();
  }
  return row;
}

void BookStoreRecommendCon::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // A tap on the row itself opens nothing; books are opened through itemDidSelect.
  table.deselectRowAtIndexPath(path, false);
}

int64_t BookStoreRecommendCon::numberOfItemsInContent(HotBookCellContent& content) {
  // The recommendation strip is known by its address, not by a path. For the others, a missing
  // path, a row past the end or a category without a list counts as zero items.
  if (&content == recommendStrip_.get()) return coverFlowItems_ ? static_cast<int64_t>(coverFlowItems_->size()) : 0;
  if (!tableItems_ || !content.indexPath()) return 0;
  const size_t row = static_cast<size_t>(content.indexPath()->row);
  if (row >= tableItems_->size() || !(*tableItems_)[row].list) return 0;
  return static_cast<int64_t>((*tableItems_)[row].list->size());
}

std::shared_ptr<HotBookItem> BookStoreRecommendCon::itemAtIndex(HotBookCellContent& content, int64_t index) {
  const bool recommendation = &content == recommendStrip_.get();
  auto item = content.getReuseableItem();
  // A recommendation is a wide cover of 163 by 63, a book an upright item of 76 by 117 that also
  // carries a title.
  if (!item) item = std::make_shared<HotBookItem>(recommendation ? CGRectMake(0, 0, 163, 63) : CGRectMake(0, 0, 76, 117));
  // Set on reused items as well as new ones, since taps reach itemDidSelect through it.
  item->setDelegate(std::static_pointer_cast<HotBookItemDelegate>(weakSelf().lock()));
  const auto i = static_cast<size_t>(index);
  if (recommendation) {
    if (coverFlowItems_ && i < coverFlowItems_->size()) item->setCoverFlowByUrl((*coverFlowItems_)[i].itemCoverAddress);
    return item;
  }
  if (tableItems_ && content.indexPath()) {
    const HotBookCategory& category = (*tableItems_)[static_cast<size_t>(content.indexPath()->row)];
    if (category.list && i < category.list->size()) {
      const book_info& book = *(*category.list)[i];
      item->setTitle(book.m_book_name);
      item->setBookCoverByAddress(book.m_remote_cover_url);
    }
  }
  return item;
}

void BookStoreRecommendCon::itemDidSelect(HotBookItem& item) {
  HotBookCellContent* strip = store_home_detail::stripOf(item);
  if (!strip) return;
  // The item doesn't know its own position, so the strip is asked for it; that index then selects
  // from the list behind the strip.
  const std::optional<int64_t> index = strip->indexOfViewOrSubView(&item);
  if (!index || *index < 0) return;
  const auto i = static_cast<size_t>(*index);
  if (strip == recommendStrip_.get()) {
    if (!coverFlowItems_ || i >= coverFlowItems_->size()) return;
    const BookStoreItemModel& model = (*coverFlowItems_)[i];
    // A series opens as a book list of type 0. Any other item type is taken as a single book and
    // opens the detail.
    if (model.itemType == BookStoreItemModel::kTypeSeries) {
      BookListRequest request;
      request.title = model.itemTitle;
      request.listType = 0;
      request.seriesID = model.itemSeriesID;
      push(BookListController::create(request));
      return;
    }
    // A recommendation has no book record of its own, so one is filled from the item's fields for
    // the detail screen.
    auto book = std::make_shared<book_info>();
    book->m_remote_book_url = model.itemDownloadAddress;
    book->m_remote_cover_url = model.itemCoverAddress;
    book->m_author = model.itemAuthor;
    book->m_introduce = model.itemDetailInfo;
    book->m_book_name = model.itemTitle;
    book->m_publish_date = model.itemPublishDate;
    // The id is the MD5 of the download address, so the same address gives the same id each time,
    // whatever the title or cover.
    book->m_fvid = Md5::hex(model.itemDownloadAddress);
    BookDetailRequest request;
    request.bookInfo = book;
    push(BookDetailCon::create(request));
    return;
  }
  if (!tableItems_ || !strip->indexPath()) return;
  const size_t row = static_cast<size_t>(strip->indexPath()->row);
  if (row >= tableItems_->size()) return;
  const auto& list = (*tableItems_)[row].list;
  if (!list || i >= list->size()) return;
  BookDetailRequest request;
  // Here the category already holds a full record, so that one is passed on instead of building
  // another.
  request.bookInfo = (*list)[i];
  push(BookDetailCon::create(request));
}

void BookStoreRecommendCon::showMoreOfCategory(size_t row) {
  if (!tableItems_ || row >= tableItems_->size()) return;
  const HotBookCategory& category = (*tableItems_)[row];
  BookListRequest request;
  request.title = category.name.value_or("");
  // Type 1 makes BookListController page through the category in cateID; it loads nothing on
  // appearing if that is -1.
  request.listType = 1;
  request.cateID = static_cast<int32_t>(category.cataID);
  push(BookListController::create(request));
}

void BookStoreRecommendCon::uploadButtonPressed() {
  const std::weak_ptr<BookStoreRecommendCon> weak = weakSelf();
  // The handler holds the screen weakly, so a login that ends after the screen is gone opens
  // nothing.
  const ShelfNotifications::LoginCallback callback = [weak](const std::string& domain) {
    const auto screen = weak.lock();
    if (!screen) return;
    screen->push(ScreenMakers::make(UploadHistoryRequest{domain, 1}));
  };
  // The notification carries the address of a local, good only until the post returns; an observer
  // that answers later has to copy the callback.
  NSNotificationCenter::defaultCenter().postNotificationName(ShelfNotifications::kNeedCheckLogin, &callback);
}

void BookStoreRecommendCon::push(const std::shared_ptr<UIViewController>& screen) {
  // Outside a navigation controller this does nothing, so a tap there has no effect.
  if (UINavigationController* navigation = navigationController()) navigation->pushViewController(screen, true);
}

void BookStoreRecommendCon::goBack() {
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

/*
 * Shows one book with its cover, facts, action buttons and abstract, and carries out what the
 * buttons ask for. A page opened from a list first loads the full record in the background and
 * builds the buttons and abstract in detailLoaded; other pages build them at once from the record
 * they were given. m_bookInfo_ is shared with the screens pushed from here. loading_ and working_
 * hold back taps while a request runs, and userLeft_ makes several late answers end quietly after
 * goBack.
 */
#include "app/academic/screens/detail/DetailViewController.h"

#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/academic/data/AcademicBookDetail.h"
#include "app/academic/screens/detail/BookCommentViewController.h"
#include "app/academic/screens/detail/CollectionViewController.h"
#include "app/academic/screens/detail/Doc_DeliverViewController.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/AcademicHitLinks.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/SqliteSession.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextView.h"

namespace {

// The cover runs from y = 10 to 90, and so do the four text rows of 20 beside it; 100 leaves ten
// points below them.
constexpr CGFloat kBookDetailHeaderHeight = 100;

UIColor bookDetailBlue() { return UIColor::colorWithRGB255(0, 160, 222); }

// Look of one action button, found by its tag. A null image gives a button with text only.
struct BookDetailButtonLook {
  int tag;
  const char* title;
  const char* image;
};
// buildButtons looks up the tags from AcademicBookDetail::buttonTags here and uses the match
// unchecked, so a new tag needs a row in this table.
constexpr BookDetailButtonLook kBookDetailButtons[] = {
    {DetailViewController::kReadTag, "全文阅读", "academic_read_button.png"},
    {DetailViewController::kDownloadTag, "下载", "academic_down_button.png"},
    {DetailViewController::kDeliverTag, "文献传递", "academic_deliver_button.png"},
    {DetailViewController::kLocalHoldingsTag, "本地馆藏", "academic_library_button.png"},
    {DetailViewController::kOtherHoldingsTag, "全国馆藏", "academic_library_button.png"},
    {DetailViewController::kPurchaseTag, "推荐购买", nullptr},
};

// A count of zero or less is taken as unknown and shows the caption alone; 320 pages gives
// "页数：320".
std::string bookDetailPagesText(const book_info& book) {
  return book.m_n_pages > 0 ? "页数：" + std::to_string(book.m_n_pages) : "页数：";
}

}  // namespace

// The record exists from the start and is never null afterwards, which the other methods rely on
// when they dereference it.
DetailViewController::DetailViewController() : m_bookInfo_(std::make_shared<book_info>()) {}

DetailViewController::~DetailViewController() {
  // goBack may already have removed the observer; the flag keeps this to pages that are still
  // registered.
  if (observing_) NSNotificationCenter::defaultCenter().removeObserver(downloadedObserver_);
}

// Weak, so that button handlers, the notification and background replies do not keep the page
// alive. They lock it and do nothing when the page is gone.
std::weak_ptr<DetailViewController> DetailViewController::weakSelf() {
  return std::static_pointer_cast<DetailViewController>(sharedController());
}

std::shared_ptr<DetailViewController> DetailViewController::fromArguments(const Json& arguments) {
  return fromRequest(BookInfoDetailRequest::fromJson(arguments));
}

// A request read with faults opens on an empty record.
std::shared_ptr<DetailViewController> DetailViewController::fromRequest(const BookInfoDetailRequest& request) {
  auto page = std::make_shared<DetailViewController>();
  page->m_bookInfo_ = request.bookInfo && !request.faulty ? std::make_shared<book_info>(*request.bookInfo)
                                                          : std::make_shared<book_info>();
  page->m_title_ = request.faulty ? "" : request.title;
  if (page->m_title_.empty()) page->m_title_ = page->m_bookInfo_->m_book_name;
  page->m_remote_url_ = request.faulty ? "" : request.remoteUrl;
  if (page->m_remote_url_.empty()) page->m_remote_url_ = page->m_bookInfo_->m_datail_url;
  // Zero means no type was given and is treated as coming from a list, which makes viewDidLoad
  // fetch the full record.
  page->m_nType_ = request.type == 0 ? AcademicBookDetail::kFromList : request.type;
  page->languageType_ = request.languageType;
  return page;
}

// Lets other code open this page by handing a BookInfoDetailRequest to ScreenMakers, without
// knowing this class.
void DetailViewController::install() {
  ScreenMakers::registerRequest<BookInfoDetailRequest>([](const BookInfoDetailRequest& request) { return fromRequest(request); });
}

std::optional<std::string> DetailViewController::parse_url(const std::string& url, const std::string& name) {
  return AcademicHitLinks::parse_url(url, name);
}

void DetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, bar = ScreenParts::barHeight();
  // Created first because buildHeader, buildButtons and buildAbstract take their width from it and
  // add their views to it.
  content_ = std::make_shared<UIScrollView>(CGRectMake(0, bar, w, h - bar - AcademicDetailBar::kHeight));
  content_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(content_);
  auto title = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, bar));
  title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  title->setTitle(m_title_);
  root.addSubview(title);
  discussButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  discussButton_->setFrame(CGRectMake(w - 55, bar - 35, 45, 25));
  discussButton_->setTitle("讨论", UIControlStateNormal);
  discussButton_->setTitleColor(UIColor::colorWithRGB255(0, 156, 251), UIControlStateNormal);
  discussButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  discussButton_->layer().setBorderWidth(1);
  discussButton_->layer().setBorderColor(UIColor::colorWithRGB255(0, 156, 251));
  discussButton_->layer().setCornerRadius(1.5);
  discussButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto page = weak.lock()) page->openResourceGroup();
      },
      UIControlEventTouchUpInside);
  title->addSubview(discussButton_);
  buildHeader();
  buildBottomBar();
  hintBox_ = ScreenParts::addHintBox(root);
  // The bottom bar and the hint box must exist by now: showHint and setFavoriteButtonState use
  // them unchecked. A page from a list without an address loads nothing and shows only the header
  // and the bars.
  if (m_nType_ == AcademicBookDetail::kFromList) {
    if (!m_remote_url_.empty()) {
      showHint(kLoadingText);
      startDetailLoad();
    }
  } else {
    // The buttons come before the other steps: refreshDownloadButton looks for one of them, and
    // buildAbstract places itself below their group.
    buildButtons();
    refreshDownloadButton();
    buildAbstract();
    setFavoriteButtonState();
  }
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto page = weak.lock()) page->goBack();
  });
  root.addGestureRecognizer(swipe);
  // Updates the download button when a book finishes downloading while this page is open.
  downloadedObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      ShelfNotifications::kBookDidDownLoaded, nullptr, [weak = weakSelf()](const NSNotification&) {
        if (auto page = weak.lock()) page->refreshDownloadButton();
      });
  observing_ = true;
}

void DetailViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The shelf may have changed while another screen was on top. Before the buttons are built this
  // call finds no button and returns.
  refreshDownloadButton();
}

void DetailViewController::buildHeader() {
  const book_info& book = *m_bookInfo_;
  const CGFloat w = content_->bounds().size.width;
  auto cover = std::make_shared<UIImageView>(CGRectMake(20, 10, 60, 80));
  cover->setContentMode(UIViewContentModeScaleAspectFit);
  // The placeholder is set first, so a book without a cover address keeps it.
  cover->setImage(UIImage::imageNamed("media_book_cover.png"));
  if (!book.m_remote_cover_url.empty())
    setImageWithURL(*cover, book.m_remote_cover_url, UIImage::imageNamed("media_book_cover.png"));
  content_->addSubview(cover);
  // The record has two author fields; the second is used only when the first is empty.
  const std::string author = !book.m_author.empty() ? book.m_author : book.m_book_auth;
  const std::string rows[] = {"作者：" + author, "出版日期：" + book.m_publish_date, "ISBN号：" + book.m_isbn};
  CGFloat y = 10;
  for (const std::string& text : rows) {
    auto label = std::make_shared<UILabel>(CGRectMake(90, y, w - 110, 20));
    label->setFont(UIFont::systemFontOfSize(12));
    label->setText(text);
    content_->addSubview(label);
    y += 20;
  }
  // Kept as a member, unlike the rows above, because the page count is written again when the full
  // record arrives.
  pageCount_ = std::make_shared<UILabel>(CGRectMake(90, y, w - 110, 20));
  pageCount_->setFont(UIFont::systemFontOfSize(12));
  pageCount_->setText(bookDetailPagesText(book));
  content_->addSubview(pageCount_);
  headerBottom_ = kBookDetailHeaderHeight;
}

void DetailViewController::buildBottomBar() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width;
  auto bar = AcademicDetailBar::make(root, [weak = weakSelf()] {
    if (auto page = weak.lock()) page->goBack();
  });
  commentButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  commentButton_->setFrame(CGRectMake(w - 95, 2, 45, 40));
  commentButton_->setImage(UIImage::imageNamed("academic_comment.png"), UIControlStateNormal);
  // Without a comment address there is nothing to open. A loaded record can bring one, so
  // detailLoaded decides this again.
  commentButton_->setHidden(m_bookInfo_->m_commenturl.empty());
  commentButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto page = weak.lock()) page->openComments();
      },
      UIControlEventTouchUpInside);
  bar->addSubview(commentButton_);
  favoriteButton_ = AcademicDetailBar::addFavoriteButton(*bar, [weak = weakSelf()] {
    if (auto page = weak.lock()) page->favoriteButtonClicked();
  });
  // Starts as not a favourite; setFavoriteButtonState puts in the stored answer later.
  AcademicDetailBar::showFavorite(*favoriteButton_, false);
  root.addSubview(bar);
}

void DetailViewController::startDetailLoad() {
  loading_ = true;
  const std::string url = m_remote_url_;
  // The background work fills its own copy, so the main thread can go on reading m_bookInfo_
  // meanwhile and a failed load leaves no half-filled record behind.
  auto book = std::make_shared<book_info>(*m_bookInfo_);
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [url, book] { return AcademicBookDetail::load(url, *book); },
      [weak = weakSelf(), book](bool ok) {
        auto page = weak.lock();
        if (!page) return;
        page->loading_ = false;
        // The page can outlive goBack for a while, for instance during the pop animation; the
        // answer is then dropped.
        if (page->userLeft_) return;
        // Copies into the existing object instead of replacing the pointer, so whoever shares the
        // record sees the full details.
        if (ok) *page->m_bookInfo_ = *book;
        page->pageCount_->setText(bookDetailPagesText(*page->m_bookInfo_));
        page->detailLoaded(ok);
      });
}

void DetailViewController::detailLoaded(bool ok) {
  if (!ok) {
    // Cleared before dismissHint, which shows or hides the comment button by this address; after a
    // failed load the button is therefore hidden.
    m_bookInfo_->m_commenturl.clear();
    dismissHint();
    showAlert(kBadReplyText);
    return;
  }
  dismissHint();
  buildButtons();
  refreshDownloadButton();
  buildAbstract();
  commentButton_->setHidden(m_bookInfo_->m_commenturl.empty());
  setFavoriteButtonState();
}

void DetailViewController::buildButtons() {
  // A second call would add the same buttons again on top of the first ones.
  if (buttonsBuilt_) return;
  buttonsBuilt_ = true;
  // Two columns with a gap of 10: a content width of 320 gives a group of 280 and buttons of 135,
  // the right one starting at x = 145.
  const CGFloat w = content_->bounds().size.width, groupWidth = w - 40;
  const CGFloat buttonWidth = (groupWidth - 10) / 2;
  const std::vector<int> tags = AcademicBookDetail::buttonTags(*m_bookInfo_, m_nType_);
  // Rounds up, so an odd last button gets its own row. Five buttons make three rows, and the group
  // is 3 * 49 - 5 = 142 high: 44 for a button, 5 between rows, none after the last.
  const size_t rows = (tags.size() + 1) / 2;
  buttonGroup_ = std::make_shared<UIView>(
      CGRectMake(20, headerBottom_ + 10, groupWidth, rows == 0 ? 0 : static_cast<CGFloat>(rows) * 49 - 5));
  for (size_t i = 0; i < tags.size(); ++i) {
    const BookDetailButtonLook* look = nullptr;
    for (const auto& candidate : kBookDetailButtons)
      if (candidate.tag == tags[i]) look = &candidate;
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setTag(look->tag);
    // Fills row by row: i = 3 lands in the right column at y = 1 * 49 = 49.
    button->setFrame(CGRectMake(i % 2 == 0 ? 0 : buttonWidth + 10, static_cast<CGFloat>(i / 2) * 49, buttonWidth, 44));
    button->setBackgroundColor(bookDetailBlue());
    button->setTitle(look->title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithWhite(0.85), UIControlStateDisabled);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    if (look->image) {
      button->setImage(UIImage::imageNamed(look->image), UIControlStateNormal);
      button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 0));
    }
    // The tag is captured by value because `look` is a local pointer that is gone when the tap
    // comes.
    button->addTarget(
        [weak = weakSelf(), tag = look->tag](UIControl&, UIEvent*) {
          if (auto page = weak.lock()) page->buttonTapped(tag);
        },
        UIControlEventTouchUpInside);
    buttonGroup_->addSubview(button);
    buttons_.push_back(button);
  }
  content_->addSubview(buttonGroup_);
}

// Goes under the button group, whose height must be final by then. With a group 142 high the
// caption starts at 100 + 10 + 142 + 10 = 262.
void DetailViewController::buildAbstract() {
  const CGFloat w = content_->bounds().size.width;
  const CGFloat top = headerBottom_ + 10 + (buttonGroup_ ? buttonGroup_->frame().size.height : 0) + 10;
  auto caption = std::make_shared<UILabel>(CGRectMake(20, top, w - 40, 20));
  caption->setFont(UIFont::systemFontOfSize(12));
  caption->setText("内容提要");
  content_->addSubview(caption);
  // The height of 60 is provisional: the text has to be set before it can be measured, and the
  // real frame follows.
  auto text = std::make_shared<UITextView>(CGRectMake(15, top + 20, w - 30, 60));
  text->setEditable(false);
  // The surrounding scroll view does the scrolling, so the text view is made tall enough to show
  // the whole abstract.
  text->setScrollEnabled(false);
  text->setFont(UIFont::systemFontOfSize(12));
  text->setText("　　" + m_bookInfo_->m_introduce);
  // Measures at the final width with practically unlimited height and adds 50 spare points. A text
  // measuring 80 gets 130, and with top at 262 the content becomes 262 + 20 + 130 + 50 = 462 high.
  const CGFloat height = text->sizeThatFits(CGSizeMake(w - 30, 100000)).height + 50;
  text->setFrame(CGRectMake(15, top + 20, w - 30, height));
  content_->addSubview(text);
  content_->setContentSize(CGSizeMake(w, top + 20 + height + 50));
}

// Null before the buttons are built and for an action this book does not offer. The pointer is
// borrowed from buttons_, so do not keep it.
UIButton* DetailViewController::buttonWithTag(int tag) const {
  for (const auto& button : buttons_)
    if (button->tag() == tag) return button.get();
  return nullptr;
}

std::vector<std::string> DetailViewController::buttonTitles() const {
  std::vector<std::string> titles;
  for (const auto& button : buttons_) titles.push_back(button->titleForState(UIControlStateNormal).value_or(""));
  return titles;
}

// Sets the download button from the status in the shelf database: no status offers the download,
// "1" means finished, and other values mean it is still running. Only the first leaves the button
// enabled, which prevents a second download of the same book.
void DetailViewController::refreshDownloadButton() {
  UIButton* button = buttonWithTag(kDownloadTag);
  if (!button) return;
  std::optional<std::string> status;
  fvBookSQLite store;
  // A book without an id is not looked up, and a database session that does not open gives no
  // status either; both end in the plain "下载" state.
  if (!m_bookInfo_->m_fvid.empty()) {
    if (SqliteSession session(store); session) status = store.GetBookStatus(m_bookInfo_->m_fvid);
  }
  if (!status) {
    button->setTitle("下载", UIControlStateNormal);
    button->setEnabled(true);
  } else if (*status == "1") {
    button->setTitle("已下载", UIControlStateNormal);
    button->setEnabled(false);
  } else {
    button->setTitle("正在下载", UIControlStateNormal);
    button->setEnabled(false);
  }
}

void DetailViewController::buttonTapped(int tag) {
  // Ignores taps while the record is loading or a purchase recommendation is on its way, as the
  // actions read the record.
  if (loading_ || working_) return;
  switch (tag) {
    case kReadTag: readOnline(); return;
    case kDownloadTag: putOnShelf(); return;
    case kDeliverTag:
      push(std::make_shared<Doc_DeliverViewController>(m_bookInfo_, languageType_, m_nType_));
      return;
    case kLocalHoldingsTag:
      push(ScreenMakers::make(VCMyWebBrowserRequest::forLink(m_bookInfo_->m_gcUrl)));
      return;
    // Passes the shared record itself, not a copy.
    case kOtherHoldingsTag: push(std::make_shared<CollectionViewController>(m_bookInfo_)); return;
    case kPurchaseTag: recommendPurchase(); return;
    default: return;
  }
}

void DetailViewController::readOnline() {
  // The address can arrive with its ampersands escaped as in HTML; they are restored before it is
  // used.
  const std::string link = Strings::replaceAll(m_bookInfo_->m_readurl, "&amp;", "&");
  const size_t start = Strings::asciiLowercase(link).find("book://");
  if (start == std::string::npos) {
    showAlert(kNotOnlineText);
    return;
  }
  CommonReaderController& reader = CommonReaderController::sharedController();
  // The reader controller is shared by the whole app, so this page registers before opening and
  // goBack clears the registration. The outcome comes back through the two commonReaderController
  // methods below.
  reader.setDelegate(std::static_pointer_cast<CommonReaderControllerDelegate>(weakSelf().lock()));
  reader.openRemoteResource(m_bookInfo_->m_book_name, 31, m_bookInfo_->m_fvid, link.substr(start), false,
                            OpacUserConfigInfo::getUserUID(), OpacUserConfigInfo::isAuthorizedWithRequireLoignID(0));
}

void DetailViewController::putOnShelf() {
  // Has to succeed before anything changes on screen; on failure the button stays as it was.
  if (!AcademicBookDetail::prepareDownload(*m_bookInfo_)) {
    showAlert(kBadBookAddressText);
    return;
  }
  // Disabled before the download starts, so a second tap cannot start another. The download
  // notification later has the state read again from the shelf.
  if (UIButton* button = buttonWithTag(kDownloadTag)) {
    button->setTitle("正在下载", UIControlStateNormal);
    button->setEnabled(false);
  }
  AcademicBookDetail::startDownload(*m_bookInfo_);
  if (userLeft_) return;
  // This page is the alert's delegate, and the choice arrives in didDismissWithButtonIndex.
  UIAlertView::create("", kOnShelfText, std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()),
                      std::string(kToShelfTitle), {kGotItTitle})
      ->show();
}

void DetailViewController::recommendPurchase() {
  if (working_) return;
  // Set before the request goes out and cleared in the reply, so only one recommendation runs at a
  // time.
  working_ = true;
  showHint(kLoadingText);
  const std::string url = m_bookInfo_->m_purchaseUrl;
  MainQueueReply::run(
      DispatchQueue::global(),
      [url] { return AcademicBookDetail::recommendPurchase(url); },
      [weak = weakSelf()](const std::string& text) {
        auto page = weak.lock();
        if (!page) return;
        page->working_ = false;
        // The hint box already on screen changes from the loading text to the service's answer and
        // fades a second later.
        page->hintBox_->updateMessage(text);
        page->hintBox_->dismissAfterDelay(1.0);
        if (page->buttonGroup_) page->buttonGroup_->setUserInteractionEnabled(true);
      });
}

void DetailViewController::openComments() {
  push(std::make_shared<BookCommentViewController>(m_bookInfo_->m_commenturl, m_bookInfo_->m_rzid, m_bookInfo_));
}

// Opens the discussion group for this book. The extra book information is added only when both the
// id and the key text are there, so the group never gets half of the pair.
void DetailViewController::openResourceGroup() {
  const book_info& book = *m_bookInfo_;
  EnterSectionRequest group;
  group.groupJsonInfo = jsonCompact(Json{{"name", book.m_book_name}, {"type", "1002"}, {"sid", book.m_rzid}});
  const std::string d = AcademicBookDetail::getDownloadKeyDStr(book);
  if (!book.m_rzid.empty() && !d.empty()) {
    group.groupStype = 1;
    group.groupSinfo = jsonCompact(Json{{"rzid", book.m_rzid}, {"d", d}});
  }
  push(ScreenMakers::make(group));
}

void DetailViewController::setFavoriteButtonState() {
  FavoriteController store;
  const auto item = FavoriteController::covertBookTypeToNewsInfo(m_bookInfo_.get(), m_remote_url_, languageType_);
  // A record that cannot be turned into a favourites item counts as not a favourite, and the store
  // is then not asked.
  favorite_ = item && store.getFavoriteState(*item);
  AcademicDetailBar::showFavorite(*favoriteButton_, favorite_);
}

void DetailViewController::favoriteButtonClicked() {
  // The record is still incomplete while loading, so nothing is stored from it.
  if (loading_) return;
  FavoriteController store;
  store.setDelegate(this);
  const int32_t result = store.addBookToFavorite(m_bookInfo_.get(), m_remote_url_, languageType_);
  toast(AcademicDetailBar::applyFavoriteAnswer(*favoriteButton_, result, favorite_));
}

// The page is no page of the favourites pager here, so the store's calls end at it.
void DetailViewController::removeFromFavorite(const rssNewsInfo&, bool) {}
void DetailViewController::addNewsToFavorite(const rssNewsInfo&) {}

void DetailViewController::commonReaderControllerDidPrepparedReaderViewController(
    const std::shared_ptr<UIViewController>& reader) {
  // Opening a book takes time; if the reader left meanwhile, the finished screen is dropped
  // instead of appearing over another page.
  if (!reader || userLeft_) return;
  // The preview screen is presented modally, while other reader screens go onto the navigation
  // stack.
  if (ScreenMakers::nameOf(*reader) == ReaderScreens::kPreviewController) {
    presentViewController(reader, true);
  } else {
    // UIKit reads this setting during the push, so it must be set beforehand.
    reader->setHidesBottomBarWhenPushed(true);
    push(reader);
  }
}

void DetailViewController::commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(
    const std::string& message) {
  if (!userLeft_) showAlert(message);
}

// Only the shelf alert is acted on, recognised by its message; index 0 is the button titled
// kToShelfTitle.
void DetailViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // "去书架": back to the shelf on the stack, else the shelf pushed.
  if (alert.message() != kOnShelfText || buttonIndex != 0) return;
  if (UINavigationController* navigation = navigationController())
    ScreenMakers::bringToTop(*navigation, ScreenMakers::make(BookShelfRequest{}));
}

// The back button and the swipe both end here. Reader callbacks are cut off and userLeft_ is set
// before the pop, so an answer arriving during the animation finds the page already marked as
// left.
void DetailViewController::goBack() {
  CommonReaderController::sharedController().clearDelegatesAndCancel();
  userLeft_ = true;
  if (observing_) NSNotificationCenter::defaultCenter().removeObserver(downloadedObserver_);
  // Tells the destructor that the observer has been removed.
  observing_ = false;
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Does nothing for a null screen or when the page is on no navigation stack, so callers can pass
// on what a maker returns without checking it.
void DetailViewController::push(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  if (UINavigationController* navigation = navigationController()) navigation->pushViewController(screen, true);
}

// Shows a lasting message and blocks the controls that work on the record. The button group exists
// only after buildButtons, hence the check.
void DetailViewController::showHint(const std::string& text) {
  hintBox_->setIsMultLineDisplay(false);
  hintBox_->updateMessage(text);
  hintBox_->setAlpha(1);
  favoriteButton_->setEnabled(false);
  commentButton_->setEnabled(false);
  if (buttonGroup_) buttonGroup_->setUserInteractionEnabled(false);
}

// Undoes showHint and also decides again whether the comment button is visible, since the load may
// have changed the address.
void DetailViewController::dismissHint() {
  hintBox_->setAlpha(0);
  favoriteButton_->setEnabled(true);
  commentButton_->setEnabled(true);
  commentButton_->setHidden(m_bookInfo_->m_commenturl.empty());
  if (buttonGroup_) buttonGroup_->setUserInteractionEnabled(true);
}

// Unlike showHint this leaves the controls usable, and the message goes away by itself after two
// seconds.
void DetailViewController::toast(const std::string& text) {
  hintBox_->updateMessage(text);
  hintBox_->setAlpha(1);
  hintBox_->dismissAfterDelay(2.0);
}

// Has no delegate, so closing it does not reach didDismissWithButtonIndex.
void DetailViewController::showAlert(const std::string& text) {
  UIAlertView::create("", text, {}, std::string("确定"))->show();
}

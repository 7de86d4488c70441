/*
 * Shows one store book with its cover, publication data and summary, and lets the user download
 * it, read it or enter its discussion. `viewDidLoad` builds the fixed parts, then either lays out
 * the record it was given or fetches one first; both paths end in `createContentViews`. The
 * download button is one control whose tag and title follow the download state, refreshed when a
 * download notification arrives. Changes of that state are remembered in
 * `needReloadDelegateTable_`, and the opener hears of them only when the user goes back.
 */
#include "app/bookstore/screens/BookDetailCon.h"

#include <algorithm>

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/screens/StoreShelving.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/CatalogueLogins.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/pagebook/screens/entry/CommonReaderController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITextView.h"

namespace book_detail_detail {

UIColor accentBlue() { return UIColor::colorWithRGB255(14, 111, 231); }
UIColor textGrey() { return UIColor::colorWithRGB255(51, 51, 51); }
UIColor disabledGrey() { return UIColor::colorWithRGB255(102, 102, 102); }
constexpr CGFloat kBottomBarHeight = 44;

std::string orUnknown(const std::string& value) { return value.empty() ? "未知" : value; }

// Opens the shown book in its reader and shows the reader when it is ready.
class DetailReaderOpening : public CommonReaderControllerDelegate {
 public:
  // Keeps the screen weakly, so a reader that becomes ready after the screen has gone is dropped.
  explicit DetailReaderOpening(std::weak_ptr<UIViewController> screen) : screen_(std::move(screen)) {}
  void commonReaderControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override {
    const auto screen = screen_.lock();
    if (!screen || !reader) return;
    // The preview controller is presented modally, while any other reader is pushed. Without a
    // navigation controller such a reader is not shown at all.
    if (ScreenMakers::nameOf(*reader) == "UIPreviewViewController") {
      screen->presentViewController(reader, true);
    } else if (UINavigationController* navigation = screen->navigationController()) {
      // Must be set before the push, which is when the navigation controller looks at it.
      reader->setHidesBottomBarWhenPushed(true);
      navigation->pushViewController(reader, true);
    }
  }
  // A failed opening is ignored here, and the detail screen stays as it is.
  void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string&) override {}

 private:
  std::weak_ptr<UIViewController> screen_;
};

}  // namespace book_detail_detail

std::shared_ptr<BookDetailCon> BookDetailCon::create(const BookDetailRequest& request) {
  auto screen = std::make_shared<BookDetailCon>();
  screen->bookInfo_ = request.bookInfo;
  screen->bookRzid_ = request.bookRzid;
  screen->bookInterfdetailurl_ = request.bookInterfdetailurl;
  // Only a value that was really given replaces the member's default.
  if (request.canPopToBookShelf) screen->canPopToBookShelf_ = *request.canPopToBookShelf;
  return screen;
}

BookDetailCon::BookDetailCon() = default;

BookDetailCon::~BookDetailCon() {
  // The token still equals a default one when `viewDidLoad` never ran, and then there is nothing
  // to remove.
  if (downloadedObserver_ != NSNotificationCenter::ObserverToken{})
    NSNotificationCenter::defaultCenter().removeObserver(downloadedObserver_);
}

// Scales the picture to fit the cover box and centres it there, using the smaller of the two
// ratios so that neither side sticks out. In a box of 80 by 100, for example, a picture of 160 by
// 100 has ratios 0.5 and 1, becomes 80 by 50 and moves down by 25. A picture without a size gets
// the whole box, which also avoids dividing by zero.
CGRect BookDetailCon::coverRectFor(CGSize picture) {
  if (picture.width <= 0 || picture.height <= 0) return kCoverBox;
  const CGFloat scale = std::min(kCoverBox.size.width / picture.width, kCoverBox.size.height / picture.height);
  const CGFloat w = picture.width * scale;
  const CGFloat h = picture.height * scale;
  return CGRectMake(kCoverBox.origin.x + (kCoverBox.size.width - w) / 2,
                    kCoverBox.origin.y + (kCoverBox.size.height - h) / 2, w, h);
}

void BookDetailCon::fitCover(CGSize picture) {
  if (!cover_ || !coverFrame_) return;
  const CGRect fitted = coverRectFor(picture);
  cover_->setFrame(fitted);
  // The negative inset makes the border view 2 points larger on each side, so a cover of 80 by 50
  // gets a frame of 84 by 54.
  coverFrame_->setFrame(CGRectInset(fitted, -2, -2));
}

std::weak_ptr<BookDetailCon> BookDetailCon::weakSelf() {
  return std::static_pointer_cast<BookDetailCon>(sharedController());
}

// Tests `isViewLoaded` first, so that the question alone does not make the view load.
bool BookDetailCon::isOnDisplay() { return isViewLoaded() && view()->window() != nullptr; }

void BookDetailCon::viewDidLoad() {
  namespace detail = book_detail_detail;
  QMViewController::viewDidLoad();
  // The scroll view's top offset is set by hand in `createContentViews`; an automatic inset would
  // be added to it.
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // The button, the gesture and the observer keep their closures for as long as they live. A
  // strong pointer in them would keep the screen alive through its own views.
  std::weak_ptr<BookDetailCon> weak = weakSelf();
  const auto back = [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  };

  auto bottomBar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, h - detail::kBottomBarHeight, w, detail::kBottomBarHeight));
  bottomBar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  bottomBar->setHaveBackground(false);
  auto barImage = std::make_shared<UIImageView>(bottomBar->bounds());
  barImage->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  if (const auto image = UIImage::imageNamed("bottom_toolbar_bg.png"))
    barImage->setImage(image->stretchableImageWithLeftCapWidth(1, 1));
  bottomBar->addSubview(barImage);
  auto backButton = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton->setFrame(CGRectMake(0, 2, 60, 40));
  backButton->setImage(UIImage::imageNamed("button_goback.png"), UIControlStateNormal);
  backButton->addTarget([back](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bottomBar->addSubview(backButton);
  root.addSubview(bottomBar);

  hintBox_ = std::make_shared<MessageCenterView>(CGRectMake((w - 200) / 2, h - 105 - 30, 200, 60));
  hintBox_->setAlpha(0);
  root.addSubview(hintBox_);

  auto swipe = std::make_shared<UISwipeGestureRecognizer>([back](UIGestureRecognizer&) { back(); });
  swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
  root.addGestureRecognizer(swipe);
  // Kept because the scroll view may be made much later, after a fetch, and its pan has to be tied
  // to this gesture then.
  swipe_ = swipe;

  // The hint box must exist by now, as `getBookInfo` shows its loading text in it. With no record,
  // rzid or address, only the bottom bar appears.
  if (bookInfo_) {
    createContentViews();
  } else if (!bookRzid_.empty() || !bookInterfdetailurl_.empty()) {
    getBookInfo();
  }
  // Registered even while the record is still being fetched; `updateDownLoadBtnStatus` returns at
  // once until both record and button exist.
  downloadedObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      ShelfNotifications::kBookDidDownLoaded, nullptr, [weak](const NSNotification&) {
        if (auto screen = weak.lock()) screen->updateDownLoadBtnStatus();
      });
}

void BookDetailCon::getBookInfo() {
  StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
  // The fetch holds the screen until it is back, as the record is its only content.
  MainQueueReply::run(
      DispatchQueue::global(),
      [rzid = bookRzid_, address = bookInterfdetailurl_] {
        // The work uses its own copies of the rzid and the address and does not touch the screen's
        // members. The rzid wins when both are given.
        BookStoreDataHelper helper;
        return rzid.empty() ? helper.getBookDetailInfoByInterfdetailurl(address) : helper.getBookDetailInfoByRzid(rzid);
      },
      [self = weakSelf().lock()](std::shared_ptr<book_info> book) {
        if (!self) return;
        // The hint goes away before the result is checked, so a failed fetch does not leave the
        // loading text standing. The screen then stays without content.
        self->hintBox_->dismiss();
        if (!book) return;
        self->bookInfo_ = std::move(book);
        self->createContentViews();
      });
}

// Builds everything that depends on the record, so `bookInfo_` must be set; both callers see to
// that. It adds new views on each call and removes none, so it is meant to run once per screen.
void BookDetailCon::createContentViews() {
  namespace detail = book_detail_detail;
  UIView& root = *view();
  const book_info& book = *bookInfo_;
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // From iOS 7 on, the content reaches under the status bar, so the scroll view starts 20 points
  // lower.
  const CGFloat top = StoreScreenParts::beforeSystem7() ? 0 : 20;
  scroll_ = std::make_shared<UIScrollView>(CGRectMake(0, top, w, h - top - detail::kBottomBarHeight));
  scroll_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Index 0 puts it behind the bottom bar and the hint box, which were added earlier.
  root.insertSubview(scroll_, 0);
  // The pan waits until the right swipe has failed; otherwise scrolling could take the touch and
  // the swipe would not lead back.
  if (swipe_) scroll_->panGestureRecognizer().requireGestureRecognizerToFail(swipe_);

  // Header: the title, the rule and the download button.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, w, 60));
  header->setBackgroundColor(UIColor::whiteColor());
  auto title = std::make_shared<UILabel>(CGRectMake(10, 0, 220, 60));
  title->setText(book.m_book_name);
  title->setNumberOfLines(2);
  title->setFont(getDefaultFontWithSize(24));
  title->setTextColor(detail::textGrey());
  header->addSubview(title);
  auto rule = std::make_shared<UIView>(CGRectMake(10, 59, w - 20, 1));
  rule->setBackgroundColor(detail::accentBlue());
  header->addSubview(rule);
  // A book without an address gets no button, so `downloadButton_` stays null and the methods that
  // use it have to check for that.
  if (!book.m_remote_book_url.empty()) {
    downloadButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    downloadButton_->setFrame(CGRectMake(w - 15 - 70, (60 - 25) / 2.0, 70, 25));
    downloadButton_->layer().setBorderWidth(1);
    downloadButton_->layer().setCornerRadius(1.5);
    downloadButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
    downloadButton_->setTitleColor(detail::accentBlue(), UIControlStateNormal);
    downloadButton_->setTitleColor(detail::disabledGrey(), UIControlStateDisabled);
    std::weak_ptr<BookDetailCon> weak = weakSelf();
    downloadButton_->addTarget(
        [weak](UIControl& button, UIEvent*) {
          const auto screen = weak.lock();
          if (!screen) return;
          // The tag is read at the time of the press, so one handler serves both actions, and
          // `updateDownLoadBtnStatus` switches between them by changing the tag alone.
          if (button.tag() == kDownloadTag) screen->downloadButtonPressed();
          else if (button.tag() == kOpenTag) screen->openBook();
        },
        UIControlEventTouchUpInside);
    header->addSubview(downloadButton_);
    updateDownLoadBtnStatus();
  }
  scroll_->addSubview(header);

  // The data block: cover and the publication rows.
  auto block = std::make_shared<UIView>(CGRectMake(0, 60, w, 135));
  auto frameView = std::make_shared<UIView>(CGRectInset(kCoverBox, -2, -2));
  // One physical pixel: at a screen scale of 2 this is 0.5 points.
  frameView->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  frameView->layer().setBorderColor(UIColor::colorWithRGB255(164, 164, 164));
  block->addSubview(frameView);
  auto cover = std::make_shared<UIImageView>(kCoverBox);
  cover->setContentMode(UIViewContentModeScaleAspectFit);
  // Both views are stored before the picture is requested, because `fitCover` does nothing without
  // them.
  cover_ = cover;
  coverFrame_ = frameView;
  if (!book.m_remote_cover_url.empty()) {
    // A catalogue's cover reaches the catalogue's server with its kept login, as the
    // book's download does.
    std::optional<WebImageLogin> login;
    // For other sources `login` stays empty and the request carries no credentials from here.
    if (book.m_n_bookSource == Download::kCatalogueSource) {
      if (const auto kept = CatalogueLogins::loginFor(book.m_remote_cover_url)) {
        login = WebImageLogin{kept->user, kept->password, kept->basic};
      }
    }
    // The arrived picture is fitted into the cover's box, and the border hugs it.
    std::weak_ptr<BookDetailCon> weak = weakSelf();
    setImageWithURL(*cover, book.m_remote_cover_url, nullptr, 0,
                    [weak](const WebImageResult& result) {
                      auto screen = weak.lock();
                      if (screen && result.image) screen->fitCover(result.image->size());
                    },
                    std::move(login));
  }
  block->addSubview(cover);
  // The author falls back from `m_author` to `m_book_auth` and then to the unknown text. A page
  // count below 1 also counts as unknown.
  std::vector<std::string> rows = {
      "作者：" + detail::orUnknown(book.m_author.empty() ? book.m_book_auth : book.m_author),
      "出版日期：" + detail::orUnknown(book.m_publish_date),
      "ISBN号：" + detail::orUnknown(book.m_isbn),
      book.m_n_pages < 1 ? std::string("页数：未知") : "页数：" + std::to_string(book.m_n_pages),
      "出版社：" + detail::orUnknown(book.m_publisher)};
  if (!book.m_uploader.empty()) rows.push_back("上传者：" + book.m_uploader);
  // Keeps the rows centred above the separator at 134. Five rows of 18 run from 22 to 112, and
  // six, with the uploader, from 13 to 121; the middle is 67 both times. Another row needs a new
  // start value.
  CGFloat y = book.m_uploader.empty() ? 22 : 13;
  for (const auto& text : rows) {
    auto label = std::make_shared<UILabel>(CGRectMake(105, y, w - 110, 18));
    label->setText(text);
    label->setFont(getDefaultFontWithSize(14));
    label->setTextColor(detail::textGrey());
    block->addSubview(label);
    y += 18;
  }
  auto separator = std::make_shared<UIView>(CGRectMake(10, 134, w - 20, 1.0 / UIScreen::mainScreen().scale()));
  separator->setBackgroundColor(UIColor::colorWithRGB255(179, 179, 179));
  block->addSubview(separator);
  scroll_->addSubview(block);

  // The summary.
  auto heading = std::make_shared<UILabel>(CGRectMake(10, 200, w - 20, 18));
  heading->setText("内容提要");
  heading->setFont(getDefaultFontWithSize(16));
  heading->setTextColor(detail::textGrey());
  scroll_->addSubview(heading);
  // Two full-width spaces indent the paragraph; an empty summary stays empty and is not indented.
  const std::string summary = book.m_introduce.empty() ? std::string() : "\u3000\u3000" + book.m_introduce;
  // The text view does not scroll by itself, so it must be tall enough for the whole text. The
  // measuring width is 16 less than the view's to allow for its inner margins, and 30 points are
  // added as reserve.
  const CGFloat textHeight =
      sizeWithFont(summary, getDefaultFontWithSize(14), CGSizeMake(w - 4 - 16, 100000)).height + 30;
  auto text = std::make_shared<UITextView>(CGRectMake(2, 218, w - 4, textHeight));
  text->setEditable(false);
  text->setScrollEnabled(false);
  text->setBackgroundColor(UIColor::whiteColor());
  text->setFont(getDefaultFontWithSize(14));
  text->setTextColor(detail::textGrey());
  text->setText(summary);
  scroll_->addSubview(text);
  // The text starts at 218, so 228 leaves 10 points free below it.
  scroll_->setContentSize(CGSizeMake(w, textHeight + 228));

  // The discussion of the store's own books, for a logged-in user.
  const int32_t source = book.m_n_bookSource;
  if ((source == 6 || source == 7 || source == 8) && BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    discussButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // Added to the root view and not to the scroll view, so it stays in place over the bottom bar.
    // The 9.5 centres its height of 25 in the bar's 44.
    discussButton_->setFrame(CGRectMake(w - 15 - 45, h - detail::kBottomBarHeight + 9.5, 45, 25));
    discussButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
    discussButton_->setTitle(kDiscussTitle, UIControlStateNormal);
    const UIColor discussion = UIColor::colorWithRGB255(0, 156, 251);
    discussButton_->setTitleColor(discussion, UIControlStateNormal);
    discussButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
    discussButton_->layer().setBorderWidth(1);
    discussButton_->layer().setBorderColor(discussion);
    discussButton_->layer().setCornerRadius(1.5);
    std::weak_ptr<BookDetailCon> weak = weakSelf();
    discussButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->openResGroup();
        },
        UIControlEventTouchUpInside);
    root.addSubview(discussButton_);
  }
}

// Brings the button in line with the stored download state: 2 is running, 1 is finished, and any
// other value offers the download. It can be called at any time and does nothing while the button
// or the record is missing.
void BookDetailCon::updateDownLoadBtnStatus() {
  namespace detail = book_detail_detail;
  if (!downloadButton_ || !bookInfo_) return;
  UIButton& button = *downloadButton_;
  const int32_t state = BookFileManager().getBookDownloadStatusByBookFVID(bookInfo_->m_fvid);
  // Undoes the look of the previous state first, because only the download state sets an image and
  // insets, and they would otherwise remain beside the other titles.
  button.setTitleEdgeInsets(UIEdgeInsetsZero);
  button.setImageEdgeInsets(UIEdgeInsetsZero);
  button.setImage(nullptr, UIControlStateNormal);
  button.layer().setBorderColor(detail::accentBlue());
  if (state == 2) {
    button.setEnabled(false);
    button.setTag(kDownloadTag);
    button.setTitle(kDownloadingTitle, UIControlStateNormal);
    button.layer().setBorderColor(detail::disabledGrey());
  } else if (state == 1) {
    // A finished book can be opened only if the screen may lead to the shelf. Otherwise the button
    // is disabled and merely says that the book is downloaded.
    button.setEnabled(canPopToBookShelf_);
    button.setTag(kOpenTag);
    button.setTitle(canPopToBookShelf_ ? kReadTitle : kDownloadedTitle, UIControlStateNormal);
  } else {
    button.setEnabled(true);
    button.setTag(kDownloadTag);
    button.setTitle(kDownloadTitle, UIControlStateNormal);
    button.setImage(UIImage::imageNamed(kDownloadImageName), UIControlStateNormal);
    button.setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
    button.setImageEdgeInsets(UIEdgeInsetsMake(0, -5, 0, 0));
  }
  // Only a real change marks the opener's list for a refresh, so looking at a book and going back
  // does not cause one.
  if (state != bookInfo_->m_n_status) {
    bookInfo_->m_n_status = state;
    needReloadDelegateTable_ = true;
  }
}

void BookDetailCon::downloadButtonPressed() {
  if (!bookInfo_) return;
  // The reading record is posted on every press, before it is known whether the download can
  // start.
  StoreShelving::postReadingRecord(*bookInfo_);
  downloadBookWithRealUrl(bookInfo_->m_remote_book_url, bookInfo_->m_n_bookType);
}

void BookDetailCon::downloadBookWithRealUrl(const std::string& address, int32_t bookType) {
  namespace detail = book_detail_detail;
  if (!bookInfo_ || !downloadButton_) return;
  // A type of -1 is worked out from the address. If that gives -1 too, nothing is posted and the
  // button keeps its state.
  const int32_t type = bookType == -1 ? StoreShelving::bookTypeOfAddress(address) : bookType;
  if (type == -1) return;
  if (address.empty()) {
    if (!isOnDisplay()) return;
    downloadButton_->setEnabled(true);
    hintBox_->dismiss();
    alert_ = UIAlertView::create("", kNoAddressMessage, {}, std::string("确定"));
    alert_->show();
    return;
  }
  UIButton& button = *downloadButton_;
  // Sets the same look as state 2 in `updateDownLoadBtnStatus`. Disabling the button keeps a
  // second press from posting the same download again.
  button.setTitle(kDownloadingTitle, UIControlStateNormal);
  button.setTag(kDownloadTag);
  button.setImage(nullptr, UIControlStateNormal);
  button.setTitleEdgeInsets(UIEdgeInsetsZero);
  button.setImageEdgeInsets(UIEdgeInsetsZero);
  button.setEnabled(false);
  button.layer().setBorderColor(detail::disabledGrey());

  // The address goes into a copy, so the shelf record gets the one passed in while the shown
  // record keeps its own.
  book_info shown = *bookInfo_;
  shown.m_remote_book_url = address;
  const auto record = StoreShelving::shelfRecordOf(shown, type);
  bookInfo_->m_n_status = 2;
  StoreShelving::postDownload(*record);
  // Must be set by hand: the status was already changed to 2 above, so a later
  // `updateDownLoadBtnStatus` that also finds 2 sees no difference.
  needReloadDelegateTable_ = true;
  // The download is already posted at this point; a screen that is not visible only goes without
  // the message box.
  if (!isOnDisplay()) return;
  alert_ = StoreShelving::showOnShelfBox(std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()),
                                         canPopToBookShelf_);
  alert_->setTag(kOnShelfAlertTag);
}

void BookDetailCon::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Only the first button of the on-shelf box leads to the shelf, and only if this screen may go
  // there.
  if (alert.tag() != kOnShelfAlertTag || !canPopToBookShelf_ || buttonIndex != 0) return;
  StoreShelving::goToShelf(*this);
}

void BookDetailCon::openBook() {
  if (!bookInfo_) return;
  // An empty directory is replaced by `m_fvid`, the same key the download status is looked up
  // with. The value stays in the record for later openings.
  if (bookInfo_->m_file_dir.empty()) bookInfo_->m_file_dir = bookInfo_->m_fvid;
  // Held in a member so that the delegate outlives this method, as the reader reports back through
  // it when it is ready.
  readerOpening_ = std::make_shared<book_detail_detail::DetailReaderOpening>(sharedController());
  CommonReaderController& reader = CommonReaderController::sharedController();
  reader.setDelegate(readerOpening_);
  reader.openLocalResourceWithBookInfo(bookInfo_, "", false);
}

void BookDetailCon::openResGroup() {
  if (!bookInfo_) return;
  const book_info& book = *bookInfo_;
  const int32_t source = book.m_n_bookSource;
  // Sources 6, 7 and 8 become "1006", "1007" and "1008". Any other gives an empty type, which the
  // discussion button does not lead to, as it exists for these three only.
  const std::string type = source == 7 ? "1007" : source == 6 ? "1006" : source == 8 ? "1008" : "";
  EnterSectionRequest group;
  group.groupJsonInfo = jsonCompact(Json{{"name", book.m_book_name}, {"type", type}, {"sid", book.m_rzid}});
  // Without an rzid the group keeps its default `groupStype` and `groupSinfo`, and the "sid" above
  // is empty.
  if (!book.m_rzid.empty()) {
    group.groupStype = 2;
    group.groupSinfo = jsonCompact(Json{{"bookuid", book.m_rzid}});
  }
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(ScreenMakers::make(group), true);
}

void BookDetailCon::goBack() {
  if (needReloadDelegateTable_) {
    // Cleared before the call, so a second `goBack` during the pop animation does not report the
    // same change twice. The opener is told before the pop, and one that no longer exists is
    // skipped.
    needReloadDelegateTable_ = false;
    if (auto delegate = delegate_.lock()) delegate->updateBookDownloadStatusAtIndex(indexPath_);
  }
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

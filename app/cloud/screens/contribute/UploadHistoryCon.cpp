/*
 * Loads the user's past uploads page by page and switches between a table layout and an empty
 * notice. viewWillAppear starts a load whenever the list is marked stale; the page is fetched on a
 * background queue and comes back to pageArrived on the main queue, which extends the list and
 * lets adjustContent pick the layout. The footer asks for further pages through the same path.
 * Notifications from the upload queue mark the list stale or update the button that leads to the
 * running uploads.
 */
#include "app/cloud/screens/contribute/UploadHistoryCon.h"

#include "app/cloud/screens/contribute/ContributeChrome.h"
#include "app/cloud/screens/contribute/SelectItemCon.h"
#include "app/cloud/screens/contribute/UploadCon.h"
#include "app/cloud/data/contribute/UploadHelper.h"
#include "app/cloud/screens/contribute/UploadHistoryCell.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace upload_history_detail {

std::shared_ptr<UILabel> centredLine(const std::string& text, CGFloat y, CGFloat width, CGFloat size) {
  auto label = std::make_shared<UILabel>(CGRectMake(0, y, width, 20));
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(UIColor::colorWithWhite(0.4, 1));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace upload_history_detail

std::shared_ptr<UploadHistoryCon> UploadHistoryCon::create(const UploadHistoryRequest& request) {
  auto screen = std::make_shared<UploadHistoryCon>();
  screen->request_ = request;
  return screen;
}

// The center would otherwise keep both blocks registered after the screen is gone.
UploadHistoryCon::~UploadHistoryCon() {
  auto& center = NSNotificationCenter::defaultCenter();
  center.removeObserver(reloadToken_);
  center.removeObserver(completeToken_);
}

void UploadHistoryCon::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = setUpRoot(ContributeChrome::background());
  const auto weak = weakSelf();
  titleBar_ = ContributeChrome::addTitleBar(*this, uploadItemType() == ItemToUpload::kBook ? kBookTitle : kAudioTitle,
                                            [weak] {
                                              if (auto screen = weak.lock()) screen->goBack();
                                            });
  const CGFloat w = root.bounds().size.width;
  // The height is 0 and the table is not added to the root yet, because adjustContent places it
  // once there are rows.
  table_ = std::make_shared<UITableView>(CGRectMake(0, titleBar_->frame().size.height, w, 0));
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(weak.lock()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(weak.lock()));
  footer_ = std::make_shared<LoadMoreTableFooterView>(CGRectMake(0, 0, w, 30));
  footer_->setDelegate(std::static_pointer_cast<LoadMoreTableFooterDelegate>(weak.lock()));
  footer_->setPullTriggerHeight(4);
  // There is nothing to load more of until a first page has arrived.
  footer_->hideAndDisable();
  table_->addSubview(footer_);

  auto& center = NSNotificationCenter::defaultCenter();
  // Both blocks hold the screen weakly, so the registration does not keep it alive and its
  // destructor can still run.
  reloadToken_ = center.addObserverForName(UploadHelper::kNeedReloadHistoryList, nullptr, [weak](const NSNotification&) {
    if (auto screen = weak.lock()) screen->needRefreshUI();
  });
  completeToken_ = center.addObserverForName(UploadHelper::kOneUploadTaskComplete, nullptr, [weak](const NSNotification&) {
    if (auto screen = weak.lock()) screen->hideOrShowDoloadingButton();
  });
  // No page has been asked for yet, so this first call shows the empty notice.
  adjustContent();
}

void UploadHistoryCon::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The queue may have changed while another screen was on top, for instance when the last upload
  // was cancelled there.
  hideOrShowDoloadingButton();
  refreshUIIfNeed();
}

// Starts again from page 1, but only if the list is stale, so coming back from the picker without
// a new upload keeps the loaded pages and the scroll position. stale_ begins as true, which makes
// the first appearance load.
void UploadHistoryCon::refreshUIIfNeed() {
  if (!stale_) return;
  stale_ = false;
  history_.reset();
  // The table must drop its rows together with the list, since cellForRowAtIndexPath reads
  // history_ without a check.
  table_->reloadData();
  footer_->hideAndDisable();
  nextPage_ = 1;
  loadedAll_ = false;
  getUploadHistoryData();
}

// Asks for page nextPage_ and leaves the number unchanged until the page has arrived.
void UploadHistoryCon::getUploadHistoryData() {
  loading_ = true;
  // The loading text appears only for a first page; later pages are announced by the footer.
  if (!history_) hud_ = ContributeChrome::showText(*view(), ContributeChrome::kLoadingText);
  const std::string url = UploadHelper::addressOn(
      webDomain(), stringWithFormat(UploadHelper::kHistoryPath, static_cast<int>(uploadItemType()), static_cast<int>(nextPage_)));
  struct Page {
    std::optional<Items> items;
    int32_t total = 0;
  };
  // The background part works only on the copied address and never touches the screen. The reply
  // holds the screen weakly, so a page that arrives after the screen has gone is dropped.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [url] {
        // A private queue object per page: the shared one stays on the main thread.
        UploadHelper helper;
        Page page;
        page.items = helper.getUploadedItemHistory(url);
        // The total belongs to the answer just fetched, so it is read after the history call and
        // from the same helper.
        page.total = helper.totalItemCount();
        return page;
      },
      [weak = weakSelf()](Page page) {
        if (auto screen = weak.lock()) screen->pageArrived(std::move(page.items), page.total);
      });
}

// A missing list means the page failed: nextPage_ stays, and the next pull asks for the same page
// again. An empty list still counts as an answer.
void UploadHistoryCon::pageArrived(std::optional<Items> items, int32_t total) {
  loading_ = false;
  if (items) {
    if (!history_) history_.emplace();
    history_->insert(history_->end(), items->begin(), items->end());
    ++nextPage_;
    // With a total of 45 and pages of 20, the list grows to 20, 40 and 45, and only the third page
    // ends the loading. An empty first page with total 0 ends it at once.
    if (static_cast<int64_t>(history_->size()) == total) loadedAll_ = true;
  }
  if (hud_) hud_->hide(true);
  hud_.reset();
  // Runs after a failure too, since it also brings the footer out of its loading state.
  adjustContent();
}

// Chooses the layout from the list alone: with at least one record the function area and the
// table, otherwise the notice. Both areas are built on first use and then kept, so they are only
// taken out of the root and put back.
void UploadHistoryCon::adjustContent() {
  UIView& root = *view();
  const CGFloat top = titleBar_->frame().size.height, w = root.bounds().size.width, h = root.bounds().size.height;
  if (history_ && !history_->empty()) {
    if (noticeArea_) noticeArea_->removeFromSuperview();
    if (!functionArea_) buildFunctionArea();
    functionArea_->setFrame(CGRectMake(0, top, w, 106));
    root.addSubview(functionArea_);
    table_->setFrame(CGRectMake(0, top + 106, w, h - top - 106));
    root.addSubview(table_);
    table_->reloadData();
    // The footer is placed below the rows, so the table has to be laid out for the new rows before
    // its position can be worked out.
    table_->layoutIfNeeded();
    footer_->loadMoreScrollViewDataSourceDidFinishedLoading(*table_);
    if (loadedAll_) {
      footer_->hideAndDisable();
    } else {
      footer_->showBelowRowsOf(*table_);
    }
    hideOrShowDoloadingButton();
    return;
  }
  if (functionArea_) functionArea_->removeFromSuperview();
  table_->removeFromSuperview();
  if (!noticeArea_) buildNoticeArea();
  noticeArea_->setFrame(CGRectMake(0, top, w, 260));
  root.addSubview(noticeArea_);
}

// Makes a new button on each call, because the function area and the notice area both hold one and
// a view can have only one superview.
std::shared_ptr<UIButton> UploadHistoryCon::startButton(CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setBackgroundColor(ContributeChrome::blue());
  button->setTitle(std::string(kStartTitle), UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->layer().setCornerRadius(1.5);
  button->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->startUpload();
      },
      UIControlEventTouchUpInside);
  return button;
}

// The hint and the start button fill the top 76 points and the records band the last 30, which
// gives the 106 that adjustContent reserves above the table.
void UploadHistoryCon::buildFunctionArea() {
  const CGFloat w = view()->bounds().size.width;
  functionArea_ = std::make_shared<UIView>(CGRectMake(0, 0, w, 106));
  functionArea_->setBackgroundColor(UIColor::whiteColor());
  auto hint = std::make_shared<UILabel>(CGRectMake(10, 8, w - 20, 14));
  hint->setText(uploadItemType() == ItemToUpload::kBook ? kBookHint : kAudioHint);
  hint->setFont(getDefaultFontWithSize(10));
  hint->setTextColor(UIColor::redColor());
  functionArea_->addSubview(hint);
  functionArea_->addSubview(startButton(CGRectMake((w - 300) / 2, 30, 300, 36)));
  auto band = std::make_shared<UIView>(CGRectMake(0, 76, w, 30));
  band->setBackgroundColor(ContributeChrome::background());
  auto records = std::make_shared<UILabel>(CGRectMake(10, 0, 120, 30));
  records->setText(kRecordsTitle);
  records->setFont(getDefaultFontWithSize(12));
  records->setTextColor(UIColor::colorWithWhite(0.4, 1));
  records->setBackgroundColor(UIColor::clearColor());
  band->addSubview(records);
  uploadingButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  uploadingButton_->setFrame(CGRectMake(w - 90, 0, 80, 30));
  uploadingButton_->setTitle(std::string(kUploadingTitle), UIControlStateNormal);
  uploadingButton_->setTitleColor(ContributeChrome::blue(), UIControlStateNormal);
  uploadingButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  uploadingButton_->setImage(UIImage::imageNamed("upload_arrow.png"), UIControlStateNormal);
  uploadingButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->showUploadingBook();
      },
      UIControlEventTouchUpInside);
  band->addSubview(uploadingButton_);
  functionArea_->addSubview(band);
  // Sets the new button's visibility straight away, as earlier calls had no button to act on.
  hideOrShowDoloadingButton();
}

// The button starts at 224 and is 36 high, so it ends exactly at the area's height of 260.
void UploadHistoryCon::buildNoticeArea() {
  namespace d = upload_history_detail;
  const CGFloat w = view()->bounds().size.width;
  noticeArea_ = std::make_shared<UIView>(CGRectMake(0, 0, w, 260));
  noticeArea_->addSubview(d::centredLine(kEmptyTitle, 170, w, 14));
  noticeArea_->addSubview(d::centredLine(kEmptyHint, 200, w, 12));
  noticeArea_->addSubview(startButton(CGRectMake((w - 300) / 2, 224, 300, 36)));
}

// Does nothing until buildFunctionArea has made the button. After that it is visible while an
// upload is running or waiting.
void UploadHistoryCon::hideOrShowDoloadingButton() {
  if (!uploadingButton_) return;
  const auto helper = UploadHelper::sharedHelper();
  uploadingButton_->setHidden(!helper->currentRequest() && !helper->itemsToUpload());
}

// While another screen covers this one there is no window, so the list is only marked. Several
// uploads completed in that time then cost one reload, made by viewWillAppear.
void UploadHistoryCon::needRefreshUI() {
  stale_ = true;
  if (isViewLoaded() && view()->window()) refreshUIIfNeed();
}

void UploadHistoryCon::startUpload() {
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(SelectItemCon::create(webDomain(), uploadItemType()), true);
}

void UploadHistoryCon::showUploadingBook() {
  // The empty item list adds nothing to the queue; the pushed screen just shows what is already
  // there.
  if (UINavigationController* navigation = navigationController())
    navigation->pushViewController(UploadCon::create(webDomain(), uploadItemType(), {}), true);
}

void UploadHistoryCon::goBack() {
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Zero rows without a list is what allows cellForRowAtIndexPath to use history_ unchecked.
int64_t UploadHistoryCon::numberOfRowsInSection(UITableView&, int64_t) {
  return history_ ? static_cast<int64_t>(history_->size()) : 0;
}

std::shared_ptr<UITableViewCell> UploadHistoryCon::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  static constexpr const char* kIdentifier = "uploadHistory";
  auto cell = std::dynamic_pointer_cast<UploadHistoryCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
  if (!cell) cell = std::make_shared<UploadHistoryCell>(kIdentifier, table.bounds().size.width);
  cell->bindItem(*(*history_)[static_cast<size_t>(path.row)]);
  return cell;
}

// A record opens nothing, so the tap only loses its highlight.
void UploadHistoryCon::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
}

// Scrolling reaches the footer only while pages remain, so a finished list cannot trigger another
// load.
void UploadHistoryCon::scrollViewDidScroll(UIScrollView& scroll) {
  if (!loadedAll_) footer_->loadMoreScrollViewDidScroll(scroll);
}

void UploadHistoryCon::scrollViewDidEndDragging(UIScrollView& scroll, bool) {
  if (!loadedAll_) footer_->loadMoreScrollViewDidEndDragging(scroll);
}

void UploadHistoryCon::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // One page at a time: nextPage_ moves on only in pageArrived, so a second request made now would
  // fetch the same page and show its records twice.
  if (loading_) return;
  getUploadHistoryData();
}

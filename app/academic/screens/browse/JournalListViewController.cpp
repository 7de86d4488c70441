/*
 * Loads the journals of one category page by page and shows them in a pull-up table whose header
 * is the title bar. get_list_data builds the request, fetches on a background queue and hands a
 * JournalListPage to a reply that closes the page in journals_ and then calls finishGetNewData or
 * faildGetNewData. The table reads its rows straight from journals_, so that list has to be
 * updated before the table is told about an answer. ChangeLanguage restarts from the first page,
 * and generation_ and userInterrupt_ decide whether a late answer may still touch the screen. The
 * category id and title have to be set before the view loads, because viewDidLoad uses both.
 */
#include "app/academic/screens/browse/JournalListViewController.h"

#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/data/AcademicBrowseRequests.h"
#include "app/academic/screens/browse/publication_Infor_browser.h"
#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"

namespace {

// Fewer than this many journals listed ends the list whatever the total says.
constexpr size_t kJournalListShortList = 10;

// Carries one answer from the background step to the reply. With ok false the reply treats the
// page as failed, and a total of 0 means that no usable count came with it.
struct JournalListPage {
  bool ok = false;
  std::vector<std::shared_ptr<journal_info>> journals;
  int64_t total = 0;
};

}  // namespace

JournalListViewController::JournalListViewController()
    : sites_(std::make_shared<AcademicSearchSites>(AcademicSearchSites::current())),
      fetch_(std::make_shared<AcademicBrowseFetch>()) {}

// The background step holds its own shared pointer to the fetch object, so cancelling here works
// on an object that stays alive until that step ends.
JournalListViewController::~JournalListViewController() { fetch_->cancel(); }

std::weak_ptr<JournalListViewController> JournalListViewController::weakSelf() {
  return std::static_pointer_cast<JournalListViewController>(sharedController());
}

// The URL is built from sites_ when a load starts, so new sites count from the next request on.
// They must be set before the view loads to reach the first page.
void JournalListViewController::setSites(const AcademicSearchSites& sites) {
  sites_ = std::make_shared<AcademicSearchSites>(sites);
}

// The first load is started last, because the loading state and the reply use the button, list,
// count line and hint box created above it.
void JournalListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  titleBar_ = AcademicBrowseParts::titleBar(root, topToolbartitle_);
  languageButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button keeps 20 points to the right edge and ends 7 points above the bar's lower edge. On
  // a view 320 wide its x is 320 - 20 - 65 = 235, and the flexible left margin keeps the right
  // inset when the width changes.
  languageButton_->setFrame(CGRectMake(w - 20 - 65, top - 38, 65, 31));
  languageButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  // The title names the language now listed, not the one a tap would switch to; language_ starts
  // at 0, which is Chinese.
  languageButton_->setTitle(kChineseTitle, UIControlStateNormal);
  languageButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  // The screen owns the button, so a strong pointer in its target would keep both alive for good.
  // The other callbacks capture weakly too.
  languageButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->ChangeLanguage();
      },
      UIControlEventTouchUpInside);
  titleBar_->addSubview(languageButton_);
  auto self = weakSelf().lock();
  // The list starts at y 0 because the title bar becomes its header, unlike the category screen,
  // where the list begins below the bar.
  list_ = AcademicBrowseParts::addList(root, CGRectMake(0, 0, w, h - AcademicBrowseParts::kBottomBarHeight),
                                       UIMyTableView::kPullUpOnly, self, self);
  list_->setTableHeardView(titleBar_, top);
  countLine_ = AcademicBrowseParts::countLine(w);
  // Hidden until the first answer, so that no count of 0 shows while loading. showCount reveals it
  // after success and failure alike.
  countLine_->setHidden(true);
  list_->setTableInforView(countLine_, AcademicBrowseParts::kCountLineHeight);
  AcademicBrowseParts::addBottomBar(root, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->gobackToCatagory();
  });
  hintBox_ = ScreenParts::addHintBox(root);
  // The last argument limits where a swipe may begin: at or below the lower edge of the title bar.
  AcademicBrowseParts::addSwipeBack(
      root,
      [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->gobackToCatagory();
      },
      [top](CGPoint start) { return start.y >= top; });
  setLanguageButtonEnabled(false);
  AcademicBrowseParts::showHint(*hintBox_, AcademicBrowseParts::kLoadingText);
  // An empty optional means that the list grants no load now, and then no request goes out.
  if (const std::optional<int64_t> page = journals_.beginReload()) get_list_data(*page);
}

void JournalListViewController::setLanguageButtonEnabled(bool enabled) {
  languageButton_->setEnabled(enabled);
  languageButton_->setBackgroundColor(enabled ? AcademicBrowseParts::buttonBlue() : UIColor::grayColor());
  languageButton_->setTitleColor(enabled ? UIColor::whiteColor() : UIColor::lightGrayColor(), UIControlStateNormal);
}

// The URL is put together here, before the background step starts, so that step works on copies
// and never reads the screen's members while they may change.
void JournalListViewController::get_list_data(int64_t pageNumber) {
  const std::string url = AcademicBrowseRequests::journalListUrl(catagoryID_, pageNumber, language_, *sites_);
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, url] {
        JournalListPage page;
        const AcademicBrowseFetch::Reply reply = fetch->fetch(url);
        page.journals = recordsOf<journal_info>(reply.items);
        // An answer without journals counts as failed even when the request itself succeeded, so
        // an empty category takes the failure path.
        page.ok = reply.ok && !page.journals.empty();
        page.total = reply.total;
        return page;
      },
      [weak = weakSelf(), generation = generation_, pageNumber](JournalListPage page) {
        auto screen = weak.lock();
        if (!screen) return;
        // This has to come before anything touches journals_. If page 2 is loading in generation 0
        // and the language is switched, generation_ becomes 1; the old answer must not be taken
        // for that of the restarted load.
        if (generation != screen->generation_) return;
        auto& journals = screen->journals_;
        // After QuitNetWork the load is still closed in journals_, but no view changes and no
        // failure hint appears.
        if (screen->userInterrupt_) {
          journals.finish(pageNumber, std::nullopt);
          return;
        }
        // A page that brings no count keeps the one known from an earlier page.
        if (page.total > 0) screen->total_ = page.total;
        if (!page.ok) {
          // Only a failed first page clears the count; when page 3 fails, the rows of pages 1 and
          // 2 stay and so does their count.
          if (pageNumber == 1) screen->total_ = 0;
          journals.finish(pageNumber, std::nullopt);
          screen->faildGetNewData(pageNumber);
          return;
        }
        // The page count has to be worked out before the next statement moves the journals away,
        // since it needs their number.
        const int64_t pages =
            journals.pagesByItemCount(pageNumber, page.journals.size(), screen->total_, kJournalListShortList);
        // Closing the page comes before finishGetNewData, which asks hasMore() about the updated
        // list.
        journals.finish(pageNumber, PagedList<std::shared_ptr<journal_info>>::Page{std::move(page.journals), pages});
        screen->finishGetNewData();
      });
}

void JournalListViewController::finishGetNewData() {
  hintBox_->setAlpha(0);
  list_->loadDataSucceed();
  setLanguageButtonEnabled(true);
  // The end mark is also cleared here, because the same table serves both languages: the list
  // before a switch may have ended while the new one has more pages.
  if (!journals_.hasMore()) list_->hasLoadAll();
  else list_->setHasLoadAllData(false);
  showCount();
}

void JournalListViewController::faildGetNewData(int64_t pageNumber) {
  list_->loadDataFaild();
  if (pageNumber == 1) {
    // The rows are emptied before reloadData, so that the table asks for its row count and gets 0.
    // A failed later page skips this branch and keeps its rows.
    journals_.reset();
    AcademicBrowseParts::showHint(*hintBox_, kNothingText, 2.0);
    list_->reloadData();
    list_->hasLoadAll();
  } else {
    setLanguageButtonEnabled(true);
  }
  showCount();
}

void JournalListViewController::showCount() {
  countLine_->setHidden(false);
  // With total_ at 37 the line reads "共37条搜索结果" after three leading spaces.
  countLine_->setText("   共" + std::to_string(total_) + "条搜索结果");
}

void JournalListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (const std::optional<int64_t> page = journals_.beginLoadMore()) get_list_data(*page);
}

// Switches between 0 and 1 and starts over. The new generation must be set before get_list_data,
// which captures it for its reply. The running fetch is not cancelled; its answer is dropped on
// arrival. beginRestart returns a plain page number, so a request follows even while another load
// is open.
void JournalListViewController::ChangeLanguage() {
  language_ = language_ == 1 ? 0 : 1;
  languageButton_->setTitle(language_ == 1 ? kForeignTitle : kChineseTitle, UIControlStateNormal);
  total_ = 0;
  userInterrupt_ = false;
  ++generation_;
  setLanguageButtonEnabled(false);
  AcademicBrowseParts::showHint(*hintBox_, AcademicBrowseParts::kLoadingText);
  get_list_data(journals_.beginRestart());
}

// The flag tells the reply that the load was ended on purpose. With cancel() alone, a fetch that
// ends without journals would be reported to the user as nothing found.
void JournalListViewController::QuitNetWork() {
  userInterrupt_ = true;
  fetch_->cancel();
}

void JournalListViewController::gobackToCatagory() {
  QuitNetWork();
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

int64_t JournalListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(journals_.items().size());
}

std::shared_ptr<UITableViewCell> JournalListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("journalListCell");
  // The icon is the same for each row and is set once on creation. The text has to be set on every
  // call, since a reused cell still carries that of its former row.
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "journalListCell");
    cell->imageView()->setImage(UIImage::imageNamed("journal_icon.png"));
  }
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  cell->textLabel()->setFont(getDefaultFontWithSize(16));
  const size_t row = static_cast<size_t>(path.row);
  const auto& journals = journals_.items();
  cell->textLabel()->setText(row < journals.size() ? journals[row]->m_journal_name : "");
  return cell;
}

void JournalListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const size_t row = static_cast<size_t>(path.row);
  auto* stack = navigationController();
  // A negative row turns into a huge size_t in the cast above and is rejected by the same
  // comparison.
  if (row >= journals_.items().size() || !stack) return;
  auto browser = std::make_shared<publication_Infor_browser>();
  // The browser gets its own copy, so assigning to that record's fields does not alter the row in
  // this list.
  browser->setM_journal_info(std::make_shared<journal_info>(*journals_.items()[row]));
  browser->setM_languageType(language_);
  browser->setM_channel_type(academicSearchStatus::kJournals);
  stack->pushViewController(browser, true);
}

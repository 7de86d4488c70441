/*
 * Lists the entries of one channel and opens the screen that fits the tapped row. viewDidLoad
 * chooses title, pull-up mode and count line from channelType_, then get_data_info runs loadPage
 * on a background queue. Its reply closes the page in rows_ before finishLoadNewData or
 * faildLoadNewData updates the table. Newspapers can load further pages by pulling up; the other
 * channels stop after the first. Each Row carries the record it was made from, which
 * didSelectRowAtIndexPath uses together with the channel to pick the next screen.
 */
#include "app/academic/screens/browse/academicCatagoryViewController.h"

#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/data/AcademicBrowseRequests.h"
#include "app/academic/screens/browse/JournalListViewController.h"
#include "app/academic/screens/browse/publication_Infor_browser.h"
#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/records/catagory_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/records/subjectInfo.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"

academicCatagoryViewController::academicCatagoryViewController()
    : sites_(std::make_shared<AcademicSearchSites>(AcademicSearchSites::current())),
      fetch_(std::make_shared<AcademicBrowseFetch>()) {}

// Ends a load still running when the screen goes away; its reply then finds the weak pointer empty
// and returns.
academicCatagoryViewController::~academicCatagoryViewController() { fetch_->cancel(); }

std::weak_ptr<academicCatagoryViewController> academicCatagoryViewController::weakSelf() {
  return std::static_pointer_cast<academicCatagoryViewController>(sharedController());
}

std::shared_ptr<academicCatagoryViewController> academicCatagoryViewController::fromArguments(const Json& arguments) {
  return fromRequest(AcademicCategoryRequest::fromJson(arguments));
}

// A request read with faults opens without a channel (an empty list).
std::shared_ptr<academicCatagoryViewController> academicCatagoryViewController::fromRequest(const AcademicCategoryRequest& request) {
  auto screen = std::make_shared<academicCatagoryViewController>();
  // Without this call channelType_ stays 0, for which titleOfChannel gives an empty title.
  if (!request.faulty) screen->setChannelType(request.channelType);
  return screen;
}

// Makes this screen available through ScreenMakers: an AcademicCategoryRequest is then answered by
// fromRequest. It has to run before the first such request.
void academicCatagoryViewController::install() {
  ScreenMakers::registerRequest<AcademicCategoryRequest>([](const AcademicCategoryRequest& request) { return fromRequest(request); });
}

// The results are string literals, so callers may keep the pointer. Numbers without a case, such
// as 0 or 4, give an empty string rather than null.
const char* academicCatagoryViewController::titleOfChannel(int64_t channel) {
  switch (channel) {
    case 1: return "图书分类";
    case 2: return "期刊分类";
    case 3: return "所有报纸";
    case 5: return "视频分类";
    default: return "";
  }
}

// Puts a new object in place instead of changing the old one, because a running background step
// shares the old one and goes on reading it.
void academicCatagoryViewController::setSites(const AcademicSearchSites& sites) {
  sites_ = std::make_shared<AcademicSearchSites>(sites);
}

// The channel has to be set before this runs. Title, pull-up mode and count line are chosen here
// once, and a later setChannelType does not change them.
void academicCatagoryViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  titleBar_ = AcademicBrowseParts::titleBar(root, titleOfChannel(channelType_));
  root.addSubview(titleBar_);
  const bool newspapers = channelType_ == academicSearchStatus::kNewspapers;
  auto self = weakSelf().lock();
  list_ = AcademicBrowseParts::addList(root, CGRectMake(0, top, w, h - top - AcademicBrowseParts::kBottomBarHeight),
                                       newspapers ? UIMyTableView::kPullUpOnly : UIMyTableView::kNone, self, self);
  // Only newspapers get a count line. In the other channels countLine_ stays null, which is why
  // countLine() returns a pointer and updateCountLine checks it.
  if (newspapers) {
    countLine_ = AcademicBrowseParts::countLine(w);
    list_->setTableInforView(countLine_, AcademicBrowseParts::kCountLineHeight);
    // Shows a count of 0 until the first answer arrives; the journal list hides its line during
    // that time instead.
    updateCountLine();
  }
  AcademicBrowseParts::addBottomBar(root, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  hintBox_ = ScreenParts::addHintBox(root);
  AcademicBrowseParts::addSwipeBack(root, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  AcademicBrowseParts::showHint(*hintBox_, AcademicBrowseParts::kLoadingText);
  if (const std::optional<int64_t> page = rows_.beginReload()) get_data_info(*page);
}

void academicCatagoryViewController::goBack() {
  fetch_->cancel();
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Runs on the background queue. It is static and takes all it needs as arguments, so it cannot
// reach members of the screen that the main queue may be changing. Each early return leaves ok
// false, which the reply handles as a failed page.
academicCatagoryViewController::Page academicCatagoryViewController::loadPage(AcademicBrowseFetch& fetch,
                                                                               int64_t channel, int64_t page,
                                                                               const AcademicSearchSites& sites) {
  Page result;
  const std::string url = AcademicBrowseRequests::categoryUrl(channel, page, sites);
  // An empty URL means there is nothing to ask for this channel, so the page fails without a
  // request.
  if (url.empty()) return result;
  if (channel == academicSearchStatus::kVideos) {
    // Rows are filled in the order name, category, newspaper, subject, and exactly one of the
    // three pointers is set in each. The subjects come as a plain list without a count, so total
    // stays 0 for videos.
    for (auto& subject : fetch.fetchSubjects(url)) result.rows.push_back({subject->m_subject_name, nullptr, nullptr, subject});
  } else {
    const AcademicBrowseFetch::Reply reply = fetch.fetch(url);
    if (!reply.ok) return result;
    if (channel == academicSearchStatus::kNewspapers) {
      for (auto& paper : recordsOf<newspaper_info>(reply.items))
        result.rows.push_back({paper->m_newspaper_name, nullptr, paper, nullptr});
    } else {
      for (auto& category : recordsOf<catagory_info>(reply.items))
        result.rows.push_back({category->m_catagory_name, category, nullptr, nullptr});
    }
    // Falls back to the rows received when the service gives no count: 12 categories with a total
    // of 0 are reported as 12, while a total of 80 is taken as it is.
    result.total = reply.total >= 1 ? reply.total : static_cast<int64_t>(result.rows.size());
  }
  // No rows means failure, whether the request went wrong or the channel is simply empty.
  result.ok = !result.rows.empty();
  return result;
}

// Channel, page number and sites are captured when the load starts, so the background step works
// with those values even if a setter is called meanwhile.
void academicCatagoryViewController::get_data_info(int64_t pageNumber) {
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, channel = channelType_, pageNumber, sites = sites_] {
        return loadPage(*fetch, channel, pageNumber, *sites);
      },
      [weak = weakSelf(), pageNumber](Page page) {
        auto screen = weak.lock();
        if (!screen) return;
        // The page is closed with nothing before the views are told, so rows_ no longer waits for
        // this answer when faildLoadNewData runs.
        if (!page.ok) {
          screen->rows_.finish(pageNumber, std::nullopt);
          screen->faildLoadNewData(pageNumber);
          return;
        }
        const bool newspapers = screen->channelType_ == academicSearchStatus::kNewspapers;
        if (screen->channelType_ != academicSearchStatus::kVideos) screen->total_ = page.total;
        // For channels with a single page the page just loaded is also given as the last one: page
        // 1 of 1, so hasMore() has nothing further to offer. Newspapers work it out from the row
        // count and total, which must happen before the rows are moved in the next statement.
        const int64_t pages =
            newspapers ? screen->rows_.pagesByItemCount(pageNumber, page.rows.size(), screen->total_) : pageNumber;
        screen->rows_.finish(pageNumber, PagedList<Row>::Page{std::move(page.rows), pages});
        screen->finishLoadNewData();
      });
}

void academicCatagoryViewController::finishLoadNewData() {
  hintBox_->setAlpha(0);
  list_->loadDataSucceed();
  // The end mark is set but never cleared here, since this screen loads its first page once and
  // does not restart the list.
  if (!rows_.hasMore()) list_->hasLoadAll();
  updateCountLine();
}

void academicCatagoryViewController::faildLoadNewData(int64_t pageNumber) {
  hintBox_->setAlpha(0);
  list_->loadDataFaild();
  // Only a failed first page marks the list as ended. When a later page fails, the rows already
  // loaded stay and the end is left open.
  if (pageNumber == 1) list_->hasLoadAll();
  updateCountLine();
}

void academicCatagoryViewController::updateCountLine() {
  if (countLine_) countLine_->setText("   共" + std::to_string(total_) + "条相关信息");
}

// Repeats the channel check although the other channels get a list without pull-up, so that a
// direct call cannot request a second page for them. An empty optional from beginLoadMore likewise
// starts nothing.
void academicCatagoryViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (channelType_ != academicSearchStatus::kNewspapers) return;
  if (const std::optional<int64_t> page = rows_.beginLoadMore()) get_data_info(*page);
}

int64_t academicCatagoryViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(rows_.items().size());
}

std::shared_ptr<UITableViewCell> academicCatagoryViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("academicCatagoryCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "academicCatagoryCell");
  cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  cell->textLabel()->setFont(getDefaultFontWithSize(16));
  const size_t row = static_cast<size_t>(path.row);
  const auto& rows = rows_.items();
  // A row beyond the loaded ones gets an empty text, which also wipes what a reused cell showed
  // before.
  cell->textLabel()->setText(row < rows.size() ? rows[row].name : "");
  return cell;
}

// Each branch asks for both the channel and the matching record, so a row whose record does not
// fit the channel opens nothing.
void academicCatagoryViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const size_t index = static_cast<size_t>(path.row);
  auto* stack = navigationController();
  if (index >= rows_.items().size() || !stack) return;
  // The reference points into rows_ and holds only while that list is unchanged; it is used up
  // within this call and must not be captured for later.
  const Row& row = rows_.items()[index];
  using Status = academicSearchStatus;
  if ((channelType_ == Status::kBooks && row.category) || (channelType_ == Status::kVideos && row.subject)) {
    auto results = std::make_shared<academicSearchBrowser>();
    // The status is filled in before the push, because the pushed screen may load its view, and
    // read the status, as soon as it is on the stack.
    Status& status = results->searchStatus();
    status.channelType = channelType_;
    status.browseType = Status::kBrowsing;
    // The condition above guarantees that one of the two records exists, so the subject is
    // dereferenced only when there is no category.
    status.catagoryID = row.category ? row.category->m_catagory_id : row.subject->m_subject_id;
    // Only video subjects hand over a title; for a book category the results screen keeps its own.
    if (row.subject) results->setTopToolbartitle(row.subject->m_subject_name);
    stack->pushViewController(results, true);
  } else if (channelType_ == Status::kJournals && row.category) {
    auto journals = std::make_shared<JournalListViewController>();
    // Id and title must be set before the push, since the journal list reads the title and
    // requests its first page in viewDidLoad.
    journals->setCatagoryID(row.category->m_catagory_id);
    journals->setTopToolbartitle(row.category->m_catagory_name);
    stack->pushViewController(journals, true);
  } else if (channelType_ == Status::kNewspapers && row.newspaper) {
    auto browser = std::make_shared<publication_Infor_browser>();
    // The browser shares the newspaper record with this row, whereas the journal list hands over a
    // copy of its journal.
    browser->setM_newspaper_info(row.newspaper);
    browser->setM_channel_type(Status::kNewspapers);
    stack->pushViewController(browser, true);
  }
}

/*
 * Shows one journal (channel 2) or newspaper (channel 3): a header, and below it a list of
 * articles loaded page by page. get_data_info() asks the paged list which page is due, fetches it
 * on a background queue and returns to the main thread, where the page is either added or marked
 * as failed. Tapping an article opens its page, starts a document delivery or shows a notice. The
 * header's catalogue action pushes a year and issue picker or a calendar that was built once when
 * the view loaded and shares the publication record with this screen.
 */
#include "app/academic/screens/browse/publication_Infor_browser.h"

#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/data/AcademicBrowseRequests.h"
#include "app/academic/screens/browse/IssueCalendarViewController.h"
#include "app/academic/screens/browse/journal_catalog_pick.h"
#include "app/academic/screens/detail/AcademicQuickDelivery.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/screens/search/AcademicArticleScreens.h"
#include "app/academic/data/AcademicHitLinks.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"

namespace {

constexpr size_t kPublicationShortList = 10;

// Carries a reply from the background queue to the main one. It has room for both kinds of record
// because the worker parses without knowing the channel.
struct PublicationPage {
  bool ok = false;
  std::vector<std::shared_ptr<journal_info>> journals;
  std::vector<std::shared_ptr<newspaper_info>> newspapers;
  int64_t total = 0;
};

}  // namespace

publication_Infor_browser::publication_Infor_browser()
    : sites_(std::make_shared<AcademicSearchSites>(AcademicSearchSites::current())),
      fetch_(std::make_shared<AcademicBrowseFetch>()) {}

publication_Infor_browser::~publication_Infor_browser() {
  // The delivery was given references to this screen's view and hint box, so it is dropped before
  // they go away.
  if (delivery_) delivery_->drop();
}

// Callbacks hold this weak pointer and lock it when they run, so a pending request or a button
// does not keep a closed screen alive. The screen must itself be owned by a shared pointer.
std::weak_ptr<publication_Infor_browser> publication_Infor_browser::weakSelf() {
  return std::static_pointer_cast<publication_Infor_browser>(sharedController());
}

std::shared_ptr<publication_Infor_browser> publication_Infor_browser::fromArguments(const Json& arguments) {
  return fromRequest(PublicationBrowserRequest::fromJson(arguments));
}

// A request read with faults opens without a publication.
std::shared_ptr<publication_Infor_browser> publication_Infor_browser::fromRequest(const PublicationBrowserRequest& request) {
  auto screen = std::make_shared<publication_Infor_browser>();
  if (request.faulty) return screen;
  screen->setM_channel_type(request.channelType);
  screen->setM_languageType(request.languageType);
  // Copies the record, so later changes to the screen's journal, which the catalogue picker
  // shares, do not reach the request.
  if (request.journal) screen->setM_journal_info(std::make_shared<journal_info>(*request.journal));
  if (request.newspaper) screen->setM_newspaper_info(std::make_shared<newspaper_info>(*request.newspaper));
  return screen;
}

// Registers the factory under the request's type, which lets other code open this screen through
// ScreenMakers without including its class.
void publication_Infor_browser::install() {
  ScreenMakers::registerRequest<PublicationBrowserRequest>([](const PublicationBrowserRequest& request) { return fromRequest(request); });
}

// Call this before the view loads: viewDidLoad() passes the sites on to the picker, and a later
// change would reach this screen's own requests but not the picker.
void publication_Infor_browser::setSites(const AcademicSearchSites& sites) {
  sites_ = std::make_shared<AcademicSearchSites>(sites);
}

std::vector<std::shared_ptr<journal_info>> publication_Infor_browser::journalArticles() const {
  std::vector<std::shared_ptr<journal_info>> journals;
  // An article has either a journal or a newspaper record, so on a newspaper screen this list
  // comes out empty.
  for (const Article& article : articles_.items())
    if (article.journal) journals.push_back(article.journal);
  return journals;
}

std::vector<std::shared_ptr<newspaper_info>> publication_Infor_browser::newspaperArticles() const {
  std::vector<std::shared_ptr<newspaper_info>> newspapers;
  for (const Article& article : articles_.items())
    if (article.newspaper) newspapers.push_back(article.newspaper);
  return newspapers;
}

// The order matters: the header must exist before its label is set, and the hint box before the
// first load, which may hide it at once. The channel and the publication have to be set earlier
// still, as the title, the header and the picker are built from them here.
void publication_Infor_browser::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  const std::string name = channel_ == 2 ? (journal_ ? journal_->m_journal_name : "")
                                         : (newspaper_ ? newspaper_->m_newspaper_name : "");
  titleBar_ = ScreenParts::addTitleBar(root, name, "goback_button_background.png", [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->go_back();
  });
  discussButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Keeps a 10-point margin on the right: at a width of 320 the button runs from x 265 to 310. The
  // flexible left margin holds it there when the width changes.
  discussButton_->setFrame(CGRectMake(w - 10 - 45, top - 32, 45, 25));
  discussButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  discussButton_->setTitle(kDiscussTitle, UIControlStateNormal);
  const UIColor discussBlue = UIColor::colorWithRed(0, 156.0 / 255, 251.0 / 255);
  discussButton_->setTitleColor(discussBlue, UIControlStateNormal);
  discussButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  // One physical pixel whatever the screen: 0.5 points at scale 2.
  discussButton_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  discussButton_->layer().setBorderColor(discussBlue);
  discussButton_->layer().setCornerRadius(1.5);
  discussButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->openResGroup();
      },
      UIControlEventTouchUpInside);
  titleBar_->addSubview(discussButton_);
  header_ = std::make_shared<publication_infor_view>(CGRectMake(0, 0, w, publication_infor_view::kHeight), channel_,
                                                     journal_, newspaper_);
  header_->setDelegate(std::static_pointer_cast<PublicationInforDelegate>(weakSelf().lock()));
  list_ = UIMyTableView::create(CGRectMake(0, top, w, h - top));
  list_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  auto self = weakSelf().lock();
  list_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  list_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  list_->tableView().setTableHeaderView(header_);
  root.addSubview(list_);
  // No article is loaded yet, so this sets an empty label; finishLoadNewData() fills it after the
  // first page.
  setTableLableText();
  create_catalog_pick_browser();
  hintBox_ = ScreenParts::addHintBox(root);
  AcademicBrowseParts::addSwipeBack(root, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->go_back();
  });
  AcademicBrowseParts::showHint(*hintBox_, AcademicBrowseParts::kLoadingText);
  // Puts the paged list back to its start, so the load that follows asks for the first page.
  articles_.reset();
  get_data_info();
}

// Builds at most one picker, and none when the record for the channel is absent; browserCatalog()
// then does nothing. The picker gets the same record pointer, not a copy.
void publication_Infor_browser::create_catalog_pick_browser() {
  if (channel_ == 2 && journal_) {
    catalogPicker_ = std::make_shared<journal_catalog_pick>();
    catalogPicker_->setM_journal_info(journal_);
    catalogPicker_->setM_channel_type(2);
    catalogPicker_->setM_languageType(language_);
    catalogPicker_->setSites(*sites_);
  } else if (channel_ == 3 && newspaper_) {
    datePicker_ = std::make_shared<IssueCalendarViewController>();
    datePicker_->setM_info(newspaper_);
    datePicker_->setSites(*sites_);
  }
}

void publication_Infor_browser::get_data_info() {
  if (channel_ == 2 && !journal_) {
    // Without a journal there is no id to ask with, so the loading hint is taken away and no
    // request begins.
    hintBox_->setAlpha(0);
    return;
  }
  // An empty result means no page should be requested now. Once a number is given out, finish()
  // has to be called for it on success and failure alike, which both branches of the reply do.
  const std::optional<int64_t> asked = articles_.beginLoadMore();
  if (!asked) return;
  const int64_t pageNumber = *asked;
  std::string url;
  if (channel_ == 2) url = AcademicBrowseRequests::publicationPageUrl(2, language_, journal_->m_journal_id, pageNumber, *sites_);
  else if (channel_ == 3 && newspaper_)
    url = AcademicBrowseRequests::publicationPageUrl(3, 0, newspaper_->m_newspaper_id, pageNumber, *sites_);
  // The first function runs off the main thread and uses just its own copies of the fetcher and
  // the address. All screen state is touched in the second one, on the main thread, after checking
  // that the screen still exists.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, url] {
        PublicationPage page;
        const AcademicBrowseFetch::Reply reply = fetch->fetch(url);
        page.journals = recordsOf<journal_info>(reply.items);
        page.newspapers = recordsOf<newspaper_info>(reply.items);
        // A good reply without a single record counts as a failure. The channel is not known here,
        // so either kind will do; the reply handler then insists on the kind this screen shows.
        page.ok = reply.ok && (!page.journals.empty() || !page.newspapers.empty());
        page.total = reply.total;
        return page;
      },
      [weak = weakSelf(), pageNumber](PublicationPage page) {
        auto screen = weak.lock();
        if (!screen) return;
        const bool journals = screen->channel_ == 2;
        if (!page.ok || (journals ? page.journals.empty() : page.newspapers.empty())) {
          // The page is closed first, because faildLoadNewData() may reset the paged list.
          screen->articles_.finish(pageNumber, std::nullopt);
          screen->faildLoadNewData(pageNumber);
          return;
        }
        // A reply without a total leaves the one from an earlier page in use.
        if (page.total > 0) screen->total_ = page.total;
        PagedList<Article>::Page loaded;
        // Fills one pointer of each article and leaves the other null; the code that reads
        // articles tests the pointer before using it.
        if (journals)
          for (auto& article : page.journals) loaded.items.push_back({std::move(article), nullptr});
        else
          for (auto& article : page.newspapers) loaded.items.push_back({nullptr, std::move(article)});
        // Must be worked out before finish(), which moves the items away and would leave no count
        // to read.
        loaded.totalPages =
            screen->articles_.pagesByItemCount(pageNumber, loaded.items.size(), screen->total_, kPublicationShortList);
        screen->articles_.finish(pageNumber, std::move(loaded));
        screen->finishLoadNewData();
      });
}

void publication_Infor_browser::finishLoadNewData() {
  hintBox_->setAlpha(0);
  list_->loadDataSucceed();
  if (!articles_.hasMore()) list_->hasLoadAll();
  else list_->setHasLoadAllData(false);
  // A next page of 2 means the first page has just arrived. The label describes the first article,
  // which later pages do not change, so it is set only then.
  if (articles_.nextPage() == 2) setTableLableText();
}

// A failed first page leaves nothing to show, so the list is emptied and the failure text appears.
// When a later page fails, the rows already loaded stay and just the hint is hidden.
void publication_Infor_browser::faildLoadNewData(int64_t pageNumber) {
  list_->loadDataFaild();
  if (pageNumber == 1) {
    AcademicBrowseParts::showHint(*hintBox_, kFailedText, 2.0);
    articles_.reset();
    list_->reloadData();
    list_->hasLoadAll();
  } else {
    hintBox_->setAlpha(0);
  }
}

void publication_Infor_browser::setTableLableText() {
  std::string text;
  // The first article stands for the whole list: year 2023 and issue 05 give " 2023.05 刊内文章", and
  // a newspaper uses its date instead. With no articles the text stays empty, which clears the
  // label.
  const Article* first = articles_.empty() ? nullptr : &articles_.items().front();
  if (channel_ == 2 && first && first->journal)
    text = " " + first->journal->m_year + "." + first->journal->m_issue + " 刊内文章";
  else if (channel_ == 3 && first && first->newspaper)
    text = " " + first->newspaper->m_date + " 报内文章";
  header_->configTablelistlableWithText(text);
}

void publication_Infor_browser::DidPullUpTriggerRefreshInTableView(UITableView&) { get_data_info(); }

int64_t publication_Infor_browser::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(articleCount());
}

std::shared_ptr<UITableViewCell> publication_Infor_browser::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("publicationArticleCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "publicationArticleCell");
  cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  // Cells are reused, so the title is written on every pass, even when it is empty; otherwise a
  // row without a record would show another article's title.
  UILabel& label = *cell->textLabel();
  label.setFont(getDefaultFontWithSize(13));
  label.setTextColor(UIColor::blackColor());
  label.setNumberOfLines(1);
  label.setTextAlignment(NSTextAlignmentLeft);
  const size_t row = static_cast<size_t>(path.row);
  std::string title;
  if (row < articleCount()) {
    const Article& article = articles_.items()[row];
    if (channel_ == 2 && article.journal) title = article.journal->m_title_name;
    if (channel_ == 3 && article.newspaper) title = article.newspaper->m_title;
  }
  label.setText("  " + title);
  return cell;
}

void publication_Infor_browser::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const size_t row = static_cast<size_t>(path.row);
  auto* stack = navigationController();
  // The row is checked against the current list, since a failed first page can empty it.
  if (row >= articleCount() || !stack) return;
  // Remembered because the delivery callback writes its link into the article at this index,
  // possibly long after the tap.
  indexPathSelected_ = row;
  const Article& listed = articles_.items()[row];
  if (channel_ == 2) {
    if (listed.journal) stack->pushViewController(AcademicArticleScreens::journalArticlePage(*listed.journal, language_), true);
    return;
  }
  if (!listed.newspaper) return;
  const newspaper_info& article = *listed.newspaper;
  // An online reading address comes first, even if delivery is possible too. Without one, an
  // earlier link or the delivery flag leads to document delivery, and an article with none of the
  // three gets the notice.
  if (!article.m_read_url.empty()) {
    // Parameters missing from the detail address are logged as empty strings, so the event has the
    // same two keys each time.
    const Json extra{{"d", AcademicHitLinks::parse_url(article.m_datail_url, "d").value_or("")},
                     {"rzNumber", AcademicHitLinks::parse_url(article.m_datail_url, "rzNumber").value_or("")}};
    VAVirOdezEd().logEventWithAppid("xueshuziyuan", "readnewspaperonline", "在线阅读报纸", extra);
    stack->pushViewController(AcademicArticleScreens::newspaperArticlePage(article), true);
  } else if (!article.m_firsturl.empty() || article.m_hasDeliverurl) {
    startDocumentDelivery(row);
  } else {
    AcademicBrowseParts::showAlert(kNoResourceText);
  }
}

// The caller must have checked the row and its newspaper record, as both are used below without a
// test. The delivery object is made on first use and then kept, so its callback cannot be tied to
// one row and looks up the selected one.
void publication_Infor_browser::startDocumentDelivery(size_t row) {
  if (!delivery_) {
    // The link goes into the article the user tapped last.
    delivery_ = std::make_shared<AcademicQuickDelivery>(*view(), *hintBox_, [weak = weakSelf()](const std::string& link) {
      auto screen = weak.lock();
      // The list may have shrunk or been reset since the tap, so the saved index is checked again
      // before use.
      if (!screen || screen->indexPathSelected_ >= screen->articleCount()) return;
      if (const auto& paper = screen->articles_.items()[screen->indexPathSelected_].newspaper) paper->m_firsturl = link;
    });
  }
  delivery_->showUserCompleteInforView(articles_.items()[row].newspaper->m_datail_url,
                                       AcademicQuickDelivery::Submit::Article);
}

// Pushes the same picker object each time, so what it holds survives between visits.
void publication_Infor_browser::browserCatalog() {
  auto* stack = navigationController();
  if (!stack) return;
  if (catalogPicker_) stack->pushViewController(catalogPicker_, true);
  else if (datePicker_) stack->pushViewController(datePicker_, true);
}

// Describes the publication for its discussion group: name, a type code that differs by channel,
// and the publication's id. Without a record the same three keys are present but empty.
Json publication_Infor_browser::groupInfo() const {
  if (channel_ == 2 && journal_) return Json{{"name", journal_->m_journal_name}, {"type", "2004"}, {"sid", journal_->m_journal_id}};
  if (channel_ == 3 && newspaper_)
    return Json{{"name", newspaper_->m_newspaper_name}, {"type", "2005"}, {"sid", newspaper_->m_newspaper_id}};
  return Json{{"name", ""}, {"type", ""}, {"sid", ""}};
}

void publication_Infor_browser::openResGroup() {
  auto* stack = navigationController();
  if (!stack) return;
  auto group = ScreenMakers::make(EnterSectionRequest::ofResource(jsonCompact(groupInfo())));
  // No screen may come back for the request; nothing is pushed then.
  if (!group) return;
  // Has to be set before the push, as the navigation controller reads it while pushing.
  group->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(group, true);
}

// Shared by the title bar's button and the back swipe; it does nothing when the screen is not in a
// navigation stack.
void publication_Infor_browser::go_back() {
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

/*
 * Shows the items of a forwarded folder, asked from the service in one request when the view
 * loads. The request runs on a global queue, and its answer is appended to arrListdata_, which the
 * table reads. A tap passes through didSelectedResInfo to triggerFunctionWithDataInfor, which
 * opens the item at once or after a notice has faded. A sub-folder is pushed as a new instance of
 * the same screen with its own list and request. Once the user has gone back, hasGoback_ makes a
 * late answer count for nothing.
 */
#include "app/subscriptions/screens/folders/ResInShareFolderViewController.h"

#include "app/subscriptions/data/records/ResInShareFolderRequest.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/subscriptions/screens/folders/FolderLinks.h"
#include "app/subscriptions/screens/folders/FolderRows.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMFolderParser.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {
constexpr const char* kShareCellIdentifier = "cellIdentifierSubscribe1";
}  // namespace

ResInShareFolderViewController::ResInShareFolderViewController() { arrListdata_.reserve(30); }

// Defined here because the header only declares FunctionDispatcher, and the unique_ptr holding it
// needs the complete type to destroy it.
ResInShareFolderViewController::~ResInShareFolderViewController() { hasGoback_ = true; }

std::shared_ptr<ResInShareFolderViewController> ResInShareFolderViewController::create() {
  return std::make_shared<ResInShareFolderViewController>();
}

// Ties ResInShareFolderRequest to this screen, so an opener needs only the request type. It has to
// run before the first such request is made.
void ResInShareFolderViewController::install() {
  ScreenMakers::registerRequest<ResInShareFolderRequest>(
      [](const ResInShareFolderRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = create();
        // Set before the view loads: viewDidLoad reads the folder for the title, the empty prompt
        // and the request, and a folder set later would change none of them.
        screen->setFolderInfo(request.folder);
        return screen;
      });
}

std::shared_ptr<ResInShareFolderViewController> ResInShareFolderViewController::self() {
  return std::static_pointer_cast<ResInShareFolderViewController>(sharedController());
}

void ResInShareFolderViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto me = self();
  std::weak_ptr<ResInShareFolderViewController> weak = me;
  // Comes before the lines below, which use messageView_ and tipLabel_. The back action holds the
  // screen weakly.
  layOutFolder(
      *this, UIColor::colorWithRed(0.933, 0.933, 0.957), folderInfo_ ? folderInfo_->cfName : std::string(),
      [weak] {
        if (auto screen = weak.lock()) screen->triggerGoBack();
      },
      me, me);

  dispatchHost_ = std::make_shared<ScreenDispatchHost>(me, messageView_);
  // No table of function links: only special topics and journals open, as their page.
  dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, [](FunctionDispatcher&, FunctionLinkTable&) {});
  // A request without a folder: the empty prompt, nothing asked.
  if (!folderInfo_) tipLabel_->setHidden(false);
  // Also reached without a folder, where its first check returns.
  getListDataFromServer();
}

void ResInShareFolderViewController::triggerGoBack() {
  // Set before leaving, so an answer that arrives while the screen is on its way out no longer
  // touches the table or the message.
  hasGoback_ = true;
  SubscribedRows::leave(*this);
}

void ResInShareFolderViewController::getListDataFromServer() {
  // One request at a time: loading_ stays true until the answer is handled, and calls made
  // meanwhile return without effect.
  if (!folderInfo_ || loading_) return;
  loading_ = true;
  dispatchHost_->showMessage(FolderRows::kLoadingText);
  const Json query{{"cfid", folderInfo_->cfid}};
  std::weak_ptr<ResInShareFolderViewController> weak = self();
  // The work captures just the query, by value, and so reads nothing of the screen on the other
  // queue. The weak pointer lets the screen go while the request is still running.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [query] { return SubscribedResRequests::getResList(kPath, query); },
      [weak](SubscribedResRequests::ResListAnswer answer) {
        auto screen = weak.lock();
        if (!screen || screen->hasGoback_) return;
        screen->loading_ = false;
        if (answer.ok) {
          // Appended, not replaced: a further call puts its items behind the rows already shown.
          screen->arrListdata_.insert(screen->arrListdata_.end(), answer.items.begin(), answer.items.end());
          screen->dispatchHost_->dismissMessageView();
          screen->table_->reloadData();
        } else {
          screen->dispatchHost_->displayMessageAtBottom(FolderLinks::failureText(answer));
        }
        // Decided by the list and not by the outcome: a failed first request shows the prompt as
        // well, while a failure with rows present leaves it hidden.
        screen->tipLabel_->setHidden(!screen->arrListdata_.empty());
      });
}

void ResInShareFolderViewController::didSelectedResInfo(const std::shared_ptr<QMResInfo>& res) {
  if (!res) return;
  const auto control = QMResParser::getControlInfoWithResInfo(*res);
  // A resource without a control record gives an empty message, which opens it directly.
  triggerFunctionWithDataInfor(res, control ? FunctionAccessGate::appMessage(*control) : std::string());
}

// Runs twice for an item with a notice: the first call shows the text and schedules the second,
// which passes an empty message and so reaches the opening part. The resource is captured strongly
// to outlast the fade, the screen weakly, so leaving in between opens nothing.
void ResInShareFolderViewController::triggerFunctionWithDataInfor(const std::shared_ptr<QMResInfo>& res,
                                                                  const std::string& message) {
  if (!res || !dispatcher_) return;
  if (!message.empty()) {
    dispatchHost_->showMessage(message);
    std::weak_ptr<ResInShareFolderViewController> weak = self();
    dispatchHost_->fadeOutMessage(FunctionDispatcher::kMessageFadeSeconds, [weak, res] {
      if (auto screen = weak.lock()) screen->triggerFunctionWithDataInfor(res, "");
    });
    return;
  }
  const ResModel model = QMResParser::getItemInfoInResInfo(ResModel(res));
  if (auto app = resModelAs<RssAppInfo>(model)) {
    // Asked for app contents alone; a sub-folder is pushed without it, and its own request reports
    // a failure.
    if (!dispatchHost_->checkNetWork()) return;
    // The resource's own category stands for an app content that names none.
    const std::string& cate = app->cateIdStr.empty() ? res->cateIdStr : app->cateIdStr;
    // The app content's category wins when it has one: an empty one on a journal resource opens
    // the page, but any other category named there stops it, even if the resource itself says
    // journal.
    if (cate != QMResInfo::kCateSpecialTopic && cate != QMResInfo::kCateJournal) return;
    FunctionDispatcher::logThemeEvent(*app);
    dispatcher_->showWebAppBrowser(*app, true);
  } else if (auto folder = resModelAs<FolderInfor>(model)) {
    auto nested = create();
    nested->setFolderInfo(folder);
    dispatcher_->push(nested);
  }
}

int64_t ResInShareFolderViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(arrListdata_.size());
}

std::shared_ptr<UITableViewCell> ResInShareFolderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& path) {
  // A row outside the list gets a blank cell instead of an out-of-range read.
  if (path.row < 0 || path.row >= static_cast<int64_t>(arrListdata_.size())) return std::make_shared<UITableViewCell>();
  const auto& res = arrListdata_[static_cast<size_t>(path.row)];
  auto cell = SubscribedRows::subscriptionRow(table, kShareCellIdentifier, SubscribedRowKind::OtherUser,
                                         std::static_pointer_cast<SubscribedResViewCellDelegate>(self()));
  // Written into the resource itself before binding, so the cell is filled with this state
  // whatever the answer carried.
  res->resState = 1;
  cell->bindDataToCellWithInfo(SubscribedItem(res));
  return cell;
}

void ResInShareFolderViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  tapRow(table, path, arrListdata_);
}

bool ResInShareFolderViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  // Anything but a definite true, an empty optional included, swallows the tap. The event counts
  // as handled either way, also when the item holds something other than a resource.
  if (canShowEditStatus() != std::optional<bool>(true)) return true;
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item)) didSelectedResInfo(*res);
  return true;
}

// The topic page: building, the loading chain up to the first reply page, the
// reply pages with the praise bar, paging, order and load-all, and the patches
// other screens' notices make.
#include "app/group/topic/TopicReplyListViewController.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/records/UserAuthority.h"
#include "app/group/topic/TopicReplyPaging.h"
#include "app/group/topic/TopicReplyRowSizes.h"
#include "app/petal/PetalButtonHelper.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// Heights in points shared by the layout code. The search row gets one more pixel for its
// separator, and the table's height leaves out the bottom bar's 44, where the reply bar goes.
constexpr CGFloat kTopicPageSearchRow = 43;
constexpr CGFloat kTopicPageBottomBar = 44;
constexpr double kTopicPageReplyDelay = 0.3;

// Sizes for the praise bar, the footer and the cell insets, chosen per device class. current()
// asks Device at the time of the call, so methods that build and methods that refresh the bar get
// the same numbers without storing them.
struct TopicPageMetrics {
  bool large;
  double pick(double big, double small) const { return large ? big : small; }
  double margin() const { return pick(15, 10); }
  double fontSize() const { return pick(16, 14); }
  double barLine() const { return pick(40, 35); }
  // Room kept at the right end of the praise bar for the order button: 40 + 34 = 74 points on
  // large phones, 35 + 30 = 65 on small ones.
  double orderWidth() const { return pick(40 + 34, 35 + 30); }
  static TopicPageMetrics current() { return {Device::isIphone6OrLater()}; }
};

// A key that is not found and a value that yields no text both come out as an empty string, so the
// page can test a missing argument with empty().
std::string topicPageText(const Json& arguments, const char* key) {
  const Json* value = DictionaryValues::member(arguments, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}
// The fallback counts just when the key is not found; a value that is found goes through
// JsonValues::flag, whatever its type.
bool topicPageFlag(const Json& arguments, const char* key, bool fallback) {
  const Json* value = DictionaryValues::member(arguments, key);
  return value ? JsonValues::flag(*value) : fallback;
}

// One device pixel expressed in points, for hairlines: at scale 2 this is 0.5, at scale 3 about
// 0.33.
CGFloat topicPagePixel() { return 1 / UIScreen::mainScreen().scale(); }

std::shared_ptr<UIView> topicPageLine(CGRect frame) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  return line;
}

}  // namespace

// Registers how to make this page from JSON arguments under kScreen. It has to run before a screen
// with that name is asked for.
void TopicReplyListViewController::install() {
  ScreenMakers::registerMaker(kScreen, [](const Json& arguments) {
    return std::static_pointer_cast<UIViewController>(fromJson(arguments));
  });
}

std::shared_ptr<TopicReplyListViewController> TopicReplyListViewController::fromJson(const Json& arguments) {
  auto page = std::make_shared<TopicReplyListViewController>();
  // Arguments that are not an object are replaced by an empty one, so the fields below take their
  // defaults: empty texts, isFromTopicList and loadAllOnPraiseBarBottom true, the other flags
  // false, sortOrderType 0 and fromType 1.
  const Json args = arguments.is_object() ? arguments : Json::object();
  page->topicId = topicPageText(args, "topicId");
  page->groupID = topicPageText(args, "groupID");
  page->groupBBSID = topicPageText(args, "groupBBSID");
  page->groupName = topicPageText(args, "groupName");
  page->orderReplyId = topicPageText(args, "orderReplyId");
  page->orderReplyFloor = topicPageText(args, "orderReplyFloor");
  page->showUserName = topicPageText(args, "showUserName");
  page->showUserID = topicPageText(args, "showUserID");
  page->toolbarTitle = topicPageText(args, "toolbarTitle");
  page->needGetUserAuthority = topicPageFlag(args, "needGetUserAuthority", false);
  page->isReply = topicPageFlag(args, "isReply", false);
  page->isTopTopic = topicPageFlag(args, "isTopTopic", false);
  page->canOperateTopicTopState = topicPageFlag(args, "canOperateTopicTopState", false);
  page->isFromTopicList = topicPageFlag(args, "isFromTopicList", true);
  page->showOrderReply = topicPageFlag(args, "showOrderReply", false);
  page->isFromNewNoteAndTopic = topicPageFlag(args, "isFromNewNoteAndTopic", false);
  page->loadAllOnPraiseBarBottom = topicPageFlag(args, "loadAllOnPraiseBarBottom", true);
  page->sortOrderType = static_cast<int32_t>(JsonValues::integer(args.value("sortOrderType", Json(0))));
  page->fromType = static_cast<int32_t>(JsonValues::integer(args.value("fromType", Json(1))));
  return page;
}

// Set in the constructor because UIKit reads this property when the controller is pushed, which is
// before viewDidLoad has built anything.
TopicReplyListViewController::TopicReplyListViewController() { setHidesBottomBarWhenPushed(true); }

// Covers a page that goes away without toGoBack, for example when its navigation stack is
// replaced. Removing an observer that is already gone does no harm.
TopicReplyListViewController::~TopicReplyListViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

// Callbacks of buttons, cells and requests hold the page through this weak pointer and lock it
// when they run. A strong one in a button would form a cycle, since the page owns the button. It
// relies on sharedController(), so the page must be owned by a shared_ptr, as fromJson sets up.
std::weak_ptr<TopicReplyListViewController> TopicReplyListViewController::weakPage() {
  return std::static_pointer_cast<TopicReplyListViewController>(sharedController());
}

// --- Building ---

void TopicReplyListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  // The table comes first because the search row takes its width from it and the floating buttons
  // their place from its frame. The layers must exist before loading starts, as the first request
  // already shows the spinner. Views added later lie above earlier ones, which is why the hint and
  // spinner methods bring their own view to the front.
  buildTable();
  buildSearchRow();
  buildTitleBar();
  buildReplyBar();
  buildLayers();
  observe();
  buildFloatingButtons();
  hintBox_ = ScreenParts::addHintBox(*view());
  // With a group record already at hand the group request is skipped. Otherwise that request runs
  // first and its answer carries on with getTopicAndOtherInfo, so both branches join there.
  if (groupInfo) getTopicAndOtherInfo();
  else getGroupInfoWithGroupID(groupID, groupBBSID);
}

void TopicReplyListViewController::buildTable() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  // The table fills the space between the title bar and the reply bar: the view's height less
  // barHeight() and less 44.
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top - kTopicPageBottomBar));
  table_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  // Replies are fetched further by pulling up at the end; there is no pull-down refresh on this
  // page.
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  table_->cancelPullDownRefresh();
  // The factories copy the width rather than refer to the page, so cells are created for the width
  // the view has at this moment.
  const double width = area.size.width;
  table_->tableView().registerCellFactory(kTopicCell, [width](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(TopicDetailTableViewCell::create(width, identifier));
  });
  table_->tableView().registerCellFactory(kReplyCell, [width](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(TopicReplyTableViewCell::create(width, identifier));
  });
  auto self = std::static_pointer_cast<TopicReplyListViewController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);
}

void TopicReplyListViewController::buildSearchRow() {
  const CGFloat width = table_->bounds().size.width;
  const CGFloat pixel = topicPagePixel();
  // The row is one pixel higher than 43 so that the separator drawn at y = 43 still lies inside
  // it.
  searchRow_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kTopicPageSearchRow + pixel));
  searchRow_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  searchBar_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), kSearchPlaceholder);
  // The bar is there to be looked at: it is disabled, and the clear button added after it covers
  // the whole row and takes the tap.
  searchBar_->setEnabled(false);
  searchRow_->addSubview(searchBar_);
  // The in-topic search opens over this button.
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(searchRow_->bounds());
  button->setBackgroundColor(UIColor::clearColor());
  button->addTarget([weak = weakPage()](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->showSectionSearchView();
  }, UIControlEventTouchUpInside);
  searchRow_->addSubview(button);
  searchRow_->addSubview(topicPageLine(CGRectMake(0, kTopicPageSearchRow, width, pixel)));
  // As the table's header view the search row scrolls away with the list instead of staying under
  // the title bar.
  table_->tableView().setTableHeaderView(searchRow_);
}

// Later tests win over earlier ones. With a group named "Cooks" and a toolbarTitle of "Replies"
// the title is "Replies"; with isFromNewNoteAndTopic set as well it is empty, which leaves the
// middle of the bar free for the icon and name of addGroupNameTitle.
std::string TopicReplyListViewController::computedTitle() const {
  std::string title = kDefaultTitle;
  if (groupInfo && !groupInfo->groupName.empty()) title = groupInfo->groupName;
  if (!showUserName.empty()) title = stringWithFormat(kUserTitleFormat, showUserName);
  if (!toolbarTitle.empty()) title = toolbarTitle;
  if (isFromNewNoteAndTopic) title.clear();
  return title;
}

void TopicReplyListViewController::buildTitleBar() {
  UIView& root = *view();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, ScreenParts::barHeight()));
  // Mirrors sortOrderType, where 1 is the selected state of the order button. Pull-up paging reads
  // this field, so the two have to change together.
  isOrderbySelected_ = sortOrderType == 1;
  bar_->setTitle(computedTitle());
  if (isFromNewNoteAndTopic) addGroupNameTitle();
  // Must follow setTitle, because the styling searches the title the bar already holds.
  if (!showUserName.empty()) styleUserNameInTitle();
  bar_->addSubview(GroupScreenChrome::backButton([weak = weakPage()] {
    if (auto page = weak.lock()) page->toGoBack();
  }));
  auto forward = UIButton::buttonWithType(UIButtonTypeCustom);
  forward->setFrame(CGRectMake(root.bounds().size.width - 45 - 6, ScreenParts::barHeight() - 35, 45, 25));
  forward->setImage(UIImage::imageNamed("group_transmit.png"), UIControlStateNormal);
  forward->addTarget([weak = weakPage()](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->transmitAction();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(forward);
  root.addSubview(bar_);
}

namespace {

// The title bar's name buttons: as wide as the name in the title's font, at most
// the title's width, 25 high in the bar's lower 44 points.
UIFontPtr topicTitleNameFont() { return getDefaultFontWithSize(ToolbarWithTitle::largeTitleFontSize()); }

// A long name is cut to the title's width, so its button cannot spread beyond the title's space.
CGFloat topicTitleNameWidth(const std::string& name) {
  return std::min(sizeWithFont(name, topicTitleNameFont()).width, ToolbarWithTitle::titleWidth());
}

CGFloat topicTitleNameTop() { return ScreenParts::barHeight() - ToolbarWithTitle::kTitleHeight + 9; }

UIColor topicTitleNameColor() { return UIColor::colorWithRGB255(0, 153, 255); }

}  // namespace

// In place of a title: the share icon and the group's name in blue beside it,
// centred together; the name opens the group.
void TopicReplyListViewController::addGroupNameTitle() {
  const CGFloat width = bar_->bounds().size.width;
  const CGFloat lower = ScreenParts::barHeight() - ToolbarWithTitle::kTitleHeight;
  auto icon = std::make_shared<UIImageView>(UIImage::imageNamed(kNoteShareIcon));
  // If the image cannot be loaded its size counts as zero, and the name is then centred alone.
  const CGSize iconSize = icon->image() ? icon->image()->size() : CGSizeZero;
  const CGFloat nameWidth = topicTitleNameWidth(groupName);
  // Icon and name are centred as one block. In a bar 320 wide, a 20 wide icon and a 100 wide name
  // start at (320 - 20 - 100) / 2 = 100, and the name button follows directly at 120.
  const CGFloat left = (width - iconSize.width - nameWidth) / 2;
  icon->setFrame(CGRectMake(left, lower + (ToolbarWithTitle::kTitleHeight - iconSize.height) / 2, iconSize.width,
                            iconSize.height));
  bar_->addSubview(icon);
  groupNameButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  groupNameButton_->setFrame(CGRectMake(left + iconSize.width, topicTitleNameTop(), nameWidth, 25));
  groupNameButton_->setTitle(groupName, UIControlStateNormal);
  groupNameButton_->setTitleColor(topicTitleNameColor(), UIControlStateNormal);
  groupNameButton_->titleLabel()->setFont(topicTitleNameFont());
  groupNameButton_->addTarget([weak = weakPage()](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->toggleTopicListView();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(groupNameButton_);
}

// The author's name in the title showing, in blue, under a button that opens the
// author's page. A title without the name stays as it is.
void TopicReplyListViewController::styleUserNameInTitle() {
  const std::string& title = bar_->title();
  // The first occurrence of the name is the one styled. When a toolbarTitle without the name has
  // replaced the title, or the title is empty, nothing is coloured and no button is placed.
  const size_t at = title.find(showUserName);
  if (at == std::string::npos) return;
  NSMutableAttributedString styled{NSAttributedString(title)};
  // find gives a byte offset into UTF-8, while attributed ranges count UTF-16 units. In "é Ann"
  // the name starts at byte 3 but at UTF-16 index 2, so using the byte offset would colour the
  // wrong characters.
  styled.addAttribute(NSForegroundColorAttributeName, topicTitleNameColor(),
                      NSMakeRange(Strings::byteOffsetToUtf16Index(title, at), Strings::utf16Length(showUserName)));
  bar_->setTitleAttributedText(styled);
  bar_->setTitleBlock([weak = weakPage()] {
    if (auto page = weak.lock()) page->toggleUserInfoVc();
  });
  const CGFloat titleWidth = ToolbarWithTitle::titleWidth();
  const CGFloat shown = sizeWithFont(title, topicTitleNameFont()).width;
  // Left edge of the text as shown: the title area is centred in the bar and the text is centred
  // in that area. With a bar of 320, a title width of 200 and text of 120 this is 60 + 40 = 100.
  // For text wider than the area, max keeps the second part at 0, so the button starts at the
  // area's edge.
  const CGFloat x = (bar_->bounds().size.width - titleWidth) / 2 + std::max<CGFloat>(0, titleWidth - shown) / 2;
  if (UIButton* button = bar_->nameButton())
    button->setFrame(CGRectMake(x, topicTitleNameTop(), topicTitleNameWidth(showUserName), 25));
}

void TopicReplyListViewController::buildReplyBar() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  replyBar_ = NewTopicReplyBar::create(
      CGRectMake(0, area.size.height - kTopicPageBottomBar, area.size.width, kTopicPageBottomBar));
  replyBar_->setDelegate(std::static_pointer_cast<NewTopicReplyBarDelegate>(
      std::static_pointer_cast<TopicReplyListViewController>(sharedController())));
  // Disabled until the first reply page has been answered; replyPageReplied enables it, after a
  // failure too. The delayed composer in topicReplied tests this state.
  replyBar_->setEnabled(false);
  root.addSubview(replyBar_);
}

void TopicReplyListViewController::buildLayers() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  // Both layers start below the title bar, so the back button stays within reach while a request
  // is running.
  const CGRect below = CGRectMake(0, top, area.size.width, area.size.height - top);
  hintLayer_ = MessageView::create(below);
  root.addSubview(hintLayer_);
  spinnerLayer_ = std::make_shared<UIView>(below);
  // The layer is clear, yet while it is not hidden it lies over the list and the reply bar and
  // takes their touches, which holds the user off during loading.
  spinnerLayer_->setBackgroundColor(UIColor::clearColor());
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((below.size.width - 20) / 2, (below.size.height - 20) / 2, 20, 20));
  spinnerLayer_->addSubview(spinner_);
  spinnerLayer_->setHidden(true);
  root.addSubview(spinnerLayer_);
}

void TopicReplyListViewController::buildFloatingButtons() {
  UIView& root = *view();
  const CGRect list = table_->frame();
  // Both floating buttons use this one place, 15 from the right edge and 20 above the table's end;
  // in a table 320 wide x is 320 - 15 - 44 = 261. updateFloatingButtons decides which of them is
  // shown.
  const CGRect place = CGRectMake(list.size.width - 15 - 44, list.origin.y + list.size.height - 20 - 44, 44, 44);
  const auto weak = weakPage();
  floatingLoadAll_ = UIButton::buttonWithType(UIButtonTypeCustom);
  floatingLoadAll_->setFrame(place);
  floatingLoadAll_->setImage(UIImage::imageNamed("reply_load_all_reply.png"), UIControlStateNormal);
  floatingLoadAll_->setHidden(true);
  floatingLoadAll_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->toggleNormalTopicView();
  }, UIControlEventTouchUpInside);
  root.addSubview(floatingLoadAll_);
  scrollTopButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  scrollTopButton_->setFrame(place);
  scrollTopButton_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  scrollTopButton_->setHidden(true);
  scrollTopButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->table_->tableView().setContentOffset(CGPointZero, true);
  }, UIControlEventTouchUpInside);
  root.addSubview(scrollTopButton_);
}

void TopicReplyListViewController::observe() {
  auto self = std::static_pointer_cast<TopicReplyListViewController>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &TopicReplyListViewController::refreshTopicInfo, kUpdateTopicFinished);
  center.addObserver(self, &TopicReplyListViewController::refreshReplyInfo, kUpdateReplyFinished);
}

void TopicReplyListViewController::toGoBack() {
  // Observing ends before the page leaves, so an edit notice posted during the animation no longer
  // patches a page on its way out.
  NSNotificationCenter::defaultCenter().removeObserver(this);
  UINavigationController* nav = navigationController();
  // A page that is the root of its stack cannot be popped; it is dismissed instead if it was
  // presented.
  if (nav && nav->viewControllers().size() > 1) nav->popViewControllerAnimated(true);
  else if (presentingViewController()) dismissViewControllerAnimated(true, nullptr);
}

// --- Hints ---

void TopicReplyListViewController::showSpinner() {
  // The floating buttons and the hint box were added after this layer, so without this step they
  // would stay above it.
  view()->bringSubviewToFront(spinnerLayer_.get());
  spinnerLayer_->setHidden(false);
  spinner_->startAnimating();
}

void TopicReplyListViewController::hideSpinner() {
  spinner_->stopAnimating();
  spinnerLayer_->setHidden(true);
}

// Lets the steps of the loading chain take over a running spinner instead of starting it a second
// time.
bool TopicReplyListViewController::spinning() const { return spinner_->isAnimating(); }

void TopicReplyListViewController::showHint(const std::string& text) {
  // Empty text shows nothing, so callers can pass on a server's error text without testing it
  // first.
  if (text.empty()) return;
  view()->bringSubviewToFront(hintBox_.get());
  hintBox_->setAlpha(1);
  hintBox_->showWithMessage(text, kHintSeconds);
}

// --- The loading chain ---

void TopicReplyListViewController::getGroupInfoWithGroupID(const std::string& groupId, const std::string& bbsid) {
  // isLoadAuthority_ is one gate for three requests: group, reply floor and user authority. While
  // one of them is under way a call to any of the three returns at once, so two of them cannot
  // overlap.
  if (isLoadAuthority_) return;
  isLoadAuthority_ = true;
  showSpinner();
  // The values the request needs are copied here on the main thread. The work lambda captures the
  // copies and not the page, so no page field is read from the background queue.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, groupId, bbsid] { return GroupAPI::getGroupInfoWithUid(uid, bbsid, groupId, 100, 0, ""); },
      [weak = weakPage()](GroupAPI::Result result) {
        auto page = weak.lock();
        if (!page) return;
        // The gate must open before the next step is called. getTopicAndOtherInfo may go on to the
        // floor or authority request, and either would return at its first line while the flag is
        // still set, ending the chain.
        page->isLoadAuthority_ = false;
        page->hideSpinner();
        // A failed group request is not reported: the topic loads without it.
        if (result && result->result() && result->groupInfo) page->groupInfo = result->groupInfo;
        page->getTopicAndOtherInfo();
      });
}

void TopicReplyListViewController::getTopicAndOtherInfo() {
  // kLookupFloor marks a reply whose floor is not known yet. The reply page depends on the floor,
  // so it is asked for first, and that answer continues the chain by itself; hence the return.
  if (!orderReplyId.empty() && orderReplyFloor == kLookupFloor) {
    getReplyFloorFromServer();
    return;
  }
  // Without a particular reply to show, the list begins at its first page and nothing before it is
  // left out, so loadAllLineShown stays false.
  if (orderReplyId.empty()) isFirstPage_ = true;
  if (needGetUserAuthority) getUserAuthority();
  else getTopicDetailInfor();
}

void TopicReplyListViewController::getReplyFloorFromServer() {
  if (isLoadAuthority_) return;
  isLoadAuthority_ = true;
  if (!spinning()) showSpinner();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Copied because the job runs on another queue, where the page's own field may be changing
  // meanwhile.
  const std::string replyId = orderReplyId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, replyId] { return GroupAPI::getTopicLastReplyFloorWithUID(uid, replyId); },
      [weak = weakPage()](GroupAPI::Reply reply) {
        auto page = weak.lock();
        if (!page) return;
        if (page->spinning()) page->hideSpinner();
        page->isLoadAuthority_ = false;
        const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
        const bool ok = result && JsonValues::flag(*result);
        std::string message = reply ? DictionaryValues::text(*reply, "msg") : "";
        // The server's text is looked for under two keys, msg first and then errorMsg; if both are
        // empty, kFailedText is shown below.
        if (message.empty() && reply) message = DictionaryValues::text(*reply, "errorMsg");
        if (ok) {
          const Json* data = DictionaryValues::member(*reply, "data");
          const Json* record = data ? DictionaryValues::member(*data, "record") : nullptr;
          // Replaces the kLookupFloor marker with the floor the server gave, as text. An answer
          // without a record leaves it empty. This has to happen before the page number is worked
          // out from it on the next line.
          page->orderReplyFloor = record ? JsonValues::text(*record).value_or("") : "";
          page->isFirstPage_ = TopicReplyPaging::getOrderReplyPageNum(page->orderReplyFloor) == 1;
          // On this path a missing group record leads to the authority request as well, even if
          // the caller did not ask for one.
          if (page->needGetUserAuthority || !page->groupInfo) page->getUserAuthority();
          else page->getTopicDetailInfor();
        } else {
          page->isFirstPage_ = TopicReplyPaging::getOrderReplyPageNum(page->orderReplyFloor) < 1;
          // The chain ends here. No topic is requested, and as long as topicInfor_ is unset the
          // table reports no rows.
          page->showHint(message.empty() ? std::string(kFailedText) : message);
        }
      });
}

void TopicReplyListViewController::getUserAuthority() {
  if (isLoadAuthority_) return;
  isLoadAuthority_ = true;
  if (!spinning()) showSpinner();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = topicId;
  // The content width in pixels: the view's width less both side margins, 2 x 15 or 2 x 10,
  // rounded down and then multiplied by the scale. A large phone 375 points wide at scale 2 gives
  // 345 x 2 = 690.
  const int64_t width = static_cast<int64_t>(
      UIScreen::mainScreen().scale() * std::floor(view()->bounds().size.width - (Device::isIphone6OrLater() ? 30 : 20)));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, id, width] { return GroupAPI::getTopicDetailInfo(uid, id, width); },
      [weak = weakPage()](GroupAPI::Result result) {
        auto page = weak.lock();
        if (!page) return;
        if (page->spinning()) page->hideSpinner();
        page->isLoadAuthority_ = false;
        // This step sends the same request as getTopicDetailInfor but takes just the authority
        // from the answer. Without an authority the chain stops with a message; with one it goes
        // on to load the topic itself.
        if (result && result->userAuth) {
          page->userAuth = result->userAuth;
          page->isFirstPage_ = TopicReplyPaging::getOrderReplyPageNum(page->orderReplyFloor) == 1;
          page->getTopicDetailInfor();
          return;
        }
        std::string message = result ? result->msg() : "";
        if (message.empty() && result) message = DictionaryValues::text(result->values, "errorMsg");
        page->view()->bringSubviewToFront(page->hintLayer_.get());
        page->hintLayer_->showMessageAtBottom(message.empty() ? std::string(kFailedText) : message);
      });
}

// Last step before the replies. The loading text stays up when the topic arrives, because the
// first reply page shows it again and replyPageReplied then takes it down; a failed topic takes it
// down in topicReplied.
void TopicReplyListViewController::getTopicDetailInfor() {
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->showMessageAtBottom(kLoadingText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = topicId;
  const int64_t width = static_cast<int64_t>(
      UIScreen::mainScreen().scale() * std::floor(view()->bounds().size.width - (Device::isIphone6OrLater() ? 30 : 20)));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, id, width] { return GroupAPI::getTopicDetailInfo(uid, id, width); },
      [weak = weakPage()](GroupAPI::Result result) {
        if (auto page = weak.lock()) page->topicReplied(result);
      });
}

void TopicReplyListViewController::topicReplied(const std::optional<GroupAPIResult>& result) {
  if (!result || !result->topicInfo) {
    hintLayer_->dismissMessageViewWithoutAnimation();
    // No answer at all gives no hint; an answer without a topic shows the server's errorMsg, if
    // there is one.
    if (result) showHint(DictionaryValues::text(result->values, "errorMsg"));
    return;
  }
  // The topic has to be stored first: refreshOrderSectionHeader and the reply request both return
  // at once without it.
  topicInfor_ = result->topicInfo;
  NSNotificationCenter::defaultCenter().postNotificationName(kRefreshReadCount, topicInfor_.get());
  if (topicInfor_->praiseCount > 0) needShowOrderBy_ = true;
  // The bar has to be built before refreshOrderSectionHeader can fill it. On a second answer the
  // existing bar is kept and just refreshed.
  buildPraiseBar();
  refreshOrderSectionHeader();
  replyBar_->setTopicPraiseState(topicInfor_->isPraise, topicInfor_->praiseCount);
  // Decides whether the list jumps after the first page. Order 0 without a reply to show gives
  // restart false, so the page stays at the topic. Order 1 gives restart true and firstShowing
  // false, so replyPageReplied scrolls to the first reply. A reply to show restarts in both
  // orders.
  bool restart = sortOrderType == 1;
  if (showOrderReply) {
    restart = true;
    // When opened at a reply, the top state comes from the loaded topic and replaces the one
    // passed in the arguments.
    isTopTopic = topicInfor_->top;
  }
  getTopicReplyListDataWithSortOrder(sortOrderType, false, restart, sortOrderType == 0);
  // Opened to reply: the composer comes once the bar is usable.
  if (isReply) {
    RunLoop::main().performAfter(kTopicPageReplyDelay, [weak = weakPage()] {
      if (auto page = weak.lock(); page && page->replyBar_->enabled()) page->publicationBtnAction();
    });
  }
}

// --- Reply pages ---

void TopicReplyListViewController::getTopicReplyListDataWithSortOrder(int32_t order, bool spinner, bool restart,
                                                                      bool firstShowing) {
  if (!topicInfor_) return;
  // The spinner is for changes the user asks for, order and load-all. The first page and pull-up
  // paging use the loading text instead.
  if (spinner) {
    showSpinner();
  } else {
    view()->bringSubviewToFront(hintLayer_.get());
    hintLayer_->showMessageAtBottom(kLoadingText);
  }
  // Off while a page is under way; replyPageReplied turns it on again once more than one reply is
  // held.
  orderbyEnabled_ = false;
  // Stops DidPullUpTriggerRefreshInTableView from asking for another page until this one is
  // answered.
  isLoadingReplyData_ = true;
  // The page is worked out from the number of replies held, the current page, the count in
  // deleteTopReplyNum_, and the floor of the reply to show. currPageNum_ already holds the new
  // page before the answer comes, which is why a failure has to roll it back.
  currPageNum_ = TopicReplyPaging::pageNumber({replyDataArray_.size(), currPageNum_, deleteTopReplyNum_, restart,
                                               showOrderReply, orderReplyFloor});
  // Numbers the requests. If a pull-up goes out as 4 and a tap on the order button as 5, the
  // answer to 4 no longer matches and is dropped, so pages of two orders are not mixed.
  const uint64_t generation = ++replyGeneration_;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = topicInfor_->ID;
  const int64_t page = currPageNum_;
  const double scale = UIScreen::mainScreen().scale();
  const double width = view()->bounds().size.width;
  // Image widths in pixels for the two variants of getTopicReplyImageWidthWithCellWidth. Rounding
  // down happens in points, before the scale is applied.
  const int64_t w1 = static_cast<int64_t>(
      scale * std::floor(TopicReplyRowSizes::getTopicReplyImageWidthWithCellWidth(width, true)));
  const int64_t w0 = static_cast<int64_t>(
      scale * std::floor(TopicReplyRowSizes::getTopicReplyImageWidthWithCellWidth(width, false)));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, id, page, order, w1, w0] { return GroupAPI::getReplyListInfo(uid, id, page, order == 1, w1, w0); },
      [weak = weakPage(), generation, page, order, restart, firstShowing](GroupAPI::Result result) {
        auto self = weak.lock();
        if (!self) return;
        ++self->replyPagesAnswered_;
        // Only the last page asked for is merged; an earlier one is dropped.
        if (generation != self->replyGeneration_) return;
        self->replyPageReplied(result, page, order, restart, firstShowing);
      });
}

// Applies an answered page in a fixed order: merge the data, refresh the header and topic height
// that depend on it, reload the table, scroll, and at last remove the loading signs. A missing
// result skips the merge but still reaches the clean-up, so the page does not stay blocked after a
// failure.
void TopicReplyListViewController::replyPageReplied(const std::optional<GroupAPIResult>& result, int64_t page,
                                                    int32_t order, bool restart, bool firstShowing) {
  if (result) {
    totalPage_ = result->number("totalPage");
    totalResult_ = result->number("totalResult");
    // Page 1 starts the list afresh. Other pages are merged into what is held, through
    // deleteSameDataWithArray, since replies added or deleted meanwhile can shift the page
    // borders.
    if (page == 1) replyDataArray_.clear();
    if (!result->replyList.empty()) TopicReplyPaging::deleteSameDataWithArray(replyDataArray_, result->replyList);
  }
  replyBar_->setEnabled(true);
  isLoadingReplyData_ = false;

  // Built once, on the first answer, and set as the table's footer again on later ones.
  if (!footer_) {
    const TopicPageMetrics m = TopicPageMetrics::current();
    const double width = table_->bounds().size.width;
    footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
    footer_->setBackgroundColor(UIColor::clearColor());
    footerLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, width, 40));
    footerLabel_->setTextAlignment(NSTextAlignmentCenter);
    footerLabel_->setFont(getDefaultFontWithSize(m.fontSize()));
    footerLabel_->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
    footer_->addSubview(footerLabel_);
  }
  table_->tableView().setTableFooterView(footer_);
  if (replyDataArray_.empty()) footerLabel_->setText("");
  // An order makes a difference from two replies on, so with none or one the button stays off.
  if (replyDataArray_.size() > 1) {
    orderbyEnabled_ = true;
    needShowOrderBy_ = true;
  }
  // Comes after orderbyEnabled_ is settled, because both this refresh and the topic cell's height
  // read it, and before reloadData, because the table then asks for these heights.
  refreshOrderSectionHeader();
  calculateTopicCellHeight();

  if (result) {
    isAddAllClicked_ = false;
    // Enabled first because an earlier last page may have cancelled it. After a change of order
    // with page 1 of 3 loaded, pulling up has to work again.
    table_->enablePullUpRefresh();
    if (page < totalPage_) {
      table_->reloadData();
      table_->loadDataSucceed();
    } else {
      if (!replyDataArray_.empty()) footerLabel_->setText(kNoMoreText);
      table_->reloadData();
      table_->hasLoadAll();
      table_->cancelPullUpRefresh();
    }
    // Scrolling needs the rows to exist, so it follows reloadData. Pages added by pulling up have
    // restart false and leave the reader's position alone.
    if (restart && !replyDataArray_.empty()) {
      const size_t n = replyDataArray_.size();
      if (order == 1) {
        if (showOrderReply) {
          tableViewScrollToRowAtIndex(TopicReplyPaging::getOrderReplyFloorDesc(orderReplyFloor, n), true, false);
        } else {
          const auto visible = table_->tableView().indexPathsForVisibleRows();
          // Section 0 has a single row, so a visible row 1 can only be the second reply.
          const bool firstVisible = std::any_of(visible.begin(), visible.end(), [](const NSIndexPath& p) { return p.row == 1; });
          // On a first showing the list keeps its place if no rows are visible yet or that reply
          // is already on screen; otherwise it moves to the first reply. In this order the
          // first-showing case comes from toggleNormalTopicView, as topicReplied passes
          // firstShowing for order 0.
          if (!(firstShowing && (visible.empty() || firstVisible))) tableViewScrollToRowAtIndex(0, true, false);
        }
      } else {
        tableViewScrollToRowAtIndex(
            showOrderReply ? TopicReplyPaging::getOrderReplyFloorAsce(orderReplyFloor, n) : 0, true, false);
      }
    }
    // The count is used up once a page has arrived. A failure leaves it standing, because
    // rolledBack and the next page calculation still need it.
    deleteTopReplyNum_ = 0;
    // Asked for again after each good page, so that replies just merged get their friend mark too.
    getMyFriendUids();
  } else {
    table_->loadDataFaild();
    // With nothing held the next attempt begins at page 1. With replies held, currPageNum_ is
    // worked back from what is really there, since it was moved on before the request failed.
    if (replyDataArray_.empty()) {
      currPageNum_ = 1;
      if (firstShowing) {
        table_->reloadData();
        table_->cancelPullUpRefresh();
      }
    } else {
      currPageNum_ = TopicReplyPaging::rolledBack(replyDataArray_.size(), currPageNum_, deleteTopReplyNum_);
    }
  }
  // Both signs are taken down without asking which one this request put up.
  hintLayer_->dismissMessageViewWithoutAnimation();
  hideSpinner();
  updateFloatingButtons();
  lastReplyCacheData();
}

void TopicReplyListViewController::getMyFriendUids() {
  isLoadingFriendIds_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid] { return GroupAPI::getFriendIdsListWithUUID(uid); },
      [weak = weakPage()](Json reply) {
        auto page = weak.lock();
        if (!page) return;
        page->isLoadingFriendIds_ = false;
        const Json* ids = DictionaryValues::member(reply, "msg");
        // An answer without a list leaves the marks as they are and saves the reload.
        if (!ids || !ids->is_array()) return;
        for (const Json& id : *ids) {
          // The ids are compared as text because createrID is text: the number 1024 becomes
          // "1024". Marks are only set here and not cleared, and the replies gone through are
          // those held when the answer arrives.
          const std::string text = std::to_string(JsonValues::integer(id));
          for (const auto& reply : page->replyDataArray_)
            if (reply && reply->createrID == text) reply->isMyFriend = true;
        }
        page->table_->reloadData();
      });
}

// Takes the state the order button had before the tap: true, meaning order 1, switches to 0, and
// false switches to 1. The selected flag and sortOrderType are changed together, then the list is
// restarted with the spinner.
void TopicReplyListViewController::orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) {
  isOrderbySelected_ = !wasSelected;
  sortOrderType = wasSelected ? 0 : 1;
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, false);
}

// Leaves the view around one reply for the normal list. Clearing showOrderReply before the request
// makes the page calculation ignore the floor, and the refreshes after the answer then hide the
// load-all line and the floating button. The current order is kept.
void TopicReplyListViewController::toggleNormalTopicView() {
  isAddAllClicked_ = true;
  showOrderReply = false;
  isFirstPage_ = false;
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, true);
}

void TopicReplyListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (isLoadingReplyData_) return;
  // On the last page the two numbers are equal and nothing is asked. The request has restart
  // false, so the list grows at its end without jumping.
  if (currPageNum_ < totalPage_) getTopicReplyListDataWithSortOrder(isOrderbySelected_ ? 1 : 0, false, false, false);
}

// --- The praise bar ---

bool TopicReplyListViewController::loadAllLineShown() const {
  // The line makes sense just when the list was opened at a reply beyond the first page, so that
  // earlier replies are left out. If loadAllOnPraiseBarBottom is off, updateFloatingButtons offers
  // the same action as a floating button.
  return showOrderReply && loadAllOnPraiseBarBottom && !isFirstPage_;
}

// One bar line, or two when the load-all button lies beneath: 40 or 80 points on large phones, 35
// or 70 on small ones.
double TopicReplyListViewController::headerHeight() const {
  const double line = TopicPageMetrics::current().barLine();
  return loadAllLineShown() ? 2 * line : line;
}

void TopicReplyListViewController::buildPraiseBar() {
  // Built once per page. Texts, widths and states are filled in by refreshOrderSectionHeader, so
  // both labels begin with width 0.
  if (praiseBar_) return;
  const TopicPageMetrics m = TopicPageMetrics::current();
  const double width = view()->bounds().size.width;
  const double line = m.barLine();
  const CGFloat pixel = topicPagePixel();
  const auto weak = weakPage();
  praiseBar_ = std::make_shared<UIView>(CGRectMake(0, 0, width, line));
  praiseBar_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  praiseNamesLabel_ = std::make_shared<UILabel>(CGRectMake(m.margin(), 0, 0, line));
  praiseNamesLabel_->setFont(getDefaultFontWithSize(m.fontSize()));
  praiseNamesLabel_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  praiseBar_->addSubview(praiseNamesLabel_);
  praiseCountLabel_ = std::make_shared<UILabel>(CGRectMake(m.margin(), 0, 0, line));
  praiseCountLabel_->setFont(getDefaultFontWithSize(m.fontSize()));
  praiseCountLabel_->setTextColor(UIColor::colorWithRGB255(0, 102, 204));
  praiseBar_->addSubview(praiseCountLabel_);
  praiseListButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  praiseListButton_->setFrame(CGRectMake(0, 0, width - m.orderWidth(), line));
  praiseListButton_->setHidden(true);
  praiseBar_->addSubview(praiseListButton_);
  orderButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  orderButton_->setFrame(CGRectMake(width - m.orderWidth(), 0, m.orderWidth(), line));
  orderButton_->setImage(UIImage::imageNamed(TopicDetailTableViewCell::kSortAscendingImage), UIControlStateNormal);
  orderButton_->setImage(UIImage::imageNamed(TopicDetailTableViewCell::kSortDescendingImage), UIControlStateSelected);
  orderButton_->setEnabled(false);
  orderButton_->addTarget([weak](UIControl& sender, UIEvent*) {
    auto page = weak.lock();
    if (!page) return;
    // Read before the flip, because the handler expects the state from before the tap.
    const bool was = sender.isSelected();
    sender.setSelected(!was);
    page->orderbyBtnPressedInTopicDetailViewCell(was);
  }, UIControlEventTouchUpInside);
  praiseBar_->addSubview(orderButton_);
  praiseBar_->addSubview(topicPageLine(CGRectMake(m.margin(), line - pixel, width - 2 * m.margin(), pixel)));

  loadAllButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button lies below the first line and thus outside the bar's initial height. UIKit passes
  // no touches to a subview beyond its parent's bounds, so the bar has to grow to headerHeight()
  // for it to work.
  loadAllButton_->setFrame(CGRectMake(0, line, width, line));
  loadAllButton_->setBackgroundColor(UIColor::whiteColor());
  loadAllButton_->setTitle(std::string(kLoadAllTitle), UIControlStateNormal);
  loadAllButton_->setTitleColor(UIColor::colorWithRGB255(0, 102, 204), UIControlStateNormal);
  loadAllButton_->titleLabel()->setFont(getDefaultFontWithSize(m.fontSize()));
  loadAllButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  loadAllButton_->addSubview(topicPageLine(CGRectMake(0, 0, width, pixel)));
  loadAllButton_->addSubview(topicPageLine(CGRectMake(0, line - pixel, width, pixel)));
  loadAllButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->toggleNormalTopicView();
  }, UIControlEventTouchUpInside);
  praiseBar_->addSubview(loadAllButton_);
}

// Brings the bar in line with the topic, the order and the load-all state. It does nothing before
// both the bar and the topic exist, and has to run again after a change to orderbyEnabled_,
// showOrderReply or isFirstPage_.
void TopicReplyListViewController::refreshOrderSectionHeader() {
  if (!praiseBar_ || !topicInfor_) return;
  const TopicPageMetrics m = TopicPageMetrics::current();
  const TopicInfo& topic = *topicInfor_;
  // A count without names is not enough: the praise list button appears when there are both.
  const bool praisers = topic.praiseCount != 0 && !topic.praiseUserArray.empty();
  praiseListButton_->setHidden(!praisers);
  orderButton_->setEnabled(orderbyEnabled_);
  orderButton_->setHidden(!orderbyEnabled_);
  orderButton_->setSelected(sortOrderType == 1);
  if (praisers || orderbyEnabled_) {
    const std::string count = TopicDetailTableViewCell::praiseCountText(topic.praiseCount);
    const std::string names = TopicDetailTableViewCell::getPraiseUserNameStr(topic.praiseUserArray);
    const double countWidth = TextMetrics::width(count, getDefaultFontWithSize(m.fontSize()), 35);
    // The count keeps its full width and the names get the rest. With a view 320 wide, margins of
    // 10 and a count of 60, the limit is 240; names measuring 300 are cut to 240 and the count
    // runs from 250 to 310.
    const double limit = view()->bounds().size.width - 2 * m.margin() - countWidth;
    const double namesWidth = std::min(TextMetrics::width(names, getDefaultFontWithSize(m.fontSize()), 35), limit);
    const double line = m.barLine();
    praiseNamesLabel_->setText(names);
    praiseNamesLabel_->setFrame(CGRectMake(m.margin(), 0, namesWidth, line));
    praiseCountLabel_->setText(count);
    praiseCountLabel_->setFrame(CGRectMake(m.margin() + namesWidth, 0, countWidth, line));
  } else {
    praiseNamesLabel_->setText("");
    praiseCountLabel_->setText("");
  }
  // Settles whether the section header shows: there are named praisers, or the topic's own count
  // gives more than one reply. It does not depend on how many replies are loaded so far.
  needShowOrderBy_ = praisers || topic.relplyCount > 1;
  loadAllButton_->setHidden(!loadAllLineShown());
  const CGRect frame = praiseBar_->frame();
  praiseBar_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, headerHeight()));
}

// heightForRowAtIndexPath hands out this stored height, so it must be worked out again before a
// reload whenever the topic's content or orderbyEnabled_ has changed.
void TopicReplyListViewController::calculateTopicCellHeight() {
  if (!topicInfor_) return;
  topicCellHeight_ = TopicDetailRowSizes::getTopicCellHeightWithTopicInfo(
      *topicInfor_, view()->bounds().size.width, true, orderbyEnabled_, true);
}

void TopicReplyListViewController::updateFloatingButtons() {
  // The floating form of load-all, under the same conditions as the line in the praise bar but
  // with loadAllOnPraiseBarBottom off.
  const bool floating = showOrderReply && !loadAllOnPraiseBarBottom && !isFirstPage_;
  floatingLoadAll_->setHidden(!floating);
  if (floating) return;
  const double offset = table_->tableView().contentOffset().y;
  // Scroll-to-top appears from seven view heights on: in a view 600 high, at an offset of 4200 or
  // more.
  scrollTopButton_->setHidden(offset < 7 * view()->bounds().size.height);
}

// --- The table ---

int64_t TopicReplyListViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Before the topic arrives both sections are empty. After that section 0 is the topic itself and
  // section 1 holds the replies.
  if (!topicInfor_) return 0;
  return section == 0 ? 1 : static_cast<int64_t>(replyDataArray_.size());
}

std::shared_ptr<UITableViewCell> TopicReplyListViewController::cellForRowAtIndexPath(UITableView& tableView,
                                                                                     const NSIndexPath& path) {
  const double width = tableView.bounds().size.width;
  if (path.section == 0) {
    auto cell = std::static_pointer_cast<TopicDetailTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kTopicCell, path));
    cell->setDelegate(std::static_pointer_cast<TopicDetailTableViewCellDelegate>(
        std::static_pointer_cast<TopicReplyListViewController>(sharedController())));
    cell->setTopicIndex(path.row);
    // Cells are reused, so the states are set again on every pass; a value left out here would
    // linger from the row shown before.
    cell->setUserAuth(userAuth);
    cell->setIsTopTopic(isTopTopic);
    cell->setCanOperateTopicTopState(canOperateTopicTopState);
    cell->setSortOrderType(sortOrderType);
    cell->setOrderbyEnabled(orderbyEnabled_);
    cell->setIsFromTopicList(true);
    cell->setTopicInfo(topicInfor_, width);
    return cell;
  }
  // A row beyond the list gets a blank cell instead of an access past its end;
  // heightForRowAtIndexPath answers 0 for the same rows.
  if (path.row < 0 || path.row >= static_cast<int64_t>(replyDataArray_.size()))
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  auto cell = std::static_pointer_cast<TopicReplyTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReplyCell, path));
  cell->setDelegate(std::static_pointer_cast<TopicReplyTableViewCellDelegate>(
      std::static_pointer_cast<TopicReplyListViewController>(sharedController())));
  cell->setUserAuth(userAuth);
  // The row travels in the button's tag and comes back as the argument of the callback below. It
  // is valid as long as the list keeps its order, so the row must be reloaded when replies move.
  cell->addFriendBtn().setTag(static_cast<long>(path.row));
  cell->setAddBtnCallBack([weak = weakPage()](int64_t tag) {
    if (auto page = weak.lock()) page->addUserFriend(tag);
  });
  cell->setPetalViewCallBack([weak = weakPage()](const std::shared_ptr<ReplyInfo>& reply) {
    auto page = weak.lock();
    if (!page || !reply) return;
    PetalButtonHelper::showPetalResultView(reply->petalInfo, reply->dictionary(), page->view(), page->sharedController());
  });
  cell->setReplyIndex(path.row);
  cell->setOrderReplyId(orderReplyId);
  cell->setReplyInfo(replyDataArray_[static_cast<size_t>(path.row)], BaseUserConfigInfo::getUserUID());
  return cell;
}

CGFloat TopicReplyListViewController::heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& path) {
  if (path.section == 0) return topicCellHeight_;
  if (path.row < 0 || path.row >= static_cast<int64_t>(replyDataArray_.size())) return 0;
  // Measured with the table width and user id that cellForRowAtIndexPath works with, so height and
  // content agree.
  return TopicReplyRowSizes::getTopicReplyCellHeight(*replyDataArray_[static_cast<size_t>(path.row)],
                                                          tableView.bounds().size.width,
                                                          BaseUserConfigInfo::getUserUID());
}

// Tests the same conditions as heightForHeaderInSection. The two must change together, or the
// table would reserve room for no view or show a view without room.
std::shared_ptr<UIView> TopicReplyListViewController::viewForHeaderInSection(UITableView&, int64_t section) {
  return section == 1 && needShowOrderBy_ ? praiseBar_ : nullptr;
}

CGFloat TopicReplyListViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  return section == 1 && needShowOrderBy_ && praiseBar_ ? headerHeight() : 0;
}

void TopicReplyListViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  const double inset = TopicPageMetrics::current().margin();
  cell.setSeparatorInset(UIEdgeInsetsMake(0, inset, 0, inset));
}

// Scrolling changes the offset, which decides on the scroll-to-top button.
void TopicReplyListViewController::TableViewDidScroll(UITableView&) { updateFloatingButtons(); }

void TopicReplyListViewController::TableViewWillBeginDragging(UITableView&) {
  // Posted when the user starts to drag and not on each scroll step, so jumps made by code do not
  // send it.
  NSNotificationCenter::defaultCenter().postNotificationName(kPopMenuHidden);
}

void TopicReplyListViewController::tableViewScrollToRowAtIndex(int64_t index, bool toTop, bool animated) {
  // The index is a row among the replies. Rows computed from a floor may fall outside the loaded
  // list, and those are ignored, so callers need no check of their own.
  if (index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1),
                                             toTop ? UITableViewScrollPositionTop : UITableViewScrollPositionBottom,
                                             animated);
}

// The short form means the replies, which are section 1.
void TopicReplyListViewController::tableviewReloadRowsAtIndex(int64_t index) { tableviewReloadRowsAtIndex(index, 1); }

void TopicReplyListViewController::tableviewReloadRowsAtIndex(int64_t row, int64_t section) {
  // No range check here: UIKit raises an exception for a row that does not exist, so callers have
  // to make sure of it first.
  table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, section)},
                                             UITableViewRowAnimationAutomatic);
}

// --- Patches from other screens ---

void TopicReplyListViewController::refreshTopicInfo(const NSNotification& note) {
  // Patches the topic record in place with the notice's texts and lists, without a new request.
  // Before the topic is loaded there is nothing to patch.
  if (!topicInfor_ || !note.userInfo.is_object()) return;
  const Json& info = note.userInfo;
  topicInfor_->title = DictionaryValues::text(info, "title");
  topicInfor_->textContent = DictionaryValues::text(info, "content");
  const Json* images = DictionaryValues::member(info, "imgdata");
  // The notice replaces the pictures as a whole: without a list under imgdata the topic ends up
  // with an empty one and does not keep the old pictures. The same goes for atTo below.
  topicInfor_->imgData = std::make_shared<Json>(images && images->is_array() ? *images : Json::array());
  topicInfor_->topicEditHint = DictionaryValues::text(info, "updateText");
  const Json* atTo = DictionaryValues::member(info, "atTo");
  topicInfor_->arrAtToInfo = std::make_shared<Json>(atTo && atTo->is_array() ? *atTo : Json::array());
  // Before the reload, since the new text or pictures may need another height.
  calculateTopicCellHeight();
  tableviewReloadRowsAtIndex(0, 0);
}

void TopicReplyListViewController::refreshReplyInfo(const NSNotification& note) {
  if (!note.userInfo.is_object()) return;
  const Json& info = note.userInfo;
  const Json* index = DictionaryValues::member(info, "cellindex");
  // A missing or non-numeric index ends the patch here, so that it cannot be taken for row 0.
  if (!index || !index->is_number()) return;
  const int64_t at = JsonValues::integer(*index);
  if (at < 0 || at >= static_cast<int64_t>(replyDataArray_.size())) return;
  const std::string id = DictionaryValues::text(info, "replyId");
  std::shared_ptr<ReplyInfo> target = replyDataArray_[static_cast<size_t>(at)];
  // The row's reply may be the edited one or just its parent. If its id differs, the id is looked
  // for among its sub-replies; null entries there are skipped.
  if (target->replyID != id) {
    const auto& subs = target->subReplyListArray;
    const auto found = std::find_if(subs.begin(), subs.end(), [&](const auto& sub) { return sub && sub->replyID == id; });
    // subs still refers into the parent reply while target is replaced. The parent stays alive
    // because replyDataArray_ holds it as well.
    target = found == subs.end() ? nullptr : *found;
  }
  if (target) {
    target->replyContent = DictionaryValues::text(info, "content");
    const Json* images = DictionaryValues::member(info, "imgdata");
    target->arrReplyImageList = std::make_shared<Json>(images && images->is_array() ? *images : Json::array());
  }
  // Reloads the row of the top-level reply even when a sub-reply was changed, because sub-replies
  // have no rows of their own in this table. The index was checked against the list above.
  tableviewReloadRowsAtIndex(at);
}

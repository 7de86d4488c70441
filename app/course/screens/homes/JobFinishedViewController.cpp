/*
 * Loads the students of the selected tab page by page and shows them in a table. getReadersInfo
 * takes the next page number from students_, fetches on a background queue and hands the answer to
 * apply on the main queue, which fills students_, the counts and the table. isread_ says which tab
 * is selected, and so which list is asked for and which count an answer sets; the other count is
 * derived from the class size. Tabs can't be switched while a page is loading, and that keeps an
 * answer matched to its tab.
 */
#include "app/course/screens/homes/JobFinishedViewController.h"

#include <algorithm>

#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/screens/read/ReadCountTableCell.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kJobListsBar = 64;

}  // namespace

JobFinishedViewController::JobFinishedViewController() { setHidesBottomBarWhenPushed(true); }

// The order matters. The segment view is added to the toolbar, so the toolbar comes first; the
// table and the spinner must exist before getReadersInfo starts, and the tab buttons before
// showCounts writes their titles. isread_ is set to 1 ahead of the request so that it asks for the
// done list, in line with the tab preselected in createSegmentView.
void JobFinishedViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(UIColor::whiteColor());
  createTopToolBar();
  createSegmentView();
  createMemberListTable();
  createIndicator();
  isread_ = 1;
  getReadersInfo();
  showCounts();
}

// Course info that isn't an object counts as a class of 0, which makes the derived count 0 as
// well.
int64_t JobFinishedViewController::totalStudents() const {
  return courseDic_.is_object() ? DictionaryValues::integer(courseDic_, "totalstu") : 0;
}

// Trusts the count of the selected tab and derives the other by subtraction. With a class of 30
// and isread_ 1, a readCount_ of 12 gives 18 not done. If the service reports 35 done, the
// difference of -5 is raised to 0, so neither title shows a negative number.
void JobFinishedViewController::showCounts() {
  if (isread_ == 1) {
    readCount_ = std::max<int64_t>(0, readCount_);
    notReadCount_ = std::max<int64_t>(0, totalStudents() - readCount_);
  } else {
    notReadCount_ = std::max<int64_t>(0, notReadCount_);
    readCount_ = std::max<int64_t>(0, totalStudents() - notReadCount_);
  }
  rightButton_->setTitle("未做(" + std::to_string(notReadCount_) + ")", UIControlStateNormal);
  leftButton_->setTitle("已做(" + std::to_string(readCount_) + ")", UIControlStateNormal);
}

void JobFinishedViewController::createTopToolBar() {
  const CGFloat W = view()->bounds().size.width;
  topToolBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, kJobListsBar));
  topToolBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolBar_->setHaveBackground(false);
  topToolBar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  topToolBar_->setTitle("");
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(Device::isIphone6OrLater() ? UIEdgeInsetsMake(3, -12, 4, 12)
                                                       : UIEdgeInsetsMake(3, -14, 4, 14));
  // The controller owns the toolbar, which owns the button and its closure. A strong pointer in
  // the closure would close that circle and keep the screen from being freed.
  std::weak_ptr<JobFinishedViewController> weak = std::static_pointer_cast<JobFinishedViewController>(sharedController());
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->goBack();
  }, UIControlEventTouchUpInside);
  topToolBar_->addSubview(back);
  view()->addSubview(topToolBar_);
}

// Rounds the outer corners alone, so the highlight follows the capsule's end on its side and stays
// straight along the middle. The mask uses the highlight's bounds, not its frame, because a layer
// mask is placed in the layer's own coordinates; with the frame, the right-hand highlight would be
// masked out of view.
void JobFinishedViewController::maskHighlight(bool left) {
  const CGRect b = indicatorView_->bounds();
  auto mask = std::make_shared<CAShapeLayer>();
  mask->setFrame(b);
  mask->setPath(UIBezierPath::bezierPathWithRoundedRect(
      b, left ? (UIRectCornerTopLeft | UIRectCornerBottomLeft) : (UIRectCornerTopRight | UIRectCornerBottomRight),
      CGSizeMake(20, 30)));
  indicatorView_->layer().setMask(mask);
  indicatorView_->setBackgroundColor(UIColor::colorWithRGB255(230, 230, 230));
}

void JobFinishedViewController::createSegmentView() {
  const CGFloat W = view()->bounds().size.width;
  // Leaves 85 points on either side of the control. At W = 320 it is 150 wide and each tab gets
  // 75.
  const CGFloat tabWidth = (W - 170) / 2;
  segmentView_ = std::make_shared<UIImageView>(CGRectMake(85, 27, W - 170, 30));
  segmentView_->setAutoresizingMask(UIViewAutoresizingFlexibleBottomMargin);
  segmentView_->setUserInteractionEnabled(true);
  segmentView_->setBackgroundColor(UIColor::colorWithRGB255(246, 246, 246));
  segmentView_->layer().setCornerRadius(16);
  segmentView_->layer().setMasksToBounds(true);
  segmentView_->layer().setBorderWidth(1);
  segmentView_->layer().setBorderColor(UIColor::colorWithRGB255(205, 205, 205));
  indicatorView_ = std::make_shared<UIView>(CGRectMake(0, 0, tabWidth, 30));
  // Added before the tabs so that it lies under their titles.
  segmentView_->addSubview(indicatorView_);
  maskHighlight(true);
  std::weak_ptr<JobFinishedViewController> weak = std::static_pointer_cast<JobFinishedViewController>(sharedController());
  // Builds one tab. The tag is how swichContent tells them apart: 1 is the done tab, and another
  // value is taken as not done. The tap handler copies just the weak pointer, since the locals
  // that makeTab captures by reference are gone once this method returns.
  const auto makeTab = [&](const char* title, long tag, CGFloat x) {
    auto tab = UIButton::buttonWithType(UIButtonTypeCustom);
    tab->setFrame(CGRectMake(x, 0, tabWidth, 30));
    tab->setTag(tag);
    tab->setTitle(title, UIControlStateNormal);
    tab->setTitleColor(UIColor::colorWithRGB255(140, 140, 140), UIControlStateNormal);
    tab->setTitleColor(UIColor::blackColor(), UIControlStateSelected);
    tab->titleLabel()->setFont(getDefaultFontWithSize(14));
    tab->setBackgroundColor(UIColor::clearColor());
    tab->addTarget([weak](UIControl& sender, UIEvent*) {
      if (auto self = weak.lock()) self->swichContent(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    segmentView_->addSubview(tab);
    return tab;
  };
  leftButton_ = makeTab("已做", 1, 0);
  rightButton_ = makeTab("未做", 2, tabWidth);
  // Has to agree with maskHighlight(true) above and with the isread_ of 1 set in viewDidLoad.
  leftButton_->setSelected(true);
  topToolBar_->addSubview(segmentView_);
}

void JobFinishedViewController::createMemberListTable() {
  const CGRect b = view()->bounds();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // Starts one physical pixel above the bar's lower edge, at 63.5 on a scale 2 screen, and is
  // inserted at index 0 below, so the bar overlaps it and no gap shows between them.
  memberListTable_ = UIMyTableView::create(CGRectMake(0, kJobListsBar - pixel, b.size.width,
                                                      b.size.height - kJobListsBar - pixel));
  memberListTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  memberListTable_->setBackgroundColor(UIColor::clearColor());
  memberListTable_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  memberListTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  memberListTable_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  auto self = std::static_pointer_cast<JobFinishedViewController>(sharedController());
  memberListTable_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  memberListTable_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  view()->insertSubview(memberListTable_, 0);
}

void JobFinishedViewController::createIndicator() {
  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setFrame(CGRectMake(0, 0, 20, 20));
  indicator_->setCenter(CGPointMake(view()->bounds().size.width / 2, view()->bounds().size.height / 2));
  indicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                  UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  indicator_->setHidesWhenStopped(true);
  view()->addSubview(indicator_);
}

void JobFinishedViewController::startIndicator() {
  indicator_->setHidden(false);
  indicator_->startAnimating();
}

void JobFinishedViewController::stopIndicator() {
  indicator_->stopAnimating();
  indicator_->setHidden(true);
}

// A tap on the selected tab does nothing, and neither does a tap during a load. The second check
// is what lets apply read isread_ to decide which count an answer belongs to; without it, a late
// answer for one tab could be stored under the other.
void JobFinishedViewController::swichContent(UIButton& tab) {
  if (tab.isSelected() || students_.loading()) return;
  leftButton_->setSelected(false);
  rightButton_->setSelected(false);
  tab.setSelected(true);
  const bool done = tab.tag() == 1;
  isread_ = done ? 1 : 0;
  // Copying the centre is enough to move the highlight, as it has the tabs' size and shares their
  // parent view.
  indicatorView_->setCenter(tab.center());
  maskHighlight(done);
  // Empties the list and redraws the table before asking again, so rows of the former tab don't
  // stay under the new one while its first page loads.
  students_.reset();
  memberListTable_->reloadData();
  getReadersInfo();
}

void JobFinishedViewController::getReadersInfo() {
  // students_ decides whether a page may be asked for and which one. No value means there is
  // nothing to start, so the method leaves without touching the spinner.
  const std::optional<int64_t> asked = students_.beginLoadMore();
  if (!asked) return;
  // The spinner in the middle appears while there are no rows yet; later pages load with the list
  // in view.
  if (students_.empty()) startIndicator();
  // The worker gets copies of the course info, the tab and the page, so it never reads members
  // that the main thread may change meanwhile.
  const Json dic = courseDic_;
  const bool done = isread_ == 1;
  const int64_t page = *asked;
  // The reply closure owns the screen, which therefore lives until the answer has been applied,
  // even if the user has gone back.
  auto self = std::static_pointer_cast<JobFinishedViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [dic, done, page]() -> std::optional<Json> {
        // Takes the same path as a failed request: apply receives no value and reports the
        // failure.
        if (!dic.is_object()) return std::nullopt;
        return CourseApi::getTeacherStaticsProcessJobInfo(
            done ? kDoneList : kNotDoneList, DictionaryValues::text(dic, "courseid"), DictionaryValues::text(dic, "clazzid"),
            DictionaryValues::text(dic, "knowledgeid"), DictionaryValues::text(dic, "jobid"), page, kPageSize);
      },
      [self, page](std::optional<Json> reply) { self->apply(page, std::move(reply)); });
}

// Runs on the main queue once per started load. Both branches call finish on students_, which ends
// the load; without it the loading check in swichContent would keep the tabs locked. A reply
// counts as a success if it is an object whose "result" flag is set.
void JobFinishedViewController::apply(int64_t page, std::optional<Json> reply) {
  const bool success = reply && reply->is_object() && DictionaryValues::flag(*reply, "result");
  if (success) {
    // Stands in for a missing or malformed "data", so such a reply is a success without students.
    // It is a named object because data below is a reference and needs something that outlives it.
    const Json empty = Json::object();
    const Json& data = reply->contains("data") && (*reply)["data"].is_object() ? (*reply)["data"] : empty;
    PagedList<std::shared_ptr<NoticeReaderInfo>>::Page loaded;
    if (const auto list = data.find("list"); list != data.end() && list->is_array()) {
      for (const Json& item : *list) {
        auto student = std::make_shared<NoticeReaderInfo>();
        student->pic = DictionaryValues::text(item, "pic");
        student->uid = DictionaryValues::text(item, "uid");
        student->name = DictionaryValues::text(item, "name");
        student->schoolName = DictionaryValues::text(item, "schoolname");
        loaded.items.push_back(std::move(student));
      }
    }
    // Only the first page's count is taken.
    loaded.totalPages = page == 1 ? DictionaryValues::integer(data, "pageCount") : students_.totalPages();
    // The page goes into students_ before the table is told of the success, since the table reads
    // its rows from there.
    students_.finish(page, std::move(loaded));
    // Taken from each successful page, unlike the page count, so the titles follow a total that
    // changes while the user scrolls.
    const int64_t all = std::max<int64_t>(0, DictionaryValues::integer(data, "allCount"));
    if (isread_ == 1) {
      readCount_ = all;
    } else {
      notReadCount_ = all;
    }
    showCounts();
    memberListTable_->loadDataSucceed();
  } else {
    students_.finish(page, std::nullopt);
    memberListTable_->loadDataFaild();
  }
  stopIndicator();
  // Asked after finish, so it reflects the page just handled. It is checked after a failure too.
  if (!students_.hasMore()) memberListTable_->hasLoadAll();
}

void JobFinishedViewController::goBack() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

int64_t JobFinishedViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(students_.items().size());
}

std::shared_ptr<UITableViewCell> JobFinishedViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell is of another type,
  // and either way a new one is made.
  auto cell = std::dynamic_pointer_cast<ReadCountTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = ReadCountTableCell::initWithCellType(0, kCellIdentifier);
    cell->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  }
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->setTeacherJob(true);
  // A negative row turns into a huge unsigned number, so the single comparison below rejects it
  // along with rows past the end.
  const size_t at = static_cast<size_t>(indexPath.row);
  if (at < students_.items().size()) cell->setDataInfo(students_.items()[at]);
  cell->setAvatar();
  return cell;
}

// Opens the person's page from the row's record. isSelfInfo is worked out by comparing the
// student's uid with the logged-in user's, so teachers who find themselves in the list get their
// own page marked as such. If no page can be made for the request, the tap does nothing.
void JobFinishedViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  if (at >= students_.items().size()) return;
  const NoticeReaderInfo& student = *students_.items()[at];
  UserInforRequest person = UserInforRequest::person("", "", student.pic, student.name);
  person.isSelfInfo = student.uid == BaseUserConfigInfo::getUserUID();
  person.passportID = student.uid;
  auto page = ScreenMakers::make(person);
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(page, true);
}

// Uses the same call as the first load; students_ supplies the next page number.
void JobFinishedViewController::DidPullUpTriggerRefreshInTableView(UITableView&) { getReadersInfo(); }

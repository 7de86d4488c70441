/*
 * Lists the group categories under a search field and pushes a group list for the one chosen.
 * viewDidLoad builds the header and then starts loading; readPage turns the service's answer into
 * the rows that the table methods read through categories(). A tap on the search field goes to the
 * outside delegate or to an own search view, depending on resetAllFrame_. A group picked in that
 * search view comes back through didToggleTopicListWith.
 */
#include "app/group/screens/members/JoinCircleCategoryViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/CircleTableCell.h"
#include "app/group/screens/members/JoinCircleViewController.h"
#include "app/group/screens/members/MarketScreens.h"
#include "app/group/data/records/GroupCategoryInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

void JoinCircleCategoryViewController::viewDidLoad() {
  MarketListScreen::viewDidLoad();
  const CGFloat width = view()->bounds().size.width;
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 49));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  // The search bar and the button share this frame: at a width of 320 it spans x 10 to 310 and
  // leaves 9 points above and below in the 49-point header.
  const CGRect fieldFrame = CGRectMake(10, 9, width - 20, 31);
  header->addSubview(std::make_shared<QMDiscoverySearchBar>(fieldFrame, kSearchPlaceholder));
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(fieldFrame);
  // The screen keeps the button in searchButton_, so a strong capture in the button's target would
  // tie the two together and neither would be freed.
  std::weak_ptr<JoinCircleCategoryViewController> weak =
      std::static_pointer_cast<JoinCircleCategoryViewController>(sharedController());
  button->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->searchTapped();
  }, UIControlEventTouchUpInside);
  searchButton_ = button;
  // Added after the search bar, the button lies on top and takes the tap, so the bar itself does
  // not start editing.
  header->addSubview(button);
  // One physical pixel in points: at scale 2 this is 0.5, and the line runs from y 48.5 to 49, the
  // header's bottom edge.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(CGRectMake(0, 49 - pixel, width, pixel));
  line->setBackgroundColor(UIColor::colorWithWhite(0.85));
  header->addSubview(line);
  tableView().tableView().setTableHeaderView(header);
  loadFirstPage();
}

// The page number is ignored, since the request takes only the user's id.
std::optional<GroupAPIResult> JoinCircleCategoryViewController::fetchPage(int64_t) const {
  return GroupAPI::getGroupCategoryListInfo(BaseUserConfigInfo::getUserUID());
}

JoinCircleCategoryViewController::Reply JoinCircleCategoryViewController::readPage(
    const std::optional<GroupAPIResult>& result, int64_t page) const {
  Reply reply;
  // Without a result the reply carries neither a page nor a hint of its own.
  if (!result) return reply;
  // A refusal yields a hint and no page. The hint is empty when "errorMsg" is absent or is not
  // text.
  if (!result->result()) {
    const Json* text = DictionaryValues::member(result->values, "errorMsg");
    reply.hint = text ? JsonValues::text(*text).value_or("") : "";
    return reply;
  }
  // The categories come in one answer: a page without "hasAll" is the last.
  const bool last = result->has("hasAll") ? result->hasAll() : true;
  // Repeating the current number marks the end: for page 1, a missing or true "hasAll" gives 1,
  // while a false one gives 2.
  reply.page = Page{result->category, last ? page : page + 1};
  reply.total = result->number("totalResult");
  return reply;
}

int64_t JoinCircleCategoryViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // The categories are loaded once per screen: no pull-down.
  tableView().cancelPullDownRefresh();
  return static_cast<int64_t>(categories().size());
}

std::shared_ptr<UITableViewCell> JoinCircleCategoryViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell has another type;
  // either way a new one is made.
  auto cell = std::dynamic_pointer_cast<CircleTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = std::make_shared<CircleTableCell>(UITableViewCellStyleDefault, kCellIdentifier);
  cell->setBackgroundColor(UIColor::whiteColor());
  // The cast turns a negative row into a huge number, so the single upper-bound check below covers
  // both ends.
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= categories().size()) return cell;
  cell->setIndex(indexPath.row);
  cell->setContentWithGroupCategoryInfo(*categories()[row]);
  return cell;
}

// The row is deselected before the checks, so the highlight goes away even when no screen can be
// pushed.
void JoinCircleCategoryViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<size_t>(indexPath.row);
  UINavigationController* navigation = navigationController();
  if (row >= categories().size() || !navigation) return;
  auto list = std::make_shared<JoinCircleViewController>();
  // The id has to be set before the push: the pushed screen starts its first fetch in viewDidLoad
  // with whatever id it holds then.
  list->setCategoryId(categories()[row]->categoryId);
  list->setTitle(categories()[row]->categoryName);
  list->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(list, true);
}

bool JoinCircleCategoryViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return scrolledPastAll(table);
}

void JoinCircleCategoryViewController::searchTapped() {
  // In embedded mode the tap ends here even if the delegate is already gone; the own search view
  // is not opened as a substitute.
  if (resetAllFrame_) {
    if (auto delegate = searchDelegate_.lock()) delegate->JoinCircleSearchBarDidTap();
    return;
  }
  UIView& root = *view();
  // The search view is built on the first tap, with the bounds the screen has by then, and is kept
  // in searchView_.
  if (!searchView_) {
    searchView_ = SearchCircleView::create(root.bounds());
    // The shared pointer is first cast down to this class, because the controller base and the
    // delegate interface are unrelated and cannot be cast to each other directly.
    searchView_->setDelegate(std::static_pointer_cast<SearchCircleViewDelegate>(
        std::static_pointer_cast<JoinCircleCategoryViewController>(sharedController())));
    searchView_->setAlpha(0);
  }
  SearchCircleView::present(root, searchView_);
}

void JoinCircleCategoryViewController::didDismissSearchViewCompletion() { SearchCircleView::withdraw(searchView_); }

// Opens the group through the same MarketScreens call that JoinCircleViewController uses for its
// rows; a null group is ignored.
void JoinCircleCategoryViewController::didToggleTopicListWith(const std::shared_ptr<GroupInfo>& group) {
  if (group) MarketScreens::openGroupPage(*this, *group);
}

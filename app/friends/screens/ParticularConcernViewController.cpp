/*
 * Lists the starred friends in sections, opens a person's page on a tap and removes a star after a
 * question. Showing the screen starts a load; applyLoad sorts the answer into engine_, and the
 * table callbacks read from there. Table and engine sections have the same numbers because no
 * fixed section sits on top. Unstarring passes from commitEditingStyle through the alert in
 * deleteTip to cancelFriendFollow, with deleteIndexPath_ carrying the row between them, and a
 * success loads the list again.
 */
#include "app/friends/screens/ParticularConcernViewController.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/CountsDrawing.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/FriendsSearchViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace particular_concern_detail {
constexpr const char* kConcernBackImage = "goback_button_background.png";
// The friends list uses the same tag value for its cover. They do not clash, because each screen
// searches its own view.
constexpr long kConcernSearchCoverTag = 2015110505;
}  // namespace particular_concern_detail

ParticularConcernViewController::ParticularConcernViewController() = default;

ParticularConcernViewController::~ParticularConcernViewController() = default;

std::shared_ptr<ParticularConcernViewController> ParticularConcernViewController::self() {
  return std::static_pointer_cast<ParticularConcernViewController>(sharedController());
}

void ParticularConcernViewController::viewDidLoad() {
  using namespace particular_concern_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The title bar, prompt and search row keep their handlers while this screen owns them, so a
  // strong capture would keep the screen alive for good.
  std::weak_ptr<ParticularConcernViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, kTitle, kConcernBackImage, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    if (UINavigationController* stack = screen->navigationController()) stack->popViewControllerAnimated(true);
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  table_ = FriendListParts::friendTable(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight), self());
  UITableView& table = table_->tableView();
  // Inserted at index 0 to lie behind the title bar.
  root.insertSubview(table_, 0);

  hints_ = PersonListViews::forList(root, barHeight, kEmptyPrompt, [weak] {
    if (auto screen = weak.lock()) screen->refreshTableView();
  });

  table.setTableHeaderView(FriendListParts::searchRow(bounds.size.width, [weak] {
    if (auto screen = weak.lock()) screen->goSearchView();
  }));
}

void ParticularConcernViewController::listWillAppear() {
  // The cover is looked up by tag without a separate flag; when the screen was not left for the
  // search there is none, and the step does nothing.
  if (UIView* cover = view()->viewWithTag(particular_concern_detail::kConcernSearchCoverTag)) cover->removeFromSuperview();
  refreshTableView();
}

void ParticularConcernViewController::getDataWithPage(bool) {
  // A second call during a load is dropped. The page argument has no effect, since the request is
  // the same for both values.
  if (isLoading_) return;
  isLoading_ = true;
  hints_->hidePromptView();
  std::weak_ptr<ParticularConcernViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [] { return ContactsAPI::getFriends(0, 0, 1, {}); },
      [weak](std::optional<Persons> starred) {
        if (auto screen = weak.lock()) screen->applyLoad(starred);
      });
}

// No value means the request failed and the rows already shown stay; an empty list is a success
// that empties the table.
void ParticularConcernViewController::applyLoad(std::optional<Persons> starred) {
  // Cleared ahead of the branch, so a failed load does not block the next one.
  isLoading_ = false;
  if (starred) {
    data_ = std::move(*starred);
    // Clear, fill, then sort: the table reload below reads the sections that the sort leaves in
    // the engine.
    engine_->clear();
    engine_->personListArray = data_;
    engine_->startArraySort();
    table_->reloadData();
    requestRowStatistics(*engine_, self(), &ParticularConcernViewController::table_);
  } else {
    table_->loadDataFaild();
  }
  // After a failure the prompt appears just when there are no earlier rows to show.
  if (data_.empty()) hints_->showPromptView();
}

void ParticularConcernViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (FriendListParts::pullDownReloads(*table_, !data_.empty())) getDataWithPage(true);
}

bool ParticularConcernViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // There is no paging here, so a list with rows counts as fully loaded.
  return hints_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, !data_.empty());
}

std::shared_ptr<PersonInfo> ParticularConcernViewController::personAt(const NSIndexPath& indexPath) const {
  return engine_->personAt(indexPath.section, indexPath.row);
}

int64_t ParticularConcernViewController::numberOfSetionsInMyTableView(UITableView&) {
  return static_cast<int64_t>(engine_->personSectionArray.size());
}

int64_t ParticularConcernViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return engine_->rowCount(section);
}

std::shared_ptr<UITableViewCell> ParticularConcernViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& indexPath) {
  auto cell = FriendsTableViewCell::dequeue(table, "FriendsTableViewCell",
                                            std::dynamic_pointer_cast<FriendsTableViewCellDelegate>(self()));
  cell->showPlainPerson(indexPath, personAt(indexPath));
  return cell;
}

std::shared_ptr<UIView> ParticularConcernViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  // Sections are counted from personSectionArray but titles come from indexArray, so the index is
  // checked against the array it is about to read.
  if (section < 0 || section >= static_cast<int64_t>(engine_->indexArray.size())) return nullptr;
  return FriendListParts::sectionHeader(table.bounds().size.width, engine_->indexArray[static_cast<size_t>(section)]);
}

std::vector<std::string> ParticularConcernViewController::sectionIndexTitlesForMyTableView(UITableView&) {
  return engine_->indexArray;
}

void ParticularConcernViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  cell.setSeparatorInset(UIEdgeInsetsZero);
}

void ParticularConcernViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (auto person = personAt(indexPath)) openPersonPage(*person);
}

void ParticularConcernViewController::selHeadPicAction(const std::shared_ptr<PersonInfo>& person) {
  if (person) openPersonPage(*person);
}

void ParticularConcernViewController::openPersonPage(const PersonInfo& person) { FriendListParts::openPersonPage(*this, person); }

void ParticularConcernViewController::didClickPital(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  PersonListEngine friends;
  // The persons known here are the starred ones, so these make up the friend list handed on
  // through a temporary engine.
  friends.friendListArray = data_;
  hints_->didClickPital(person, friends, self());
}

void ParticularConcernViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                         const NSIndexPath& indexPath) {
  if (style != UITableViewCellEditingStyleDelete) return;
  // Kept until the alert is answered; the star is not touched before that.
  deleteIndexPath_ = indexPath;
  deleteTip();
}

void ParticularConcernViewController::deleteTip() {
  std::weak_ptr<ParticularConcernViewController> weak = self();
  if (!alertAnswer_) {
    // The handler is built once and reused, so it reads deleteIndexPath_ when the answer comes
    // instead of capturing a path that would be out of date for the next question.
    alertAnswer_ = std::make_shared<AlertAnswer>([weak](UIAlertView&, long index) {
      auto screen = weak.lock();
      if (!screen) return;
      // Closes the swiped-open row after either answer, so cancel leaves the list looking as it
      // did before.
      screen->table_->setEditing(false, true);
      screen->table_->reloadData();
      if (index == 1 && screen->deleteIndexPath_)
        if (auto person = screen->personAt(*screen->deleteIndexPath_)) screen->cancelFriendFollow(person);
      // Cleared last, because the lookup above still needs it, and on cancel too, so the next
      // alert starts without an old path.
      screen->deleteIndexPath_.reset();
    });
  }
  UIAlertView::create("提示", kUnstarQuestion, alertAnswer_, std::string("取消"), {"确定"})->show();
}

void ParticularConcernViewController::cancelFriendFollow(const std::shared_ptr<PersonInfo>& person) {
  std::weak_ptr<ParticularConcernViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [person, uid] { return ContactsAPI::setFriendFollow(uid, person->uid, 0); },
      [weak](std::optional<Json> answer) {
        auto screen = weak.lock();
        // No answer at all ends without a message; the texts below are for answers that did
        // arrive.
        if (!screen || !answer) return;
        // A result of 1 means the star is gone, and the reload brings a list without that person.
        // Other values leave the list alone and show the service's text, or the general one if it
        // sent none.
        if (DictionaryValues::integer(*answer, "result") == 1) {
          screen->refreshTableView();
          screen->hints_->showAndDismissMessage(kUnstarredText);
          return;
        }
        const std::string error = DictionaryValues::text(*answer, "errorMsg");
        screen->hints_->showAndDismissMessage(error.empty() ? kNoAnswerText : error);
      });
}

void ParticularConcernViewController::goSearchView() {
  UINavigationController* stack = navigationController();
  // Checked before the cover is added, so a screen without a navigation stack is not left hidden
  // under it.
  if (!stack) return;
  if (!view()->viewWithTag(particular_concern_detail::kConcernSearchCoverTag)) {
    // Spans the whole view, title bar included, unlike the friends list, where the search row
    // stays visible. The tag check above keeps a repeated tap from stacking covers.
    auto cover = std::make_shared<UIView>(view()->bounds());
    cover->setTag(particular_concern_detail::kConcernSearchCoverTag);
    cover->setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929));
    view()->addSubview(cover);
  }
  auto screen = std::make_shared<FriendsSearchViewController>();
  screen->isSelectMode = false;
  screen->nextActionType = kSearchMode;
  // The search receives the starred friends loaded so far, not the full friends list. Selection is
  // off, so no picks and no delegate are passed.
  screen->setLoacalDataWithArr(data_);
  screen->friendListArray = data_;
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, false);
}

/*
 * Fetches the people a notebook is shared with off the main queue and shows them as rows in letter
 * sections. viewDidLoad() builds the title bar, the table and the hint views, then starts
 * loadMembers(), whose answer reaches applyMembers() on the main queue. That method fills and
 * sorts the engine and reloads the table, and the table callbacks read their sections, rows and
 * titles from the engine. Work that finishes later holds the screen weakly, so it ends quietly if
 * the screen has been closed. The fileCid has to be set before the view loads.
 */
#include "app/notes/screens/editor/ShareMemberViewController.h"

#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITableView.h"

// The engine exists from construction on, while hints_ and table_ are made in viewDidLoad().
ShareMemberViewController::ShareMemberViewController() : engine_(std::make_unique<PersonListEngine>()) {}

// Defined here, where PersonListEngine and PersonListViews are complete types, because the
// unique_ptr members need that to delete them.
ShareMemberViewController::~ShareMemberViewController() = default;

void ShareMemberViewController::install() {
  ScreenMakers::registerRequest<ShareMembersRequest>([](const ShareMembersRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<ShareMemberViewController>();
    // Set before the screen is handed out, since loadMembers() reads it as soon as the view loads.
    screen->setFileCid(request.fileCid);
    return screen;
  });
}

std::shared_ptr<ShareMemberViewController> ShareMemberViewController::self() {
  return std::static_pointer_cast<ShareMemberViewController>(sharedController());
}

// Gives 0 as long as the view has not loaded and there are no hint views to ask.
int32_t ShareMemberViewController::prViewTag() const { return hints_ ? hints_->prViewTag() : 0; }

void ShareMemberViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  const auto weak = std::weak_ptr<ShareMemberViewController>(self());
  titleBar_ = NoteScreenChrome::titleBar(area.size.width, kTitle);
  titleBar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  titleBar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) NoteScreenChrome::pop(*screen);
  }));
  root.addSubview(titleBar_);
  const double top = NoteScreenChrome::kBarHeight;
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top), 0);
  table_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = table_->tableView();
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setSectionIndexColor(UIColor::colorWithRGB255(0, 153, 255));
  // An empty footer is the usual UIKit way to keep separator lines from being drawn below the last
  // row.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(sharedController()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(sharedController()));
  // Index 0 puts the table beneath the title bar, which was added earlier.
  root.insertSubview(table_, 0);

  // Made before loadMembers(), which uses hints_ without a check. The callback reloads a table
  // that already exists by then.
  hints_ = PersonListViews::forList(root, top, kEmptyPrompt, [weak] {
    if (auto screen = weak.lock()) screen->table_->reloadData();
  });
  loadMembers();
}

void ShareMemberViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (hints_) hints_->screenWillAppear();
}

void ShareMemberViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (hints_) hints_->screenWillDisappear();
}

// Shows the loading state, then asks for the members on a background queue. The uid and the
// fileCid are copied into the work, so it never touches the screen from that queue.
void ShareMemberViewController::loadMembers() {
  loading_ = true;
  hints_->startIndicator();
  hints_->hidePromptView();
  hints_->displayMessage(kLoadingText);
  const auto weak = std::weak_ptr<ShareMemberViewController>(self());
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string cid = fileCid_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [uid, cid] { return NoteApi::shareBookMember(uid, cid); },
      [weak](auto members) {
        if (auto screen = weak.lock()) screen->applyMembers(members);
      });
}

// No value and an empty list differ: without a value the engine keeps what it had, while an empty
// list clears it. Both ways end the loading state and take the message down, and the prompt then
// depends on whether the engine holds people.
void ShareMemberViewController::applyMembers(std::optional<std::vector<std::shared_ptr<PersonInfo>>> members) {
  loading_ = false;
  hints_->stopIndicator();
  if (members) {
    engine_->clear();
    engine_->personListArray = *members;
    engine_->friendListArray = *members;
    // The sort comes after both lists are filled and before the reload, because the table
    // callbacks read the engine's sections and titles.
    engine_->startArraySort();
    table_->reloadData();
    const auto weak = std::weak_ptr<ShareMemberViewController>(self());
    // The statistics arrive after the rows are already shown, so each change redraws through
    // personAt(), which answers null for a path that no longer fits the sections.
    engine_->requestStatistics(engine_->getAllNotHaveTongInfoPersonUid(), weak, [weak](const PersonListEngine::Change& change) {
      if (auto screen = weak.lock())
        change.redraw(screen->table_->tableView(), [&screen](const NSIndexPath& path) { return screen->personAt(path).get(); });
    });
  }
  hints_->dismissMessageView();
  if (engine_->personListArray.empty()) hints_->showPromptView();
}

// Gives null for a path outside the sections. With sections of 3 and 1 people, section 1 row 0 is
// the fourth person, while section 1 row 1 and section 2 row 0 both give null. Negative values are
// tested before the cast, which would turn them into huge indexes.
std::shared_ptr<PersonInfo> ShareMemberViewController::personAt(const NSIndexPath& indexPath) const {
  const auto& sections = engine_->personSectionArray;
  if (indexPath.section < 0 || indexPath.section >= static_cast<int64_t>(sections.size())) return nullptr;
  const auto& persons = sections[static_cast<size_t>(indexPath.section)];
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(persons.size())) return nullptr;
  return persons[static_cast<size_t>(indexPath.row)];
}

int64_t ShareMemberViewController::numberOfSetionsInMyTableView(UITableView&) {
  // Sections are counted from the titles but rows from personSectionArray, so the two arrays must
  // stay in step. A title without a matching section gets no rows.
  return static_cast<int64_t>(engine_->indexArray.size());
}

int64_t ShareMemberViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section < 0 || section >= static_cast<int64_t>(engine_->personSectionArray.size())) return 0;
  return static_cast<int64_t>(engine_->personSectionArray[static_cast<size_t>(section)].size());
}

std::shared_ptr<UITableViewCell> ShareMemberViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& indexPath) {
  auto cell = FriendsTableViewCell::dequeue(
      table, kCellId, std::dynamic_pointer_cast<FriendsTableViewCellDelegate>(sharedController()));
  cell->showPlainPerson(indexPath, personAt(indexPath));
  return cell;
}

std::vector<std::string> ShareMemberViewController::sectionIndexTitlesForMyTableView(UITableView&) {
  return engine_->indexArray;
}

std::shared_ptr<UIView> ShareMemberViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  // A section outside the titles still gets a header, with an empty text.
  const bool titled = section >= 0 && section < static_cast<int64_t>(engine_->indexArray.size());
  return FriendListParts::sectionHeader(table.bounds().size.width,
                                        titled ? engine_->indexArray[static_cast<size_t>(section)] : "");
}

void ShareMemberViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  // Zero insets let the separator run the full width of the row.
  cell.setSeparatorInset(UIEdgeInsetsZero);
}

// A tap on a row without a person is ignored; otherwise the hint views handle it with the engine's
// data.
void ShareMemberViewController::didClickPital(const std::shared_ptr<PersonInfo>& person) {
  if (person) hints_->didClickPital(person, *engine_, self());
}

/*
 * Shows a course chat's settings and members in one table and keeps it current while answers
 * arrive. The sections_ rows come first and the members form one more section after them;
 * shownRows_ names both by key so that changes can be drawn in place. Loading goes from the kit's
 * cached members to fetchGroup, then to serverPass for the full list, and last to the scores.
 * Leaving, the switches and the scores are separate parts that reach back through weak callbacks.
 * What is shown depends on whether the user teaches the course and whether they own the group.
 */
#include "app/messages/screens/settings/CourseGroupChatDetailViewController.h"

#include <algorithm>

#include "app/messages/screens/members/ChatDetailCell.h"
#include "app/messages/screens/members/CourseDetailInfo.h"
#include "app/messages/screens/members/CourseDetailRows.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/settings/CourseChatLeaving.h"
#include "app/messages/screens/settings/CourseChatSwitches.h"
#include "app/messages/screens/settings/GroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/messages/screens/settings/GroupChatMemberScores.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"

namespace course_group_detail_detail {

EMChatManager& courseSettingsKit() { return EaseMob::sharedInstance().chatManager(); }

std::string courseSettingsText(const char* key, const char* fallback) {
  return NSBundle::mainBundle().localizedStringForKey(key, fallback);
}

UIColor courseSettingsLine() { return UIColor::colorWithRGB255(217, 217, 217); }

// Captions are grey; values get no colour attribute and keep the default one.
NSAttributedString courseSettingsTitle(const std::string& text, bool grey) {
  NSAttributes attributes{{NSFontAttributeName, getDefaultFontWithSize(17)}};
  if (grey) attributes[NSForegroundColorAttributeName] = UIColor::lightGrayColor();
  return NSAttributedString(text, attributes);
}

// A band with a hairline along its top and bottom.
std::shared_ptr<UIView> courseSettingsBand(CGFloat width, CGFloat height) {
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
  band->setBackgroundColor(UIColor::clearColor());
  // One device pixel in points: at scale 2 it is 0.5, so a band 40 high has its lines at 0 and
  // 39.5.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  for (CGFloat y : {CGFloat(0), height - pixel}) {
    auto line = std::make_shared<UIView>(CGRectMake(0, y, width, pixel));
    line->setBackgroundColor(courseSettingsLine());
    band->addSubview(line);
  }
  return band;
}

}  // namespace course_group_detail_detail

namespace course_detail_ns = course_group_detail_detail;

CourseGroupChatDetailViewController::CourseGroupChatDetailViewController(std::string chatter,
                                                                         std::shared_ptr<ChatCourse> course)
    : chatter_(std::move(chatter)), chatCourse_(std::move(course)) {
  // An empty course stands in for a missing one, because isTeacher and the row texts read
  // chatCourse_ without a null check.
  if (!chatCourse_) chatCourse_ = ChatCourse::parseWithChatCourseDict(Json::object());
  setHidesBottomBarWhenPushed(true);
}

CourseGroupChatDetailViewController::~CourseGroupChatDetailViewController() {
  // The table exists once viewDidLoad has run. It is cut loose here so that a table still held
  // elsewhere does not call a destroyed screen.
  if (tableView_) {
    tableView_->setDelegate({});
    tableView_->setDataSource({});
  }
}

void CourseGroupChatDetailViewController::install() {
  ScreenMakers::registerRequest<CourseGroupChatDetailRequest>(
      [](const CourseGroupChatDetailRequest& request) -> std::shared_ptr<UIViewController> {
        // Without a chat id there is no group to look up, so no screen is made.
        if (request.chatter.empty()) return nullptr;
        auto screen = std::make_shared<CourseGroupChatDetailViewController>(
            request.chatter, ChatCourse::parseWithChatCourseDict(request.chatCourse));
        screen->setSwitchAction(request.switchAction);
        return screen;
      });
}

std::weak_ptr<CourseGroupChatDetailViewController> CourseGroupChatDetailViewController::weakSelf() {
  return std::static_pointer_cast<CourseGroupChatDetailViewController>(sharedController());
}

// Decides the title, the rows and whether the member list may be collapsed.
bool CourseGroupChatDetailViewController::isTeacher() const { return chatCourse_->isTeacher; }

bool CourseGroupChatDetailViewController::isOwner() const {
  // Chat accounts are user ids: the owner is compared with the user's id.
  return chatGroup_ && !chatGroup_->owner().empty() && chatGroup_->owner() == BaseUserConfigInfo::getUserUID();
}

// --- The screen ---

void CourseGroupChatDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The settings rows by what they are, the members by id: the group's answers, the
  // scores and a switch's save change the list while a finger may rest on a row.
  shownRows_ = TableRowKeys([this] {
    // The keys must follow the same sections and counts that the table's data source reports, or
    // an in-place change would not fit the table.
    TableRowKeys::Keys keys;
    for (const auto& section : sections_) {
      keys.emplace_back();
      for (const auto& row : section) keys.back().push_back(std::to_string(row->courseDetailTag));
    }
    // The members' section gets its entry even while it has no rows, matching the extra one in
    // numberOfSectionsInTableView.
    keys.emplace_back();
    // Just the visible members get a key. One without an id goes by name with a "#" in front, so
    // \"Li\" becomes \"#Li\" and is kept apart from an id of the same text.
    for (size_t i = 0; i < shownMembers(); ++i)
      keys.back().push_back(members_[i]->createrId.empty() ? "#" + members_[i]->realName : members_[i]->createrId);
    return keys;
  });
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(234, 233, 238));
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height, barHeight = ScreenParts::barHeight();
  const auto weak = weakSelf();
  const auto self = std::static_pointer_cast<CourseGroupChatDetailViewController>(sharedController());
  chatGroup_ = course_detail_ns::courseSettingsKit().groupWithId(chatter_);
  // A bare group that knows just its id stands in until fetchGroup brings the real one.
  if (!chatGroup_) chatGroup_ = std::make_shared<EMGroup>(chatter_);
  // Has to follow the group lookup, since both switches take their first state from chatGroup_.
  configTableViewDataSources();

  tableView_ = std::make_shared<UITableView>(CGRectMake(0, barHeight, W, H - barHeight), UITableViewStylePlain);
  tableView_->setBackgroundColor(UIColor::clearColor());
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  tableView_->setSeparatorColor(course_detail_ns::courseSettingsLine());
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  // This gap of 10 points is the distance scrollViewDidScroll works with.
  tableView_->setTableHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, W, 10)));
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, W, 142));
  exitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  const CGFloat side = Device::isIphone6plus() ? 15 : 10;
  // The button ends at 50 + 42 = 92, which leaves 50 points free under it in the footer of 142.
  exitButton_->setFrame(CGRectMake(side, 50, W - 2 * side, 42));
  exitButton_->setBackgroundColor(UIColor::colorWithRGB255(237, 78, 82));
  exitButton_->setTitle(kExitTitle, UIControlStateNormal);
  exitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  exitButton_->titleLabel()->setFont(getDefaultFontWithSize(18));
  exitButton_->layer().setCornerRadius(3);
  // leaving_ is made further down, still within viewDidLoad and so before a touch can arrive.
  exitButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->leaving_->exitCourse();
  }, UIControlEventTouchUpInside, this);
  exitButton_->setHidden(isOwner());
  footer->addSubview(exitButton_);
  tableView_->setTableFooterView(footer);
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  root.addSubview(tableView_);
  topBar_ = ScreenParts::addTitleBar(root, isTeacher() ? kTeacherTitle : kStudentTitle,
                                     WebAppPageRequest::kBackImageName, [weak] {
                                       auto screen = weak.lock();
                                       if (screen && screen->navigationController())
                                         screen->navigationController()->popViewControllerAnimated(true);
                                     });
  messageView_ = ScreenParts::addHintBox(root);
  // The scores part reads the members when it needs them and gets a copy, so a list replaced by
  // serverPass is picked up on its next call.
  scores_ = GroupChatMemberScores::create(
      *this, chatCourse_->classid, chatCourse_->courseid, isTeacher(),
      {[weak] {
         auto screen = weak.lock();
         return screen ? screen->members_ : Members();
       },
       [weak] {
         if (auto screen = weak.lock()) screen->shownRows_.showInPlace(*screen->tableView_);
       },
       [weak](const std::string& text) {
         if (auto screen = weak.lock()) screen->showAndDismissMessage(text);
       }});
  // Ownership is passed as a question and not as a value, because chatGroup_ is replaced when the
  // fetch ends.
  leaving_ = CourseChatLeaving::create(*this, chatter_, chatCourse_->classid, [weak] {
    auto screen = weak.lock();
    return screen && screen->isOwner();
  });
  switches_ = CourseChatSwitches::create(*this, chatter_,
                                         {[weak] {
                                            auto screen = weak.lock();
                                            return screen ? screen->chatGroup_ : nullptr;
                                          },
                                          [weak](bool silent, bool on) {
                                            auto screen = weak.lock();
                                            if (!screen) return;
                                            // The saved state is written into the row's record,
                                            // from which cells are configured; without this a
                                            // redraw would show the switch as it was before.
                                            for (const auto& section : screen->sections_)
                                              for (const auto& row : section)
                                                if (row->courseDetailTag == (silent ? kSilentTag : kPushTag))
                                                  row->isOn = on;
                                            // Drawn again: a row drawn while the save ran shows its old state.
                                            screen->shownRows_.showInPlace(*screen->tableView_);
                                            // Whoever opened the settings hears of the silent
                                            // switch, not of the push switch.
                                            if (silent && screen->switchAction_) screen->switchAction_(on);
                                          }});
  // Cached members fill the table first, so there is something to see while the fetch runs.
  chatGroupInfo();
  fetchGroup();
}

// Makes a record for each possible row, then puts those that fit the user's role into sections_.
// It reads the course and the group as they are at the time of the call.
void CourseGroupChatDetailViewController::configTableViewDataSources() {
  namespace detail = course_detail_ns;
  std::map<uint64_t, std::shared_ptr<CourseDetailInfo>> rows;
  const auto make = [&rows](uint64_t tag, const std::string& title) {
    auto info = CourseDetailInfo::info();
    info->courseDetailTag = tag;
    info->title = NSAttributedString(title);
    rows[tag] = info;
    return info;
  };
  auto name = make(kNameTag, "课程名称:");
  name->title = detail::courseSettingsTitle("课程名称:", true);
  name->text = detail::courseSettingsTitle(chatCourse_->coursename, false);
  auto teacher = make(kTeacherTag, "教师:");
  teacher->title = detail::courseSettingsTitle("教师:", true);
  teacher->text = detail::courseSettingsTitle(chatCourse_->teacherfactor, false);
  auto silent = make(kSilentTag, "全员禁言");
  silent->hasSwitch = true;
  // The callback writes to a local by reference, so it must run before this call returns.
  ChatTool::parseGroupDescription(chatGroup_ ? chatGroup_->groupDescription() : "",
                                  [&silent](bool on, bool, bool) { silent->isOn = on; });
  auto push = make(kPushTag, "消息免打扰");
  push->hasSwitch = true;
  // The row means \"do not disturb\", the reverse of the kit's setting: pushes enabled gives a
  // switch that is off.
  push->isOn = chatGroup_ && !chatGroup_->isPushNotificationEnabled();
  make(kActivityTag, kActivityTitle)->hasArrow = true;
  make(kExamTag, kExamTitle)->hasArrow = true;

  sections_.clear();
  if (isTeacher()) {
    // Teachers alone get the silent switch; they get no exam row and no course details.
    sections_ = {{rows[kSilentTag], rows[kPushTag]}, {rows[kActivityTag]}};
    return;
  }
  Section info;
  // Empty details are left out, and with both missing the whole section goes, so no empty band is
  // drawn. A student then has two sections and the members sit at index 2; with either detail
  // present they sit at index 3.
  if (!chatCourse_->coursename.empty()) info.push_back(rows[kNameTag]);
  if (!chatCourse_->teacherfactor.empty()) info.push_back(rows[kTeacherTag]);
  if (!info.empty()) sections_.push_back(info);
  sections_.push_back({rows[kPushTag]});
  sections_.push_back({rows[kActivityTag], rows[kExamTag]});
}

void CourseGroupChatDetailViewController::showAndDismissMessage(const std::string& text) {
  // An empty text means there is nothing to report, so a box already showing is left alone.
  if (text.empty()) return;
  messageView_->setAlpha(1);
  // Raised each time, so that views added since do not cover it.
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 3);
}

// --- Members ---

void CourseGroupChatDetailViewController::chatGroupInfo() {
  // Needs no request, but may be empty; the members' header then takes no height.
  members_ = chatGroup_ ? GroupChatMemberActions::cachedMembers(*chatGroup_) : Members();
  tableView_->reloadData();
  // The full reload went past shownRows_, so it is told at once and later in-place changes start
  // from what the table now shows.
  shownRows_.reloaded();
}

void CourseGroupChatDetailViewController::fetchGroup() {
  showHudInView(*this, *view(), course_detail_ns::courseSettingsText("loadData", "正在加载..."));
  // Stays raised through the whole chain: a failed fetch lowers it below, a good one leaves that
  // to the reply in serverPass.
  ++fetching_;
  const auto weak = weakSelf();
  course_detail_ns::courseSettingsKit().asyncFetchGroupInfo(
      chatter_,
      [weak](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
        auto screen = weak.lock();
        if (!screen) return;
        hideHud(*screen);
        if (error || !group) {
          // The chain ends here, and the cached members stay on screen.
          --screen->fetching_;
          showHint(*screen, course_detail_ns::courseSettingsText("group.fetchInfoFail", "获取群信息失败"));
          return;
        }
        // The group is replaced before anything is redrawn: the exit button, the member count in
        // the header and the ownership question all read it.
        screen->chatGroup_ = group;
        screen->exitButton_->setHidden(screen->isOwner());
        screen->shownRows_.showInPlace(*screen->tableView_);
        // The friend ids are gathered off the main queue and handed to serverPass, which needs
        // them to build the members.
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::Default), weak,
            [] { return GroupChatMemberActions::friendIds(); },
            [weak](const std::vector<std::string>& friends) {
              if (auto later = weak.lock()) later->serverPass(friends);
            });
      },
      &DispatchQueue::main());
}

// Second half of the loading: turns the group's occupants into member records in the background,
// then swaps the list on the main queue. The friend ids are kept in friends_ and copied for the
// work.
void CourseGroupChatDetailViewController::serverPass(std::vector<std::string> friends) {
  friends_ = std::move(friends);
  const std::string groupId = chatter_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [groupId, friends = friends_] {
        // The kit is asked for the group again by id, so the background work does not touch the
        // screen's own chatGroup_.
        const auto group = course_detail_ns::courseSettingsKit().groupWithId(groupId);
        // Nothing returned means \"keep the members already shown\", which differs from an empty
        // list. The same holds when no user is found, so cached rows are not wiped.
        if (groupId.empty() || !group) return std::optional<Members>();
        const Members found = GroupChatMemberActions::usersOfOccupants(group->occupants(), friends, true);
        if (found.empty()) return std::optional<Members>();
        return std::optional<Members>(GroupChatMemberActions::inOccupantOrder(*group, found, true));
      },
      [weak = weakSelf()](const std::optional<Members>& members) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->fetching_;
        if (members) screen->members_ = *members;
        screen->shownRows_.showInPlace(*screen->tableView_);
        screen->messageView_->dismiss();
        // Scores come last, because they are asked for the members just stored; with no members
        // there is no one to ask for.
        if (!screen->members_.empty()) screen->scores_->setupNewPetalData();
      });
}

void CourseGroupChatDetailViewController::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  // The cell kept its path from the time it was drawn, and the list may be shorter now. A negative
  // row turns into a huge size_t and is turned away by the same test.
  if (!isMemberSection(indexPath.section) || static_cast<size_t>(indexPath.row) >= members_.size()) return;
  friendRequests_.request(*this, members_[static_cast<size_t>(indexPath.row)], [weak = weakSelf()](const std::string& text) {
    if (auto screen = weak.lock()) {
      // Rows are drawn again before the text appears, so that a changed member shows its new
      // state.
      screen->shownRows_.showInPlace(*screen->tableView_);
      screen->showAndDismissMessage(text);
    }
  });
}

void CourseGroupChatDetailViewController::expandMembers() {
  // Set before the redraw, since the keys and the row count both go by shownMembers.
  expanded_ = true;
  shownRows_.showInPlace(*tableView_);
}

// --- Table ---

bool CourseGroupChatDetailViewController::isMemberSection(int64_t section) const {
  // The members' section stays, empty until they come: their answer changes rows only.
  return section == static_cast<int64_t>(sections_.size());
}

// The one place that says how many members are visible; the keys, the row count and the footer
// rely on it and so agree. Teachers see the whole list. A student sees the first kCollapsedMembers
// until the list is expanded, and a list of exactly that length counts as fully shown.
size_t CourseGroupChatDetailViewController::shownMembers() const {
  if (isTeacher() || expanded_ || members_.size() <= kCollapsedMembers) return members_.size();
  return kCollapsedMembers;
}

int64_t CourseGroupChatDetailViewController::numberOfSectionsInTableView(UITableView&) {
  return static_cast<int64_t>(sections_.size() + 1);
}

int64_t CourseGroupChatDetailViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (isMemberSection(section)) {
    // A list that once fits counts as expanded. If the cached members fit and the server then
    // sends more than the limit, the longer list is shown open and does not fold under the reader.
    if (!members_.empty() && members_.size() <= kCollapsedMembers) expanded_ = true;
    return static_cast<int64_t>(shownMembers());
  }
  if (section < 0 || static_cast<size_t>(section) >= sections_.size()) return 0;
  return static_cast<int64_t>(sections_[static_cast<size_t>(section)].size());
}

std::optional<CGFloat> CourseGroupChatDetailViewController::heightForRowAtIndexPath(UITableView&,
                                                                                    const NSIndexPath& path) {
  // The same 60 or 50 is used in cellForRowAtIndexPath to place the member cell's hairline, so the
  // two must change together.
  if (isMemberSection(path.section)) return Device::isIphone6OrLater() ? 60 : 50;
  return 60;
}

std::shared_ptr<UITableViewCell> CourseGroupChatDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& path) {
  const CGFloat W = table.bounds().size.width;
  if (isMemberSection(path.section)) {
    auto cell = std::dynamic_pointer_cast<GroupMembersInfoCell>(table.dequeueReusableCellWithIdentifier(kMemberCellIdentifier));
    // The hairline is added to a new cell alone; a reused one still has it and would gather
    // another at each pass.
    if (!cell) {
      cell = std::make_shared<GroupMembersInfoCell>(UITableViewCellStyleDefault, kMemberCellIdentifier);
      const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
      const CGFloat height = Device::isIphone6OrLater() ? 60 : 50;
      auto line = std::make_shared<UIView>(CGRectMake(10, height - pixel, W - 20, pixel));
      line->setBackgroundColor(course_detail_ns::courseSettingsLine());
      cell->contentView().addSubview(line);
    }
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    // Path, delegate and callback are set again on each pass, because a reused cell still carries
    // those of the row it showed before.
    cell->indexPath = path;
    cell->delegate = std::static_pointer_cast<GroupMembersInfoCellDelegate>(
        std::static_pointer_cast<CourseGroupChatDetailViewController>(sharedController()));
    const auto weak = weakSelf();
    cell->petalNewCallback = [weak](const GroupMembersInfoCell::Scores& scores, int64_t uid) {
      if (auto screen = weak.lock()) screen->scores_->showScorePopup(scores, uid);
    };
    if (static_cast<size_t>(path.row) < members_.size()) cell->setContent(members_[static_cast<size_t>(path.row)]);
    return cell;
  }
  const auto& info = sections_[static_cast<size_t>(path.section)][static_cast<size_t>(path.row)];
  switch (info->courseDetailTag) {
    case kNameTag:
    case kTeacherTag: {
      // Settings rows are few and are built anew instead of being dequeued, so no text or switch
      // state is left over from another row.
      auto cell = std::make_shared<CourseInfoRowCell>();
      cell->configure(*info, W);
      return cell;
    }
    case kActivityTag:
    case kExamTag: {
      auto cell = std::make_shared<CourseLinkRowCell>();
      cell->configure(*info, W);
      return cell;
    }
    // The two switch rows, kSilentTag and kPushTag, end up here.
    default: {
      auto cell = std::make_shared<ChatDetailCell>(UITableViewCellStyleDefault, "courseSwitchCell");
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
      cell->configCellWithInfo(info);
      const auto weak = weakSelf();
      // The kind of switch is captured, not the path, so a flip reaches the right action even if
      // the rows have moved since.
      const bool silent = info->courseDetailTag == kSilentTag;
      cell->switchAction = [weak, silent](UISwitch& control) {
        auto screen = weak.lock();
        if (!screen) return;
        if (silent) screen->switches_->silentSwitchAction(control);
        else screen->switches_->pushSwitchAction(control);
      };
      return cell;
    }
  }
}

std::optional<CGFloat> CourseGroupChatDetailViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // The header takes no room while there are no members, though the section itself is there.
  if (isMemberSection(section)) return members_.empty() ? 0 : 40;
  // The first section needs no band, as the table's own header view already leaves a gap of 10.
  return section == 0 ? 0 : 10;
}

std::shared_ptr<UIView> CourseGroupChatDetailViewController::viewForHeaderInSection(UITableView& table,
                                                                                    int64_t section) {
  if (section == 0 && !isMemberSection(section)) return nullptr;
  const CGFloat W = table.bounds().size.width;
  const CGFloat height = isMemberSection(section) ? 40 : 10;
  auto band = course_detail_ns::courseSettingsBand(W, height);
  if (isMemberSection(section)) {
    // The label sits at the bottom of the band: 18 + 22 = 40, the full height.
    auto label = std::make_shared<UILabel>(CGRectMake(10, 18, W - 20, 22));
    label->setFont(UIFont::systemFontOfSize(13));
    // Counts the group's occupants, not members_, so the number does not depend on how many member
    // records were found or on the list being collapsed.
    const int64_t count = chatGroup_ ? static_cast<int64_t>(chatGroup_->occupants().size()) : 0;
    label->setText(stringWithFormat(kMembersHeader, chatCourse_->coursename, count));
    band->addSubview(label);
  }
  return band;
}

std::optional<CGFloat> CourseGroupChatDetailViewController::heightForFooterInSection(UITableView&, int64_t section) {
  // The footer exists while some members are hidden and falls to 0 once expandMembers has run.
  // viewForFooterInSection tests the same condition, so height and view come and go together.
  if (isMemberSection(section) && shownMembers() < members_.size()) return 44;
  return 0;
}

std::shared_ptr<UIView> CourseGroupChatDetailViewController::viewForFooterInSection(UITableView& table,
                                                                                    int64_t section) {
  if (!isMemberSection(section) || shownMembers() >= members_.size()) return nullptr;
  return GroupChatMemberActions::moreMembersFooter(table.bounds().size.width, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->expandMembers();
  });
}

void CourseGroupChatDetailViewController::openPage(const std::string& link, const std::string& title) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = 2;
  auto page = ScreenMakers::make(request);
  // No page could be made for the request, so the tap has no further effect.
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(page, true);
}

void CourseGroupChatDetailViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (isMemberSection(path.section)) {
    // The table may still show a row that the present list no longer has.
    if (static_cast<size_t>(path.row) < members_.size())
      GroupChatMemberActions::openPersonPage(*this, *members_[static_cast<size_t>(path.row)]);
    return;
  }
  if (path.section < 0 || static_cast<size_t>(path.section) >= sections_.size()) return;
  // Taps on the details and on the switch rows match neither tag below and do nothing beyond the
  // deselection.
  const auto& info = sections_[static_cast<size_t>(path.section)][static_cast<size_t>(path.row)];
  if (info->courseDetailTag == kActivityTag) {
    // Course id first, class id second: the order has to match the placeholders in the path. The
    // exam page takes the same two ids but lives on another host.
    openPage(ServiceHosts::scoreHost() + stringWithFormat(kActivityPath, chatCourse_->courseid, chatCourse_->classid),
             kActivityPageTitle);
  } else if (info->courseDetailTag == kExamTag) {
    openPage(CourseApi::getMoocDomain() + stringWithFormat(kExamPath, chatCourse_->courseid, chatCourse_->classid),
             kExamTitle);
  }
}

// Keeps the section headers from sticking a gap too low. The top inset follows the offset up to
// the 10 points of the table's header view: y = 4 gives -4, y = 50 gives -10. Pinned headers
// therefore rest up to 10 points higher, and a band of 10 scrolls out of sight instead of staying
// at the top.
void CourseGroupChatDetailViewController::scrollViewDidScroll(UIScrollView& scroll) {
  const CGFloat y = scroll.contentOffset().y;
  // Pulled down past the top, the inset is left as it is, so the bounce is not disturbed.
  if (y < 0) return;
  UIEdgeInsets inset = scroll.contentInset();
  inset.top = y <= 10 ? -y : -10;
  scroll.setContentInset(inset);
}

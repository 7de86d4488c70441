#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/messages/screens/members/GroupMembersInfoCell.h"
#include "app/messages/screens/settings/CourseChatLeaving.h"
#include "app/messages/screens/settings/CourseChatSwitches.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/messages/screens/settings/GroupChatMemberScores.h"
#include "app/chat/data/records/CourseGroupChatDetailRequest.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class ChatCourse;
class CourseDetailInfo;
class EMGroup;
class MemberInfo;
class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UISwitch;

// The settings of a course's group chat: for a teacher ("管理") mute-all and
// do-not-disturb, the classroom activity history and the members; for a student
// ("课程信息") the course name and teacher, do-not-disturb, the activity history, the
// exams, the first five members until expanded, and "退课" to leave the course
// (hidden from the group's owner). The switches stand only once the service or
// the kit took the change.
class CourseGroupChatDetailViewController : public QMViewController,
                                            public UITableViewDataSource,
                                            public UITableViewDelegate,
                                            public GroupMembersInfoCellDelegate {
 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  using Section = std::vector<std::shared_ptr<CourseDetailInfo>>;
  static constexpr const char* kScreen = CourseGroupChatDetailRequest::kScreen;
  static constexpr const char* kTeacherTitle = "管理";
  static constexpr const char* kStudentTitle = "课程信息";
  static constexpr const char* kExitTitle = "退课";
  static constexpr const char* kDidExitCourse = "didExitCourse";
  static constexpr const char* kMembersHeader = "%@ 全部成员(%d人)";
  // The row reads "课堂活动历史"; the page it opens is titled "课堂历史活动".
  static constexpr const char* kActivityTitle = "课堂活动历史";
  static constexpr const char* kActivityPageTitle = "课堂历史活动";
  static constexpr const char* kActivityPath = "/phoneactivehistory/phonetimelist?courseId=%@&classId=%@";
  static constexpr const char* kExamTitle = "考试";
  static constexpr const char* kExamPath = "/phone/moocAnalysis/examList?courseId=%@&classId=%@";
  static constexpr const char* kMemberCellIdentifier = "memberCellIdentifier";
  static constexpr size_t kCollapsedMembers = 5;
  static constexpr uint64_t kNameTag = 0, kTeacherTag = 1, kSilentTag = 2, kPushTag = 3, kActivityTag = 5,
                            kExamTag = 7;

  CourseGroupChatDetailViewController(std::string chatter, std::shared_ptr<ChatCourse> course);
  ~CourseGroupChatDetailViewController() override;
  static void install();

  void setSwitchAction(std::function<void(bool on)> action) { switchAction_ = std::move(action); }

  void viewDidLoad() override;

  // --- Rows ---
  void configTableViewDataSources();
  const std::vector<Section>& sections() const { return sections_; }
  bool isTeacher() const;
  // The group's owner: its owner is the user's id.
  bool isOwner() const;
  // The mute-all and do-not-disturb switches (made with the view).
  CourseChatSwitches& switches() const { return *switches_; }
  // "退课" (made with the view).
  CourseChatLeaving& leaving() const { return *leaving_; }

  // --- Members ---
  void chatGroupInfo();
  void fetchGroup();
  void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) override;
  void expandMembers();
  const Members& members() const { return members_; }
  bool isExpanded() const { return expanded_; }
  bool isFetching() const { return fetching_ > 0; }
  size_t scoreRequests() const { return scores_ ? scores_->scoreRequests() : 0; }

  // --- Views, for tests ---
  UITableView& tableView() const { return *tableView_; }
  UIButton& exitButton() const { return *exitButton_; }
  ToolbarWithTitle& topBar() const { return *topBar_; }
  const std::shared_ptr<EMGroup>& chatGroup() const { return chatGroup_; }

  // --- Table ---
  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section) override;
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForFooterInSection(UITableView& table, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void scrollViewDidScroll(UIScrollView& scroll) override;

  void showAndDismissMessage(const std::string& text);

 private:
  std::weak_ptr<CourseGroupChatDetailViewController> weakSelf();
  bool isMemberSection(int64_t section) const;
  size_t shownMembers() const;
  void serverPass(std::vector<std::string> friends);
  void openPage(const std::string& link, const std::string& title);

  std::string chatter_;
  std::shared_ptr<ChatCourse> chatCourse_;
  std::function<void(bool)> switchAction_;
  std::shared_ptr<EMGroup> chatGroup_;
  std::vector<Section> sections_;
  Members members_;
  std::vector<std::string> friends_;
  bool expanded_ = false;
  MemberFriendRequests friendRequests_;
  int fetching_ = 0;
  // The members' score flowers (made with the view).
  std::shared_ptr<GroupChatMemberScores> scores_;
  std::shared_ptr<CourseChatSwitches> switches_;
  std::shared_ptr<CourseChatLeaving> leaving_;

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UITableView> tableView_;
  TableRowKeys shownRows_;  // the table's rows by key, per section (made with the view)
  std::shared_ptr<UIButton> exitButton_;
  std::shared_ptr<MessageCenterView> messageView_;
};

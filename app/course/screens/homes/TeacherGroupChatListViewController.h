#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

class Clazz;
class Course;
class EMConversation;
class ToolbarWithTitle;

// "班级列表": the group chats of the teacher's classes of one course, newest
// conversation first (a chat without messages after those with), each row the class
// name with the chat's last message, its time and unread count; a tap opens the
// class's course chat. Rebuilt from the chat kit on every appearance and on every
// unread-count broadcast; it makes no request.
class TeacherGroupChatListViewController : public QMViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate {
 public:
  using ClassList = std::vector<std::shared_ptr<Clazz>>;
  static constexpr const char* kTitle = "班级列表";
  static constexpr const char* kCellIdentifier = "sessionCell";
  static constexpr long kBottomLineTag = 20160602;
  static constexpr long kTopLineTag = 20160603;
  static constexpr CGFloat kRowHeight = 80;

  TeacherGroupChatListViewController();
  ~TeacherGroupChatListViewController() override;

  void setCourse(std::shared_ptr<Course> course) { course_ = std::move(course); }
  const std::shared_ptr<Course>& course() const { return course_; }
  // The opener's own list: its later changes show at the next rebuild.
  void setClassList(std::shared_ptr<ClassList> classList) { classList_ = std::move(classList); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void getGroupSessionInfo();
  void refreshChatMsgIfNeeded(const NSNotification& notification);
  void gotoGroupChat(const std::shared_ptr<Clazz>& clazz);
  void backAction();

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(dataArr_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  const std::vector<std::pair<std::shared_ptr<Clazz>, std::shared_ptr<EMConversation>>>& rows() const {
    return dataArr_;
  }
  UITableView& tableView() const { return *tableView_; }

 private:
  std::shared_ptr<Course> course_;
  std::shared_ptr<ClassList> classList_;
  std::vector<std::pair<std::shared_ptr<Clazz>, std::shared_ptr<EMConversation>>> dataArr_;
  std::shared_ptr<ToolbarWithTitle> toolBar_;
  std::shared_ptr<UITableView> tableView_;
  NSNotificationCenter::ObserverToken observer_{};
};

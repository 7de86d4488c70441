#pragma once

#include <memory>
#include <string>

#include "app/course/screens/older/DiscussCell.h"
#include "app/course/screens/older/DiscussDetailCell.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

class Clazz;
class Course;
class Discuss;
class ProgressHUD;
class ToolbarWithTitle;
class UIButton;
struct NSNotification;

// "讨论": one class discussion with its replies in two levels. The user replies to
// the topic or to a first-level reply (the last reply icon tapped chooses) and
// praises the topic; the topic's counts change on the opener's record too.
class DiscussDetailViewController : public QMViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public UITextFieldDelegate,
                                    public MessageViewDelegate,
                                    public DiscussCellDelegate,
                                    public DiscussDetailCellDelegate {
 public:
  static constexpr const char* kTitle = "讨论";

  static std::shared_ptr<DiscussDetailViewController> initWithCourse(std::shared_ptr<Course> course,
                                                                     std::shared_ptr<Clazz> clazz,
                                                                     std::shared_ptr<Discuss> discuss);
  ~DiscussDetailViewController() override;

  void viewDidLoad() override;
  void loadData();
  void sendAction();
  void praise(const std::shared_ptr<Discuss>& discuss);
  void backAction();
  // The praise text as the service escapes it: "/u" and four hex digits stand for
  // a character, "\r\n" (four characters) for a line break; nothing when it does
  // not read.
  static std::optional<std::string> replaceUnicode(const std::string& text);

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  // UITextFieldDelegate
  bool textFieldShouldReturn(UITextField&) override;
  // MessageViewDelegate
  void tapToCancel() override;
  // DiscussCellDelegate / DiscussDetailCellDelegate
  void discussCellDidClickPraiseButton(DiscussCell&, const std::shared_ptr<Discuss>&) override;
  void discussCellDidClickReplyButton(DiscussCell&, const std::shared_ptr<Discuss>&, int64_t index) override;
  void discussDetailCellDidClickReplyButton(DiscussDetailCell&, const std::shared_ptr<DiscussReply>&,
                                            int64_t index) override;

  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);

  const std::shared_ptr<Discuss>& discuss() const { return discuss_; }
  const std::shared_ptr<Discuss>& discussReply() const { return discussReply_; }
  int64_t currReplyIndex() const { return currReplyIndex_; }
  bool isLoadingData() const { return isLoadingData_; }
  // Loads answered so far (whatever they said), praises answered so far.
  int64_t loadsAnswered() const { return loadsAnswered_; }
  int64_t praisesAnswered() const { return praisesAnswered_; }
  int64_t repliesAnswered() const { return repliesAnswered_; }
  UITableView& tableView() const { return *tableView_; }
  UIView& replyBar() const { return *contentView_; }
  UITextField& replyField() const { return *contentField_; }
  UIButton& sendButton() const { return *replyButton_; }
  MessageView& messageView() const { return *messageView_; }
  const std::string& lastToast() const { return lastToast_; }

 private:
  void showToast(const std::string& text);

  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Discuss> discuss_;
  std::shared_ptr<Discuss> discussReply_;
  int64_t currReplyIndex_ = 0;
  bool isLoadingData_ = false;
  int64_t loadsAnswered_ = 0;
  int64_t praisesAnswered_ = 0;
  int64_t repliesAnswered_ = 0;
  std::string lastToast_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<ProgressHUD> hud_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UITextField> contentField_;
  std::shared_ptr<UIButton> replyButton_;
};

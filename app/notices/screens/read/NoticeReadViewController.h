#pragma once

#include <memory>
#include <string>

#include "app/notices/screens/read/NoticeDetailTableViewCell.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class NoticeInfo;
class ToolbarWithTitle;
class UIButton;
class UserAuthority;

// "通知": an older, simpler page of one notice in a single row. It tells the
// notices service the user has read it and changes nothing locally; the sender
// opens the read and unread receivers from the title bar; a tapped picture opens
// the picture viewer.
class NoticeReadViewController : public QMViewController,
                                 public UIMyTableViewDataSource,
                                 public UIMyTableViewDelegate,
                                 public NoticeDetailTableViewCellDelegate {
 public:
  static constexpr const char* kTitle = "通知";
  static constexpr const char* kBackImage = "goback_button_background.png";
  static constexpr const char* kReadCountImage = "read_count_tip.png";
  static constexpr const char* kCellIdentifier = "TopicCell";

  static std::shared_ptr<NoticeReadViewController> create(const NoticeReadRequest& request);

  void setNoticeInfo(std::shared_ptr<NoticeInfo> notice) { noticeInfo_ = std::move(notice); }
  const std::shared_ptr<NoticeInfo>& noticeInfo() const { return noticeInfo_; }
  void setUserAuth(std::shared_ptr<UserAuthority> auth) { userAuth_ = std::move(auth); }
  const std::shared_ptr<UserAuthority>& userAuth() const { return userAuth_; }

  void viewDidLoad() override;

  void showReadCountView();
  // Tells the service, off the main thread; the answer is not used.
  void readNotice();
  void toGoBack();

  // NoticeDetailTableViewCellDelegate
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                             bool showSubViews) override;
  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return noticeShown() ? 1 : 0; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return topicCellHeight_; }
  void TableViewWillBeginDragging(UITableView&) override;

  // For tests.
  ToolbarWithTitle& titleBar() const { return *bar_; }
  UIButton& readCountButton() const { return *readCountButton_; }
  UIMyTableView& replyTable() const { return *replyTable_; }
  NoticeDetailTableViewCell* noticeCell() const;
  CGFloat topicCellHeight() const { return topicCellHeight_; }
  // Whether the read request has been answered (whatever it said).
  bool readAnswered() const { return readAnswered_; }

 private:
  bool noticeShown() const { return noticeInfo_ && !(noticeInfo_->title.empty() && noticeInfo_->insertTime.empty()); }
  // A notice handed over with only an id (or none) is loaded first.
  void loadBareNotice();
  void showNotice();

  std::shared_ptr<NoticeInfo> noticeInfo_;
  std::shared_ptr<UserAuthority> userAuth_;
  std::string requestedId_;
  CGFloat topicCellHeight_ = 0;
  bool isShowSubViews_ = false;
  bool readAnswered_ = false;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> readCountButton_;
  std::shared_ptr<UIMyTableView> replyTable_;
};

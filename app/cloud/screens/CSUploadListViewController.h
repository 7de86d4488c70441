#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/screens/CloudStorgeTableViewCell.h"
#include "platform/net/QueuedRequestDelegate.h"
#include "platform/ui/UITableView.h"

class CSResourceInfor;
class QueuedRequest;
class ToolbarWithTitle;

// The cloud disk's upload queue and the "上传列表" screen in one object, one for
// the whole process. Tasks belong to the user who added them: only the current
// user's tasks are read, shown and started, one request at a time in the order
// added; uploads go on while the user is elsewhere. A paused or deleted task's
// request is cancelled without a word, so nothing it does afterwards is heard.
class CSUploadListViewController : public CloudScreen<CSUploadListViewController>,
                                   public UITableViewDataSource,
                                   public UITableViewRowEditing,
                                   public UITableViewDelegate,
                                   public CloudStorgeTableViewCellDelegate,
                                   public QueuedRequestDelegate {
 public:
  using Tasks = std::vector<std::shared_ptr<CSResourceInfor>>;
  static constexpr const char* kTitle = "上传列表";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr double kRowHeight = 58;
  static constexpr double kUploadTimeout = 20;

  static std::shared_ptr<CSUploadListViewController> sharedViewController();

  // Adds and queues tasks (the picker's books, each waiting): an equal task (name
  // and fingerprint) is replaced in place, others are appended.
  void addTaskWithDataInfors(const Tasks& tasks);
  // Restarts a failed or paused task, pauses a waiting or running one.
  void didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) override;
  void deleteTaskAtRow(int64_t row);
  void GoBack();

  // A stored path moved to this installation's Library or Documents folder; ""
  // when it holds neither.
  static std::string getRealResFilePathWithPath(const std::string& stored);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath&) override {
    return std::string(kDeleteTitle);
  }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  void requestStarted(QueuedRequest& request) override;
  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;

  const Tasks& tasks() const { return tasks_; }
  const std::shared_ptr<CSResourceInfor>& runningTask() const { return running_.task; }
  UITableView* table() const { return table_.get(); }

  // Tests: forget everything, as a new process would; the cancelled request,
  // which lives until its transfer has ended, is handed back to wait for.
  static std::weak_ptr<QueuedRequest> resetForTesting();

 private:
  struct Upload {
    std::shared_ptr<CSResourceInfor> task;
    std::string path;
    std::shared_ptr<QueuedRequest> request;
  };

  // Reads the current user's tasks once per user; another user's queue is dropped
  // and its request cancelled.
  void initVars();
  void enqueue(const std::shared_ptr<CSResourceInfor>& task, std::string path);
  void startNextIfIdle();
  void cancelUploadOf(const CSResourceInfor& task);
  void finishRunning(bool succeeded);
  void store(const CSResourceInfor& task);
  void reloadRows();

  std::string owner_;
  bool loaded_ = false;
  Tasks tasks_;
  std::deque<Upload> waiting_;
  Upload running_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UITableView> table_;
};

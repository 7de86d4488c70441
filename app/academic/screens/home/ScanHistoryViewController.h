#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/me/screens/views/sideCellDefaultView.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class book_info;

// The books found by scanning their ISBN, newest first: delete mode, and an entry
// opened by looking the book up again in the unit's book search (its detail page),
// or, for an entry known only by its holdings page, that page in the browser.
class ScanHistoryViewController : public QMViewController,
                                  public sideCellDefaultViewDelegate,
                                  public UIMyTableViewDataSource,
                                  public UITableViewRowEditing,
                                  public UIMyTableViewDelegate {
 public:
  static constexpr const char* kScreenName = ScanHistoryRequest::kScreen;
  static constexpr const char* kTitle = "扫描历史";
  static constexpr const char* kEmptyText = "暂无扫描记录";
  static constexpr const char* kEmptyDetail = "请点击首页左下角扫描图标进行扫描";
  static constexpr const char* kNotFoundText = "抱歉，没有查到此书!";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr CGFloat kRowHeight = 68;

  ScanHistoryViewController();
  ~ScanHistoryViewController() override;
  static void install();

  void viewDidLoad() override;
  const std::vector<std::shared_ptr<book_info>>& listdata() const { return listdata_; }
  bool isEditing() const { return bIsEditing_; }
  bool lookingUp() const { return lookingUp_; }
  // Lookups whose answer reached the main thread, dropped or not (tests).
  int lookupReplies() const { return lookupReplies_; }
  UIMyTableView& table() const { return *mytableView_; }
  UILabel& countLine() const { return *labelResultInfor_; }
  UIButton& editButton() const { return *editButton_; }
  UIButton& backButton() const { return *doneButton_; }
  MessageCenterView& hintBox() const { return *messageView_; }
  sideCellDefaultView* defaultView() const { return defaultView_.get(); }
  // The lookup's address for a word, or "" when the entry's links give none.
  static std::string lookupWord(const book_info& entry);

  void getHistoryData();
  void ScanShowDefaultView();
  void switchEditStatus();
  void doneButtonBeClicked();
  void openEntry(size_t row);

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleDelete;
  }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return "删除";
  }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

 private:
  std::weak_ptr<ScanHistoryViewController> weakSelf();
  void goResultPage(const std::string& url);
  void cancelLookup();
  void applyLookup(const Json& reply);
  void pushBookDetailViewController();
  void pushWebBrowserViewController();
  void failedLoadNewData();
  void endLookup();
  void updateCount();
  void setEditLook(bool editing);

  std::vector<std::shared_ptr<book_info>> listdata_;
  std::shared_ptr<book_info> bookInfor_;
  bool bIsEditing_ = false;
  bool hasGoback_ = false;
  bool lookingUp_ = false;
  int lookupReplies_ = 0;
  // The running lookup: its flag is set on the main thread and read by the lookup's
  // thread, and its token ends the transfer.
  struct LookupCancel {
    std::atomic<bool> cancelled{false};
    HttpCancelToken token;
  };
  std::shared_ptr<LookupCancel> cancel_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> editButton_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UIMyTableView> mytableView_;
  std::shared_ptr<UILabel> labelResultInfor_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<sideCellDefaultView> defaultView_;
};

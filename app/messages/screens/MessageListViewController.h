#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/messages/screens/MessageListSearchView.h"
#include "app/messages/screens/MessagePaging.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class MessageInfo;
class QMPromptView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UISwipeGestureRecognizer;

// What the list of one category tells the message centre: the category's counts.
class MessageListViewControllerDelegate {
 public:
  static constexpr const char* kMessageCategoryNoReadCountKey = "kMessageCategoryNoReadCountKey";
  static constexpr const char* kMessageCategoryUpdateTimeKey = "kMessageCategoryUpdateTimeKey";
  static constexpr const char* kHasMessageCategoryKey = "kHasMessageCategoryKey";
  static constexpr const char* kMessageCategoryIdKey = "kMessageCategoryIdKey";

  virtual ~MessageListViewControllerDelegate() = default;
  virtual void resetMessageCategoryViewWithDictionary(const Json& report) { (void)report; }
};

// The server messages of one category, page by page: pull down to reload, pull up
// for more, the search within the category, a swipe to delete, and a tap that
// marks the message read here and opens its page in the web-app host.
class MessageListViewController : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UITableViewRowEditing,
                                  public UIMyTableViewDelegate,
                                  public MessageListSearchViewDelegate,
                                  public UIAlertViewDelegate {
  struct Passkey {};

 public:
  static constexpr const char* kScreen = "MessageListViewController";
  static constexpr const char* kSearchPlaceholder = "搜索";

  static std::shared_ptr<MessageListViewController> create();
  explicit MessageListViewController(Passkey) {}
  // The registry's maker: `messageCategoryId`, `extend_param`, `toolbarTitle`.
  static void install();

  int64_t messageCategoryId = 0;
  std::string extend_param;
  std::string toolbarTitle;
  std::weak_ptr<MessageListViewControllerDelegate> delegate;

  void viewDidLoad() override;
  void getMessages(bool refresh);
  void didSelectRowWithInfo(const std::shared_ptr<MessageInfo>& message);
  void didDeleteRowWithInfo(const std::shared_ptr<MessageInfo>& message);
  void didRefreshData(bool refresh);
  void searchBtnAction();
  void showAndDismissMessage(const std::string& text);

  const std::vector<std::shared_ptr<MessageInfo>>& messages() const { return paging_.items(); }
  const MessagePaging& paging() const { return paging_; }
  int64_t allCount() const { return allCount_; }
  int64_t allNoRead() const { return allNoRead_; }
  int64_t updateTime() const { return updateTime_; }
  UIMyTableView& listView() const { return *tableView_; }
  QMPromptView& promptView() const { return *promptView_; }
  MessageCenterView& messageView() const { return *messageView_; }
  UIButton& searchButton() const { return *searchButton_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  MessageListSearchView* searchView() const { return searchView_.get(); }

  // The list.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(paging_.items().size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleDelete;
  }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return MessageListSearchView::kDeleteTitle;
  }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { getMessages(true); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { getMessages(false); }

  // The search.
  void didSelectRowWithInfo(MessageListSearchView&, const std::shared_ptr<MessageInfo>& message) override {
    didSelectRowWithInfo(message);
  }
  void didDeleteRowWithInfo(MessageListSearchView&, const std::shared_ptr<MessageInfo>& message) override {
    didDeleteRowWithInfo(message);
  }
  void didRefreshData(MessageListSearchView&, bool refresh) override { didRefreshData(refresh); }
  void dismissWithSearchWords(MessageListSearchView&, const std::vector<std::string>&) override;

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<MessageListViewController> weakSelf();
  void createMessageView();
  void pageArrived(const MessagePage& page);
  void report(bool hasMessages);
  void goBack();

  MessagePaging paging_;
  int64_t allCount_ = 0;
  int64_t allNoRead_ = 0;
  int64_t updateTime_ = 0;
  std::optional<size_t> deleteIndex_;

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIMyTableView> tableView_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<QMPromptView> promptView_;
  std::shared_ptr<UISwipeGestureRecognizer> backSwipe_;
  std::shared_ptr<MessageListSearchView> searchView_;
};

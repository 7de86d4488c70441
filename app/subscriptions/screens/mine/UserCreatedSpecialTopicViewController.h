#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/PagedList.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIViewController.h"

class LoadView;
class MessageView;
class SearchUserCreatedSpecialTopicView;
class SpecialTopicInfo;
class ToolbarWithTitle;
struct SpecialTopicListAnswer;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;

// What a special-topic row tells its owner; both optional (false: not answered).
class UserCreatedSpecialTopicDelegate {
 public:
  virtual ~UserCreatedSpecialTopicDelegate() = default;
  virtual bool didTriggerAddToEventInCellWithInfo(const std::shared_ptr<SpecialTopicInfo>&) { return false; }
  virtual bool didTriggerCancelEventInCellWithInfo(const std::shared_ptr<SpecialTopicInfo>&) { return false; }
};

// Told of the special-topic search overlay's events; every operation is optional.
class SearchUserCreatedSpecialTopicViewDelegate {
 public:
  virtual ~SearchUserCreatedSpecialTopicViewDelegate() = default;
  virtual void dismissSearchUserCreatedSpecialTopicWithKey(const std::string*) {}
  virtual void didSelectRowInSearchUserCreatedSpecialTopicView(const std::shared_ptr<SpecialTopicInfo>&) {}
  virtual void didTapAddButtonInSearchUserCreatedSpecialTopicView(const std::shared_ptr<SpecialTopicInfo>&) {}
  virtual void didTapCancelButtonInSearchUserCreatedSpecialTopicView(const std::shared_ptr<SpecialTopicInfo>&) {}
};

// One special topic: cover, name, "订阅:<count>    <time>" and, when the topic's
// subscription state is known, an add or a subscribed button.
class UserCreatedSpecialTopicCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "specialTopicCell";
  static constexpr const char* kAddImage = "rss_add_to_collection_study_border_new.png";
  static constexpr const char* kDoneImage = "rss_add_to_collection_done_study_new.png";

  explicit UserCreatedSpecialTopicCell(const std::string& reuseIdentifier);

  void setDelegate(std::weak_ptr<UserCreatedSpecialTopicDelegate> delegate) { delegate_ = std::move(delegate); }
  void setAddButtonHidden(bool hidden) { addButtonHidden_ = hidden; }
  bool addButtonHidden() const { return addButtonHidden_; }
  // A topic with the `Id` of the one shown changes nothing.
  void setSpecialTopicInfo(const std::shared_ptr<SpecialTopicInfo>& topic);
  const std::shared_ptr<SpecialTopicInfo>& specialTopicInfo() const { return topic_; }
  // "订阅:%ld    %@" with the count and the recent-time text.
  static std::string detailText(const SpecialTopicInfo& topic);

  UILabel& titleLabel() const { return *title_; }
  UILabel& detailLabel() const { return *detail_; }
  UIButton& addButton() const { return *add_; }
  UIButton& doneButton() const { return *done_; }

  void layoutSubviews() override;

 private:
  void tappedAdd();
  void tappedDone();

  std::shared_ptr<SpecialTopicInfo> topic_;
  bool addButtonHidden_ = false;
  std::weak_ptr<UserCreatedSpecialTopicDelegate> delegate_;
  std::shared_ptr<UIImageView> logo_;
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UILabel> detail_;
  std::shared_ptr<UIButton> add_;
  std::shared_ptr<UIButton> done_;
};

// The special topics one user made, page by page in the server's order; a row
// opens the topic's web page. Only reads. Opened with a
// UserCreatedSpecialTopicRequest.
class UserCreatedSpecialTopicViewController : public UIViewController,
                                              public UIMyTableViewDataSource,
                                              public UIMyTableViewDelegate,
                                              public UserCreatedSpecialTopicDelegate,
                                              public SearchUserCreatedSpecialTopicViewDelegate {
 public:
  static constexpr const char* kScreenName = "UserCreatedSpecialTopicViewController";
  static constexpr const char* kTitle = "创作的专题";
  static constexpr const char* kEmptyText = "还没有创作专题哦";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr CGFloat kRowHeight = 75;

  static std::shared_ptr<UserCreatedSpecialTopicViewController> create(const std::string& showUserName,
                                                                       const std::string& showUserUID,
                                                                       const std::string& showUserPUID = "");
  // Registers the maker of the registry name.
  static void install();

  const std::string& showUserName() const { return showUserName_; }
  const std::string& showUserUID() const { return showUserUID_; }
  const std::vector<std::shared_ptr<SpecialTopicInfo>>& topics() const { return topics_.items(); }
  // The last page loaded (0: none yet).
  int64_t pageCounter() const { return topics_.nextPage() - 1; }
  bool isLoading() const { return topics_.loading(); }
  bool isSearchBarHidden() const { return isSearchBarHidden_; }

  UIMyTableView* listTableView() const { return table_.get(); }
  ToolbarWithTitle* titleBar() const { return toolbar_.get(); }
  UILabel* emptyLabel() const { return emptyLabel_.get(); }
  UIView* endFooter() const { return endFooter_.get(); }
  LoadView* reloadView() const { return reloadView_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  UIActivityIndicatorView* spinner() const { return spinner_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // Page 1 with `restart`, else the next page; nothing while a page loads.
  void getSpecialTopicList(bool restart = true);
  void reloadFromPlaceholder();
  void goBack();
  // Opens a topic's page (a row of the list or of the search).
  void openTopic(const std::shared_ptr<SpecialTopicInfo>& topic);
  // Whether the list shown is the current user's own (no add buttons then).
  static bool isOwnList(const std::string& puid, const std::string& uid);

  // --- the search overlay (never shown while isSearchBarHidden, as configured) ---
  void showSectionSearchView();
  SearchUserCreatedSpecialTopicView* searchView() const { return searchView_.get(); }
  void dismissSearchUserCreatedSpecialTopicWithKey(const std::string*) override;
  void didSelectRowInSearchUserCreatedSpecialTopicView(const std::shared_ptr<SpecialTopicInfo>& topic) override;
  void didTapAddButtonInSearchUserCreatedSpecialTopicView(const std::shared_ptr<SpecialTopicInfo>& topic) override;
  void didTapCancelButtonInSearchUserCreatedSpecialTopicView(const std::shared_ptr<SpecialTopicInfo>& topic) override;

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

 private:
  std::shared_ptr<UserCreatedSpecialTopicViewController> self();
  void pageArrived(int64_t page, const std::optional<SpecialTopicListAnswer>& answer);
  bool isOwnList() const;

  std::string showUserName_;
  std::string showUserUID_;
  std::string showUserPUID_;
  // The pages loaded; the list is whole once it holds the first page's `total_`
  // topics.
  PagedList<std::shared_ptr<SpecialTopicInfo>> topics_;
  int64_t total_ = 0;
  int64_t pageCount_ = 0;
  bool isSearchBarHidden_ = true;

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIView> endFooter_;
  std::shared_ptr<UILabel> emptyLabel_;
  std::shared_ptr<LoadView> reloadView_;
  std::shared_ptr<SearchUserCreatedSpecialTopicView> searchView_;
};

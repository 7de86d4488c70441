#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/friends/screens/FriendActions.h"
#include "app/friends/screens/groups/GMemberChoice.h"
#include "app/friends/screens/groups/GMemberPages.h"
#include "app/friends/screens/groups/GMemberSearchView.h"
#include "app/friends/data/records/GMemberListRequest.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

class PersonListViews;
class ToolbarWithTitle;
class UIButton;

// "成员列表": the members of one group (20 a page) or one teaching class (40 a
// page), in four uses by its request: browsing (a tap opens the person page),
// picking receivers or invitees (the choice posted as "SelectGroupFinished" or
// "SelectClassFinished", back to the composer below), picking chat members (a
// single chat, a new group chat or members added to the open one), and the
// mention picker (the choice handed to the delegate on confirm). Pages load one at
// a time (`GMemberPages`); the working choice (`GMemberChoice`) is shared with the
// search overlay. Registered by
// `FriendScreens::install` through `GMemberListRequest`.
class GMemberListViewController : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate,
                                  public PersonTableViewCellDelegate,
                                  public FriendActionsHost,
                                  public GMemberSearchViewDelegate,
                                  public UIAlertViewDelegate {
 public:
  static constexpr const char* kTitle = "成员列表";
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr const char* kEmptyConfirm = "    确定";
  static constexpr const char* kConfirmFormat = "确定(%d)";
  static constexpr const char* kEndOfList = "亲，已经到底啦~(>_<)~~";
  static constexpr int64_t kGroupPageSize = GMemberPages::kGroupPageSize;
  static constexpr int64_t kClassPageSize = GMemberPages::kClassPageSize;
  static constexpr int64_t kSearchHistoryChannel = 7;

  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Students = std::vector<std::shared_ptr<Student>>;

  static std::shared_ptr<GMemberListViewController> create(const GMemberListRequest& request);
  static void install();
  GMemberListViewController();
  ~GMemberListViewController() override;

  // --- Settings (the request's) ---
  GMemberListRequest settings;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void goBack();
  void submitInvitePersons();
  void loadPage(int64_t page);
  // The tapped record (a row, or a search result) changes the working selection.
  void didSelectInfoWith(const PersonRowRecord& record, bool selectMode) override;
  void setSelectedPerson(const PersonRowRecord& record);
  bool isContainsObjectInTemp(const PersonRowRecord& record) const;
  void setSelectedCount(size_t count);
  void showSearchBar();
  void createGroupChat();

  // --- For tests ---
  const Persons& groupRows() const { return pages_->groupRows(); }
  const Students& classRows() const { return pages_->classRows(); }
  const Persons& selectedPersons() const { return choice_.persons(); }
  const Students& selectedStudents() const { return choice_.students(); }
  int64_t curPageNum() const { return pages_->curPageNum(); }
  bool hasLoadAll() const { return pages_->hasLoadAll(); }
  bool isLoading() const { return pages_->isLoading(); }
  int64_t pagesArrived() const { return pages_->pagesArrived(); }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  UIMyTableView& table() const { return *tableView_; }
  PersonListViews& hints() const { return *hints_; }
  GMemberSearchView* searchView() const { return searchView_.get(); }

  // UIMyTableView
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 60; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) override;
  // Rows
  void didAddOrCancelFriend(const PersonRowRecord& record) override;
  void didClickPital(const PersonRowRecord& record) override;
  // FriendActionsHost
  PersonListViews& friendActionHints() override { return *hints_; }
  void addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void needCheckInfo(const std::string& friendUid) override;
  // GMemberSearchViewDelegate
  void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) override;
  void didOperation(const std::shared_ptr<PersonInfo>& person) override;
  void didSubmit() override { submitInvitePersons(); }
  bool searchHasSelected(const std::string& uid) const override;
  // UIAlertViewDelegate
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::shared_ptr<GMemberListViewController> self();
  bool classMode() const { return settings.grouptype == 2; }
  std::string listId() const;
  void getInfoSuccess(int64_t page);
  void requestStatistics();
  // The picked members, or students in class mode.
  size_t pickedCount() const;
  void openPersonPage(const PersonInfo& person);
  void returnToComposer();

  GMemberChoice choice_;
  std::shared_ptr<GMemberPages> pages_;
  std::shared_ptr<FriendActions> friendActions_;

  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIMyTableView> tableView_;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<GMemberSearchView> searchView_;
  std::shared_ptr<UIAlertView> forwardAlert_;
};

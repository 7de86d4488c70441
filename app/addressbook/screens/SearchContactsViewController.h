#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonListScreen.h"
#include "app/contacts/data/records/ContactsPickMode.h"
#include "app/contacts/data/records/DepartmentViewDelegate.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/friends/screens/FriendActions.h"
#include "app/friends/screens/PickedChats.h"
#include "app/widgets/UIMyTableView.h"

class ContactsWordsPanel;
class DepartmentInfo;
class AlertAnswer;
class PersonInfo;
class PersonListEngine;
class PersonListViews;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class UITextField;
class UITextFieldDelegate;

// What the contacts search hands back to the screen that opened it.
// Every call has an empty default, so an opener answers only what it needs.
class SearchContactsViewDelegate {
 public:
  virtual ~SearchContactsViewDelegate() = default;
  virtual void didDismissViewControllerCompletion() {}
  virtual void didSearchContactsAddAllSelected(const std::vector<std::shared_ptr<PersonInfo>>&, bool directToFromVc) {
    (void)directToFromVc;
  }
  virtual void didSearchContactsItemSelected(const std::shared_ptr<PersonInfo>&) {}
  virtual void didSearchContactsAddObject(const std::shared_ptr<PersonInfo>&) {}
  virtual void didSearchContactsRemoveObjectAtIndex(const std::shared_ptr<PersonInfo>&) {}
  virtual void didSearchContactsRemoveObject(const std::shared_ptr<PersonInfo>&) {}
};

// The full-screen contacts search: the recent words ("最近搜索", channel 2 of the
// contacts cache) while the field is edited, then the departments found ("部门") and
// the persons in letter sections. It searches the contacts cache or a handed-over
// list (letter case and diacritics ignored). Only the latest word's answer is shown.
class SearchContactsViewController : public PersonListScreen<>,
                                     public UIMyTableViewDataSource,
                                     public UIMyTableViewDelegate,
                                     public PersonTableViewCellDelegate,
                                     public DepartmentViewDelegate,
                                     public FriendActionsHost,
                                     public ContactsPurpose {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  static constexpr const char* kPlaceholder = "请输入关键字";
  static constexpr const char* kNothingFoundText = "抱歉，没有找到相应结果";
  static constexpr CGFloat kRowHeight = 60;
  static constexpr CGFloat kHeaderHeight = 24;

  SearchContactsViewController();
  ~SearchContactsViewController() override;

  // --- set by the opener ---
  bool isSelectMode = false;
  Persons selectedListArray;
  Departments selectedDeptListArray;
  Persons friendListArray;
  std::weak_ptr<SearchContactsViewDelegate> delegate;
  void setLoacalDataWithArr(const Persons& persons);

  // A person of a handed-over list matches when its name, phone, e-mail, pinyin or
  // short pinyin holds the word, letter case and diacritics ignored.
  static bool matches(const PersonInfo& person, const std::string& word);
  // The two searches, as the worker runs them: copies of the list's matches in its
  // order; the cache's persons with a uid and its departments.
  static Persons matchesIn(const Persons& list, const std::string& word);
  static void searchCache(const std::string& word, Persons& persons, Departments& departments);

  void viewDidLoad() override;
  void goBack() override;
  // Typing (nothing while a composition is pending), the return key (trimmed, saved)
  // and a recent word (saved).
  void textChanged();
  void searchReturned();
  // A tapped recent word (saved).
  void wordChosen(const std::string& word);
  void startSearch(const std::string& word);
  // The confirm, by purpose: the hosted page, the notice composer, the chat's new
  // members, a new group chat (asking first when an item is being forwarded), else
  // the opener.
  void submitInvitePersons();
  void setAllTempSelected();
  // The department page's choice replaces the ticks and goes to the opener.
  void didSubmitAllSelectedInfo(const DepartmentPick& pick, int64_t type) override;
  void createSingleChat(const std::shared_ptr<PersonInfo>& person);

  // --- rows ---
  void didClickPital(const PersonRowRecord&) override;
  void didAddOrCancelFriend(const PersonRowRecord&) override;
  PersonListViews& friendActionHints() override { return *hints_; }
  void addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void needCheckInfo(const std::string& friendUid) override;
  void setSelectedCount();

  // --- list callbacks ---
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override;
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  CGFloat heightForHeaderInSection(UITableView&, int64_t) override { return kHeaderHeight; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // --- state, for tests ---
  const PersonListEngine& engine() const { return *engine_; }
  const Departments& departmentListArray() const { return departmentListArray_; }
  const Persons& tempSelPersonArray() const { return tempSelPersonArray_; }
  const Departments& tempSelDeptArray() const { return tempSelDeptArray_; }
  int64_t answersApplied() const { return answersApplied_; }
  uint64_t generation() const { return generation_; }
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& indexPath) const;
  UITextField* searchField() const { return field_.get(); }
  UIMyTableView* myTableView() const { return table_.get(); }
  ContactsWordsPanel* wordsPanel() const { return panel_.get(); }
  PersonListViews* hints() const { return hints_.get(); }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  // Applies an answer of the search for `generation` (older ones are dropped).
  void applyAnswer(uint64_t generation, bool found, Persons persons, Departments departments);

 private:
  const PersonListViews* listViews() const override { return hints(); }
  std::shared_ptr<SearchContactsViewController> self();
  void clearResults();
  void showResults(bool on);
  int64_t fixedSections() const { return departmentListArray_.empty() ? 0 : 1; }
  void toggleTick(const std::shared_ptr<PersonInfo>& person);
  void fieldBeganEditing();
  PickedChats::ShowError hintError();
  void addChatMembers();
  void createGroupChat();

  std::unique_ptr<PersonListEngine> engine_;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<FriendActions> friendActions_;
  Persons localListArray_;
  bool isLocalAddressData_ = false;
  Departments departmentListArray_;
  Persons tempSelPersonArray_;
  Departments tempSelDeptArray_;
  std::shared_ptr<AlertAnswer> alertAnswer_;
  std::string searchWord_;
  uint64_t generation_ = 0;
  int64_t answersApplied_ = 0;

  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UITextField> field_;
  std::shared_ptr<UITextFieldDelegate> fieldAnswer_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<ContactsWordsPanel> panel_;
  std::shared_ptr<UIMyTableView> table_;
};

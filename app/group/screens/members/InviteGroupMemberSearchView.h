#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/records/DepartmentViewDelegate.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"

class DepartmentInfo;
class MessageCenterView;
class PersonInfo;
class PersonListEngine;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIScrollView;
struct NSNotification;

// What the invitation search hands its owner.
class InviteGroupMemberSearchViewDelegate {
 public:
  virtual ~InviteGroupMemberSearchViewDelegate() = default;
  // The view asks to be closed (the word is always empty).
  virtual void dismissDiscoverySearchViewWithSearchWords1(const std::string& words) = 0;
  // The working pick: the ticked persons and the departments a department level
  // reported (the owner's own departments while none reported).
  virtual void didMyContactsAddSelectMemberObject(const DepartmentPick& pick) = 0;
};

// The invitation screen's search over the cached unit contacts: the field with the
// recent words (invitation searches, type 9), the matching departments and the
// persons in letter sections; persons are ticked into a working pick, a department
// opens its level to pick from, and the confirm button hands the pick to the owner.
// Everything is local: no service request.
class InviteGroupMemberSearchView : public SearchOverlayView,
                                    public ChannelBarViewDelegate,
                                    public DepartmentViewDelegate {
  struct Passkey {};

 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  static constexpr const char* kNoMatchText = "抱歉，没有找到相应结果";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kBlankWordText = kInvalidWordsText;
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kIdleConfirmTitle = "    确定";
  static constexpr const char* kDepartmentScreen = "DepartmentViewController";
  static constexpr CGFloat kRowHeight = 60;
  static constexpr double kSlideDuration = kFieldSlideSeconds;
  static constexpr double kSaveDelay = 0.3;
  static constexpr double kHintSeconds = 3;

  static std::shared_ptr<InviteGroupMemberSearchView> create(CGRect frame, bool hidePlaceHolderImage);
  InviteGroupMemberSearchView(Passkey, CGRect frame);

  std::weak_ptr<InviteGroupMemberSearchViewDelegate> delegate;
  bool isSelectMode = false;
  bool actionCreateSingleChat = false;
  // The owner's picks: they seed the working pick at each appearance and show ticked.
  Persons selectedListArray;
  Departments selectedDeptListArray;
  void setPlaceholder(const std::string& placeholder);

  void showSearchBar();
  void dismissSearchBar();

  // Searching and ticking.
  void getSearchResultWithWords(const std::string& word);
  void setSelectedPerson(const std::shared_ptr<PersonInfo>& person);
  void setSelectedCount();
  void saveSearchRecordWithWords1(const std::string& word);
  void deleteAllWords();
  void confirm();
  void close();

  // Field, words bar, list.
  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  // A department level's report (its confirm button and its way back alike).
  void didSubmitAllSelectedMemberInfo(const DepartmentPick& pick, int64_t type) override;

  // For tests.
  const std::vector<std::string>& historyWords() const { return words_; }
  const std::string& searchWords() const { return searchWords_; }
  const Departments& departmentHits() const { return departments_; }
  const std::vector<Persons>& personSections() const;
  const std::vector<std::string>& indexLetters() const;
  const Persons& tempPersons() const { return tempPersons_; }
  const Departments& tempDepartments() const { return tempDepartments_; }
  bool showsResults() const;
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UIButton& confirmButton() const { return *confirm_; }
  UIButton& backButton() const { return *back_; }
  UIButton& trashButton() const { return *trash_; }
  UIMyTableView& resultTable() const { return *resultTable_; }
  ChannelBarView& wordsBar() const { return *wordsBar_; }
  MessageCenterView& hintBox() const { return *hint_; }

 private:
  std::weak_ptr<InviteGroupMemberSearchView> weakView();
  void build(bool hidePlaceHolderImage);
  void fieldChanged();
  void search(const std::string& word);
  void clearResults();
  void readWords();
  void showResults();
  void showHistory();
  void resetToolbarSubView(bool show);
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override;
  void fitHistory(double keyboardHeight, double duration);
  void openDepartment(const std::shared_ptr<DepartmentInfo>& department);
  void handOver();
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& path) const;

  std::unique_ptr<PersonListEngine> engine_;
  Departments departments_;
  Persons tempPersons_;
  Departments tempDepartments_;
  std::vector<std::string> words_;
  std::string searchWords_;
  bool confirmShown_ = false;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<UIButton> confirm_;
  std::shared_ptr<UIButton> trash_;
  std::shared_ptr<ChannelBarView> wordsBar_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
};

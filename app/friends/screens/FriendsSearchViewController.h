#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonListScreen.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"

class AlertAnswer;
class PersonInfo;
class PersonListViews;
class ToolbarWithTitle;
class UIButton;
class UIScrollView;
class UITextField;
class UITextFieldDelegate;

// What the friend search hands back to the list that opened it; every call is optional.
class FriendsSearchViewDelegate {
 public:
  virtual ~FriendsSearchViewDelegate() = default;
  virtual void didSearchContactsAddAllSelected(const std::vector<std::shared_ptr<PersonInfo>>& selection) {
    (void)selection;
  }
  virtual void didDismissViewControllerCompletion() {}
  // The chat modes: a person to chat with (mode 3), and the confirm of modes 4 and 5
  // after the selection came back, done as the list itself does them.
  virtual void searchDidChooseChatPerson(const std::shared_ptr<PersonInfo>& person) { (void)person; }
  virtual void searchDidConfirmPick() {}
};

// The search of the friend list and of the starred friends: the opener's persons
// that match a word (letter case and diacritics ignored), then in most modes the
// service's users found for it. Recent words of channel 5 in a word bar. In select
// mode rows tick and the confirm hands the pick back. Only the latest word's answer
// is shown.
class FriendsSearchViewController : public PersonListScreen<>,
                                    public UIMyTableViewDataSource,
                                    public UIMyTableViewDelegate,
                                    public FriendsTableViewCellDelegate,
                                    public ChannelBarViewDelegate {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  static constexpr const char* kPlaceholder = "请输入关键字";
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoWordsText = "暂无搜索记录！";
  static constexpr const char* kNothingFoundText = "抱歉，没有找到相应结果";
  static constexpr const char* kPrivateSubscriptions = "该好友订阅不公开哦，请查看其他好友的订阅吧";
  static constexpr const char* kUnstarQuestion = "您确定要取消特别关注？";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kGroupInviter = "InviteGroupMemberViewController";
  static constexpr int64_t kWordsChannel = 5;
  static constexpr int64_t kNetworkPageSize = 99999;
  static constexpr CGFloat kRowHeight = 60;

  FriendsSearchViewController();
  ~FriendsSearchViewController() override;

  // --- set by the opener ---
  bool isSelectMode = false;
  int64_t nextActionType = 0;
  std::weak_ptr<FriendsSearchViewDelegate> delegate;
  Persons selectedListArray;
  Persons friendListArray;
  // The list to search: the opener's own person objects, so ticks and stars are shared.
  void setLoacalDataWithArr(const Persons& persons) { localListArray_ = persons; }
  // Whether a mode asks the service too (not 3, 4, 5, 6 and 9).
  static bool searchesNetwork(int64_t mode);

  void viewDidLoad() override;
  void BtnCancelPressed();
  void searchReturned();
  void didChangeChannel(int64_t index, int64_t style) override;
  void deleteSearchRecordAll();
  void goSearchPerson(const std::string& word);
  void getPersonListSucceed(uint64_t generation, Persons persons);
  void getPersonListFailed(uint64_t generation);
  void setSelectedPerson(const std::shared_ptr<PersonInfo>& person);
  void setSelectedCount(size_t count);
  void submitInvitePersons();

  // --- rows ---
  void didClickPital(const std::shared_ptr<PersonInfo>& person) override;
  void didAddOrCancelFriendFollow(const std::shared_ptr<PersonInfo>& person) override;

  // --- list callbacks ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(results_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // --- state, for tests ---
  const Persons& results() const { return results_; }
  const Persons& tempSelPersonArray() const { return tempSelPersonArray_; }
  const std::vector<std::string>& recentWords() const { return words_; }
  uint64_t generation() const { return generation_; }
  int64_t answersApplied() const { return answersApplied_; }
  UITextField* searchField() const { return field_.get(); }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  UIButton* cancelButton() const { return cancelButton_.get(); }
  ChannelBarView* wordsBar() const { return wordsBar_.get(); }
  UIScrollView* historyPanel() const { return panel_.get(); }
  UIMyTableView* myTableView() const { return table_.get(); }
  PersonListViews* hints() const { return hints_.get(); }

 private:
  // The results by person, drawn anew (a new word) or in place.
  std::vector<std::string> resultKeys() const;
  void showResultsAnew();
  void showRowsInPlace();
  const PersonListViews* listViews() const override { return hints(); }
  std::shared_ptr<FriendsSearchViewController> self();
  void readWords();
  void startSearch(const std::string& word, bool save);
  void fieldBeganEditing();
  void showResults(bool on);
  void showConfirm(bool on);
  void layoutPanel(CGFloat keyboardHeight);
  void setFollow(const std::shared_ptr<PersonInfo>& person, int64_t topsign);
  void leave();

  Persons localListArray_;
  Persons results_;
  Persons tempSelPersonArray_;
  std::vector<std::string> words_;
  std::shared_ptr<PersonInfo> followPerson_;
  uint64_t generation_ = 0;
  int64_t answersApplied_ = 0;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<AlertAnswer> alertAnswer_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UITextField> field_;
  std::shared_ptr<UITextFieldDelegate> fieldAnswer_;
  std::shared_ptr<UIButton> cancelButton_, confirmButton_;
  std::shared_ptr<UIScrollView> panel_;
  std::shared_ptr<ChannelBarView> wordsBar_;
  std::shared_ptr<UIMyTableView> table_;
  std::vector<std::string> shownKeys_;  // the table's rows by person
};

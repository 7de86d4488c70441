/*
 * Declares a panel that offers two kinds of match, chats and persons, as the rows of one table.
 * The opener sets the delegate and the public fields, adds the panel to a view and then calls
 * showSearchBar. Table, text field, alert and chip events arrive through the interfaces the class
 * implements. Leaving runs the other way: the delegate is told, and it calls dismissSearchBar and
 * takes the view away.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

class MessageCenterView;
struct NSNotification;
class PersonInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class TransmitChatInfo;
class UIButton;
class UIScrollView;

// Told when the user leaves the forwarding search.
class TransmitCenterSearchViewDelegate {
 public:
  virtual ~TransmitCenterSearchViewDelegate() = default;
  // The words are for receivers that want them; TransmitCenterViewController ignores them and only
  // closes the panel.
  virtual void dismissDiscoverySearchViewWithSearchWords1(const std::string& words) = 0;
};

// The forwarding centre's search panel: the user's chats and the contacts whose
// names contain the typed word, under the recent search words as chips; a chosen
// row asks "确定发送给:" and opens its chat with the item's card sent. Made with
// create; from creation to destruction the chat member manager forwards.
class TransmitCenterSearchView : public UIView,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UITextFieldDelegate,
                                 public UIAlertViewDelegate,
                                 public ChannelBarViewDelegate {
 public:
  static constexpr int64_t kSearchType = 8;
  static constexpr const char* kNoHistoryText = "暂无搜索记录！";
  static constexpr const char* kNoResultText = "没有找到相应结果";
  static constexpr const char* kInvalidWordText = "无效的检索词";
  static constexpr const char* kHistoryTitle = "最近搜索";

  static std::shared_ptr<TransmitCenterSearchView> create(CGRect frame, bool hidePlaceHolderImage);
  TransmitCenterSearchView(CGRect frame, bool hidePlaceHolderImage);
  ~TransmitCenterSearchView() override;

  // Held weakly, because the controller that is the delegate also owns this panel; two strong
  // pointers would keep both alive for good. It has to be locked and tested before each use.
  void setDelegate(std::weak_ptr<TransmitCenterSearchViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // The panel is kept between openings, so TransmitCenterViewController::openSearch writes this
  // and the next two fields again each time, before it calls showSearchBar.
  Json transmitedObject = Json::object();
  std::string cellContainViewClassName = "JoinedChatView";
  int64_t searchTag = -1;

  // Loads the chats and the history and focuses the field (each time it is shown).
  void showSearchBar();
  // Called by the delegate while closing; fading the view and removing it from its parent stay
  // with the delegate.
  void dismissSearchBar();
  void goBack();
  // The field's edited text and return key.
  void searchTextChanged();
  bool searchReturn();
  void chooseResult(size_t index);
  void clearHistory();

  // This and the other list getters return references to the live members, so copy a list before
  // calling something that may change it.
  const std::vector<std::string>& searchHistory() const { return searchHistory_; }
  const std::vector<std::shared_ptr<TransmitChatInfo>>& chats() const { return chats_; }
  // Both kinds count together: 2 chats and 3 persons give 5 rows.
  size_t resultCount() const { return resultChats_.size() + resultPersons_.size(); }
  const std::vector<std::shared_ptr<TransmitChatInfo>>& resultChats() const { return resultChats_; }
  const std::vector<std::shared_ptr<PersonInfo>>& resultPersons() const { return resultPersons_; }
  bool isLoading() const { return loading_; }
  // This and the other getters that return a reference dereference their pointer unchecked, so
  // they need a panel whose parts are already built.
  QMDiscoverySearchBar& searchField() const { return *field_; }
  ChannelBarView& chips() const { return *chips_; }
  MessageCenterView& hintBox() const { return *hint_; }
  UITableView& resultTable() const { return *table_; }
  UIView& historyPanel() const;
  UIView& historyBackground() const;
  // Null while no alert is held, unlike the parts returned by reference.
  UIAlertView* alert() const { return alert_.get(); }

  // The section argument is ignored, so the table must have a single section or the same rows
  // would be counted again.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(resultCount()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;
  bool textFieldShouldReturn(UITextField&) override { return searchReturn(); }
  // Starting to edit brings the history back, whether the user tapped the field or showSearchBar
  // focused it.
  void textFieldDidBeginEditing(UITextField&) override { showHistory(); }
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  void didMoveToWindow() override;

 private:
  void build(bool hidePlaceHolderImage);
  void match(const std::string& word);
  void showResults();
  void showHistory();
  void storeWord(const std::string& word);
  void fillChips();
  void openChat(const std::string& chatter, int64_t type, const std::string& title);
  void keyboardWillChange(const NSNotification& note, bool showing);

  std::weak_ptr<TransmitCenterSearchViewDelegate> delegate_;
  std::string searchWords_;
  std::vector<std::string> searchHistory_;
  // The full chat list is kept beside the matched one, so a new word can be matched without
  // loading again; persons have only a matched list.
  std::vector<std::shared_ptr<TransmitChatInfo>> chats_, resultChats_;
  std::vector<std::shared_ptr<PersonInfo>> resultPersons_;
  // Shared pointers, so a person or chat held here stays alive when the result lists are replaced.
  std::shared_ptr<PersonInfo> currentPerson_;
  std::shared_ptr<TransmitChatInfo> currentChat_;
  bool loading_ = false;
  bool observingKeyboard_ = false;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_, trash_, historyBackground_;
  std::shared_ptr<QMDiscoverySearchBar> field_;
  std::shared_ptr<UIScrollView> history_;
  std::shared_ptr<ChannelBarView> chips_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIAlertView> alert_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/messages/screens/MessagePaging.h"
#include "app/messages/screens/MessageSearchView.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class MessageInfo;
class MessageListSearchView;

// What the search over one category's server messages tells its owner; every
// operation is optional.
class MessageListSearchViewDelegate {
 public:
  virtual ~MessageListSearchViewDelegate() = default;
  // A result was tapped, before its read state changes.
  virtual void didSelectRowWithInfo(MessageListSearchView&, const std::shared_ptr<MessageInfo>&) {}
  // The service took a deletion.
  virtual void didDeleteRowWithInfo(MessageListSearchView&, const std::shared_ptr<MessageInfo>&) {}
  // True: page 1 of the search arrived (the owner reloads its own page 1).
  virtual void didRefreshData(MessageListSearchView&, bool) {}
  // The back or "取消" button: the owner fades the view out and removes it.
  virtual void dismissWithSearchWords(MessageListSearchView&, const std::vector<std::string>&) {}
};

// The full-screen search over the messages of one category, laid over its list:
// the search field with the recent words (channel 8), the results 20 a page with
// the word in blue, opening, deleting by a swipe, and closing.
class MessageListSearchView : public MessageSearchView, public UIAlertViewDelegate, public UITableViewRowEditing {
  struct Passkey {};

 public:
  static constexpr int64_t kWordsChannel = 8;
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kDeleteQuestion = "您确定要删除？";

  static std::shared_ptr<MessageListSearchView> create(CGRect frame);
  MessageListSearchView(Passkey, CGRect frame);

  int64_t messageCategoryId = 0;
  std::string extend_param;
  void setDelegate(std::weak_ptr<MessageListSearchViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setBackInLeft(bool on) { layer_.setBackInLeft(on); }
  bool backInLeft() const { return layer_.backInLeft(); }

  void getDataWithPage(bool restart, const std::string& searchKey);
  void refreshSearchView();
  void cancelSearch();
  void showAndDismissMessage(const std::string& text);
  void displayMessage(const std::string& text);
  void showMessage(const std::string& text);
  void dismissMessageView();

  const std::vector<std::shared_ptr<MessageInfo>>& searchDataSource() const { return paging_.items(); }
  const MessagePaging& paging() const { return paging_; }
  std::string lastSearchKey() const { return lastSearchKey_; }
  UIMyTableView& searchTableView() const { return *searchTableView_; }
  MessageCenterView& messageView() const { return *hint_; }

  void didMoveToWindow() override;
  // The field.
  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;
  void textChanged() override;
  // A recent word.
  void didChangeChannel(int64_t index, int64_t style) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override {
    return static_cast<int64_t>(paging_.items().size());
  }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleDelete;
  }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return kDeleteTitle;
  }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<MessageListSearchView> weakView();
  void build();
  int64_t wordsChannel() const override { return kWordsChannel; }
  void searchBack() override { cancelSearch(); }
  void panelTapped() override { layer_.showResults(*searchTableView_); }
  void startSearch(const std::string& word);
  void pageArrived(const MessagePage& page, const std::string& word);
  void deleteMessage(const std::shared_ptr<MessageInfo>& message);

  std::weak_ptr<MessageListSearchViewDelegate> delegate_;
  MessagePaging paging_;
  std::optional<size_t> deleteIndex_;
  std::string lastSearchKey_;
  bool inWindow_ = false;
  std::shared_ptr<UIMyTableView> searchTableView_;
};

/*
 * Declares the history screen, which is its table's data source and delegate, answers for row
 * editing and receives the alerts' answers. The table shows list_, and selection_ has a meaning
 * only against the list as it stands. A read fills the list, a tap or an edit action works on it,
 * and the two read flags keep reads from overlapping.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "app/openclass/data/records/OpenClassScreenRequests.h"
#include "app/player/screens/movie/PopPushDelegate.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class recentPlayInfo;

// The open-class lessons the user has watched, newest first, from the video store's
// play records of lessons: a tap resumes one in the video player; edit mode deletes
// chosen records or all of them after a question; a swipe deletes one. Read again
// every time the screen is about to show. Portrait only; main thread only.
class VideoPlayHistoryController : public Screen<VideoPlayHistoryController, UIViewController>,
                                   public UITableViewDataSource,
                                   public UITableViewRowEditing,
                                   public UITableViewDelegate,
                                   public UIAlertViewDelegate,
                                   public PopPushChild {
 public:
  static constexpr const char* kScreenName = VideoPlayHistoryRequest::kScreen;
  static constexpr const char* kTitle = "播放记录";
  static constexpr const char* kReadingText = "正在回顾您的观看记录...";
  static constexpr const char* kNoRecordText = "您还没有观看记录哦";
  // The %d takes the number of chosen records; the other question has no slot.
  static constexpr const char* kDeleteSomeQuestion = "您确定删除这%d个记录么?";
  static constexpr const char* kDeleteAllQuestion = "您确定清空所有播放记录么？";
  // Marks a play record as one of a lesson; the lesson id is what stands before it in the record's
  // key.
  static constexpr const char* kLessonKeySuffix = "_openclass";

  VideoPlayHistoryController();
  void setDelegate(std::weak_ptr<PopPushDelegate> delegate) override { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  void toggleEdit();
  void doneEdit();
  void deleteSome();
  void deleteAll();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  // Editable at all times: what editing means, swipe or checkmark, is decided by
  // editingStyleForRowAtIndexPath().
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 82; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath&) override {
    return "删除";
  }
  // Edit mode shows no delete control at the left, so an indent would only leave a gap.
  bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  // Refers to the live list, which a read or a deletion changes; do not keep iterators or element
  // references across either.
  const std::vector<std::shared_ptr<recentPlayInfo>>& historyList() const { return list_; }
  const std::set<int64_t>& selection() const { return selection_; }
  // True only in edit mode proper, not while a swipe-delete shows.
  bool isEditing() const { return editing_; }
  bool isExecutingQuery() const { return querying_; }
  // The references from here on come from pointers that viewDidLoad() fills, so they need the view
  // loaded.
  UITableView& table() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  UIButton& backButton() const { return *backButton_; }
  UIButton& editButton() const { return *editButton_; }
  UIButton& doneButton() const { return *doneButton_; }
  UIButton& deleteSomeButton() const { return *deleteSomeButton_; }
  UIButton& deleteAllButton() const { return *deleteAllButton_; }
  MessageCenterView& hintBox() const { return *hintBox_; }

 private:
  void buildTitleBar();
  void readHistory();
  void historyRead(std::vector<std::shared_ptr<recentPlayInfo>> records);
  void setEditMode(bool on, bool animated);
  void updateEditButton();
  void updateDeleteSomeButton();
  void confirmDeletion(bool all);
  void play(const recentPlayInfo& record);
  void goBack();

  std::shared_ptr<UITableView> table_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_, editButton_, doneButton_, deleteSomeButton_, deleteAllButton_;
  std::vector<std::shared_ptr<recentPlayInfo>> list_;
  // Set by the first read that brings records and not reset; from then on reading shows no hint.
  bool everFilled_ = false;
  // Row numbers into list_, filled in edit mode only; emptied on every change of mode and whenever
  // list_ is replaced.
  std::set<int64_t> selection_;
  std::weak_ptr<PopPushDelegate> delegate_;
  bool querying_ = false;
  bool readAgain_ = false;  // a read was asked for while one was out
  std::shared_ptr<MessageCenterView> hintBox_;
  bool editing_ = false;
  // Held to recognise its answer; let go as soon as that answer comes.
  std::shared_ptr<UIAlertView> alert_;
  // Which question alert_ asked; read when the user confirms.
  bool alertDeletesAll_ = false;
};

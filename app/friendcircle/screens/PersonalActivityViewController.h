/*
 * Declares a paged table screen of one person's activity whose rows come from `rows_`. Pulling
 * down asks for a refresh and pulling up for more, both through `getPersonalActivity`. The screen
 * is also the delegate of its cells, so taps on the parts of a cell arrive in the `open…`
 * callbacks, while a tap on the row itself only clears the selection.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friendcircle/screens/FocusFeedScreen.h"
#include "app/friendcircle/screens/PersonalActivityTableViewCell.h"

class LoadView;
class PersonalActivityInfo;

// One person's activity in groups and on notes ("我的动态", "ta的动态", "%@的动态"),
// 20 a page. Registered by name (`kScreen`) with {"uid", "sex", "title"}.
class PersonalActivityViewController : public FocusFeedScreen, public PersonalActivityTableViewCellDelegate {
 public:
  static constexpr const char* kScreen = "PersonalActivityViewController";
  static constexpr const char* kCell = "personalActivityCell";
  static constexpr const char* kOwnEmptyText = "亲，还没有动态噢！";
  static constexpr const char* kOtherEmptyText = "亲，这个人很懒，什么都没有干！";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";

  // Builds the screen from a typed request, the counterpart of creating it by name through
  // `kScreen`.
  static std::shared_ptr<PersonalActivityViewController> fromRequest(const PersonalActivityRequest& request);
  // The title for a person: the given one, "我的动态", "ta的动态" or "%@的动态".
  static std::string titleFor(const std::string& given, const std::string& uid, int64_t sex);

  std::string uid;
  // Stays at -1 until a value is assigned.
  int64_t sex = -1;
  std::string title;

  void viewDidLoad() override;
  // `refresh` is true for a pull down and false for a pull up.
  void getPersonalActivity(bool refresh);
  void refreshActivityList();
  void showRefreshView();
  void hideRefreshView();
  void showAndDismissMessage(const std::string& text);
  void userDidChanged();

  const std::vector<std::shared_ptr<PersonalActivityInfo>>& personalActivityArray() const { return rows_; }
  // The paging state belongs to the base screen, so this reports the same flag that the shared
  // feed code sees.
  bool isLoading() const { return paging_.loading; }
  // Dereferences `reload_` without a check, so it may be called only after that view has been
  // created.
  LoadView& refreshView() const { return *reload_; }

  // The section number is ignored: the whole list is one run of rows, and `rows_` alone decides
  // how many there are.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  // Deselects without animation and opens nothing; navigation starts from the cell's delegate
  // callbacks below.
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override { table.deselectRowAtIndexPath(path, false); }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { getPersonalActivity(true); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { getPersonalActivity(false); }

  void openActionCreaterInfoInPersonalActivityTableViewCell(const Info& info) override;
  void openPersonalInPersonalActivityTableViewCell(const Info& info) override;
  void openTopicCreaterInfoInPersonalActivityTableViewCell(const Info& info) override;
  void openTopicInPersonalActivityTableViewCell(const Info& info) override;
  void openReplyCreaterInfoInPersonalActivityTableViewCell(const Info& info) override;
  void openReplyInPersonalActivityTableViewCell(const Info& info) override;

 private:
  void openItem(const Info& info);

  // Backs the row count, so a change here has to be followed by a table reload before the table
  // asks for rows again.
  std::vector<std::shared_ptr<PersonalActivityInfo>> rows_;
  std::shared_ptr<LoadView> reload_;
};

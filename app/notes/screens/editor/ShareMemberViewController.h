/*
 * Declares a screen that acts as the data source and delegate of its own table and as the delegate
 * of its rows. Its state is a fileCid given from outside, an engine that holds the people and
 * their sections, and views that are built when the screen loads. A loading step hands its result
 * to an applying step, and the table methods then answer from the engine.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

// Declarations are enough here because the class holds these types through pointers and
// references; the .cpp file includes the full types.
class PersonInfo;
class PersonListEngine;
class PersonListViews;
class ToolbarWithTitle;

// The people a notebook shared with chosen friends goes to, read-only: fetched
// once when the screen loads, sorted by pinyin into letter sections with an index,
// each a friend row with its petal badge.
class ShareMemberViewController : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate,
                                  public FriendsTableViewCellDelegate {
 public:
  static constexpr const char* kScreen = "ShareMemberViewController";
  static constexpr const char* kTitle = "共享给";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kEmptyPrompt = "亲，还没有共享给任何人";
  static constexpr const char* kCellId = "shareMemberCell";
  static constexpr double kRowHeight = 60;
  static constexpr double kHeaderHeight = 20;

  ShareMemberViewController();
  ~ShareMemberViewController() override;
  // The maker for `ShareMembersRequest` (the notebook's fileCid).
  static void install();

  // Must be called before the view loads. A later call changes the stored value but starts no new
  // fetch.
  void setFileCid(const std::string& cid) { fileCid_ = cid; }
  const std::string& fileCid() const { return fileCid_; }
  const PersonListEngine& engine() const { return *engine_; }
  // hints() and tableView() dereference pointers that stay null until viewDidLoad(), so neither
  // may be called earlier; engine() works from construction on.
  PersonListViews& hints() const { return *hints_; }
  UIMyTableView& tableView() const { return *table_; }
  bool isLoading() const { return loading_; }
  int32_t prViewTag() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override;
  // The index titles and the sections come from the same array, so a title's position is its
  // section: the third title, index 2, leads to section 2.
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) override { return index; }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t) override { return kHeaderHeight; }
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) override;

  void didClickPital(const std::shared_ptr<PersonInfo>& person) override;

 private:
  std::shared_ptr<ShareMemberViewController> self();
  void loadMembers();
  // Runs on the main queue; a missing value means that the fetch brought no list, which is not the
  // same as an empty one.
  void applyMembers(std::optional<std::vector<std::shared_ptr<PersonInfo>>> members);
  // Null for a path outside the current sections, so callers must allow for it.
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& indexPath) const;

  std::string fileCid_;
  // True from the start of loadMembers() until applyMembers() takes the answer, whether or not
  // that answer holds a list.
  bool loading_ = false;
  // A unique_ptr to a type that is incomplete here, as is the next one; this is why the destructor
  // is only declared in this header.
  std::unique_ptr<PersonListEngine> engine_;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> table_;
};

#pragma once

#include <memory>
#include <vector>

#include "app/group/screens/members/MarketListScreen.h"
#include "app/group/screens/members/SearchCircleView.h"

class GroupCategoryInfo;

// Told when the search field of the embedded market is tapped.
class JoinCircleSearchDelegate {
 public:
  virtual ~JoinCircleSearchDelegate() = default;
  virtual void JoinCircleSearchBarDidTap() = 0;
};

// The group market's categories under a search field; a category opens its groups.
// On its own it has a title bar and opens the market search itself; embedded in the
// groups home (`resetAllFrame`) it has none and hands a tap on the field to its
// search delegate. The categories come once, all in one reply.
class JoinCircleCategoryViewController : public MarketListScreen<std::shared_ptr<GroupCategoryInfo>>,
                                         public SearchCircleViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "categoryCellIdentifier";
  static constexpr const char* kEmptyText = "亲，暂无分类数据";
  static constexpr const char* kSearchPlaceholder = "搜索";

  bool resetAllFrame() const { return resetAllFrame_; }
  void setResetAllFrame(bool on) { resetAllFrame_ = on; }
  void setSearchDelegate(std::weak_ptr<JoinCircleSearchDelegate> delegate) { searchDelegate_ = std::move(delegate); }
  const std::vector<std::shared_ptr<GroupCategoryInfo>>& categories() const { return model().items(); }
  SearchCircleView* searchView() const { return searchView_.get(); }
  // The transparent button over the header's search field.
  UIView& searchButton() const { return *searchButton_; }

  void viewDidLoad() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  void didDismissSearchViewCompletion() override;
  void didToggleTopicListWith(const std::shared_ptr<GroupInfo>& group) override;

 protected:
  bool ownsTitleBar() const override { return !resetAllFrame_; }
  std::optional<GroupAPIResult> fetchPage(int64_t page) const override;
  Reply readPage(const std::optional<GroupAPIResult>& result, int64_t page) const override;
  const char* emptyText() const override { return kEmptyText; }

 private:
  void searchTapped();

  bool resetAllFrame_ = false;
  std::weak_ptr<JoinCircleSearchDelegate> searchDelegate_;
  std::shared_ptr<SearchCircleView> searchView_;
  std::shared_ptr<UIView> searchButton_;
};

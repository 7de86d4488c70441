#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/group/screens/members/JoinCircleCategoryViewController.h"
#include "app/group/screens/members/SearchCircleView.h"
#include "platform/core/CGGeometry.h"

class PopMenuView;
class ToolbarWithTitle;
class UIButton;
class UISegmentedControl;
class UIView;
class UIViewController;

// The groups home's title bar on a web host: back, the segment "我的小组" /
// "小组市场" that swaps the list for the embedded market (and the add button for
// the activity button), and the market's search over the whole home; and the pop
// menu ("新建文件夹", "新建小组", "排序") that the add button opens. The home owns
// it and hears from it through the host.
class MyGroupMarketBar : public JoinCircleSearchDelegate,
                         public SearchCircleViewDelegate,
                         public std::enable_shared_from_this<MyGroupMarketBar> {
 public:
  static constexpr const char* kMyGroupsTitle = "我的小组";
  static constexpr const char* kMarketTitle = "小组市场";
  static constexpr const char* kNewFolderTitle = "新建文件夹";
  static constexpr const char* kNewGroupTitle = "新建小组";
  static constexpr const char* kOrderTitle = "排序";

  struct Host {
    // The home, which holds the bar and the market pane.
    std::weak_ptr<UIViewController> screen;
    // The list the market segment hides.
    std::weak_ptr<UIView> list;
    // Closes the home's open rows; true when one was open.
    std::function<bool()> closeOpenRows;
    // The rows' ordering screen ("排序").
    std::function<void()> openOrdering;
  };

  explicit MyGroupMarketBar(Host host) : host_(std::move(host)) {}

  // The bar and the market pane over the home's view.
  void build();
  void segmentedControlDidChange(UISegmentedControl& control);
  void JoinCircleSearchBarDidTap() override;
  void didDismissSearchViewCompletion() override;
  void didToggleTopicListWith(const std::shared_ptr<GroupInfo>& group) override;
  // The pop menu, under the add button (or at the rect a host without the bar gives).
  void showOrHideSheetView();
  void setPopMenuViewShowRect(CGRect rect) { popMenuViewShowRect_ = rect; }

  JoinCircleCategoryViewController* market() const { return market_.get(); }
  SearchCircleView* marketSearch() const { return marketSearch_.get(); }
  ToolbarWithTitle* toolbar() const { return toolbar_.get(); }
  UISegmentedControl* segment() const { return segment_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  PopMenuView* popMenu() const { return popMenu_.get(); }

 private:
  void popMenuChose(int64_t index);

  Host host_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UISegmentedControl> segment_;
  std::shared_ptr<UIButton> addButton_, activityButton_;
  std::shared_ptr<JoinCircleCategoryViewController> market_;
  std::shared_ptr<SearchCircleView> marketSearch_;
  std::shared_ptr<PopMenuView> popMenu_;
  CGRect popMenuViewShowRect_ = CGRectZero;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class UIControl;
class UIImageView;

// Told what the filter sheet's user did; closing is the owner's.
class FriendGroupSheetViewDelegate {
 public:
  virtual ~FriendGroupSheetViewDelegate() = default;
  virtual void didSelectedWithIndexPath(const NSIndexPath& /*indexPath*/) {}
  virtual void didClose() {}
};

// A drop-down list of text choices over a parent view, the chosen one marked; a
// tap outside it is reported. Made once by its owner and shown and closed again.
class FriendGroupSheetView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kBackgroundImage = "sheet_center_bg.png";
  static constexpr const char* kCheckmarkImage = "cell_checkmark.png";
  static constexpr const char* kCellId = "friendGroupSheetCell";
  static constexpr double kRowHeight = 40;
  static constexpr double kTopInset = 5;

  // Made over `parent`, both the sheet and its outside catcher hidden.
  static std::shared_ptr<FriendGroupSheetView> initWithParentView(UIView& parent, CGRect maxRectForParent,
                                                                   std::vector<std::string> dataSource,
                                                                   std::weak_ptr<FriendGroupSheetViewDelegate> delegate);
  explicit FriendGroupSheetView(CGRect frame);
  ~FriendGroupSheetView() override;

  // The rectangle's x, y and width; 40 points a choice and 5 more, at most its height.
  static CGRect rectWithDataSource(const std::vector<std::string>& dataSource, CGRect maxRect);

  void show();
  void close();
  bool isShow() const;

  const std::vector<std::string>& friendGroups() const { return friendGroups_; }
  int64_t selectedIndex() const { return selectedIndex_; }
  UITableView& friendGroupList() const { return *table_; }
  UIControl& control() const { return *control_; }

  void layoutSubviews() override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(friendGroups_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }

 private:
  std::weak_ptr<FriendGroupSheetViewDelegate> delegate_;
  std::vector<std::string> friendGroups_;
  int64_t selectedIndex_ = 0;
  CGRect rect_{};
  std::shared_ptr<UIControl> control_;
  std::shared_ptr<UIImageView> backgroundView_;
  std::shared_ptr<UITableView> table_;
};

#pragma once

#include <functional>
#include <memory>

#include "app/group/screens/home/GroupSearchView.h"

class GroupInfo;
class MyGroupLists;
class UIButton;
class UITableView;
class UIView;

// The groups home's local search: the search band above the list, whose tap lays the
// search among every joined group (those in folders too) over the home; a found
// group is handed to the home, which opens it as a listed one.
class MyGroupSearch : public GroupSearchViewDelegate {
 public:
  static constexpr CGFloat kBandHeight = 49;

  struct Host {
    // The home: the search lies over its view.
    std::weak_ptr<UIView> view;
    std::shared_ptr<MyGroupLists> lists;
    bool useNoteFileLayer = false;
    // True when the tap only closed an open row menu.
    std::function<bool()> closeOpenRows;
    std::function<void(const std::shared_ptr<GroupInfo>& group)> open;
  };

  explicit MyGroupSearch(Host host) : host_(std::move(host)) {}

  // Puts the band on top of `table`.
  void buildBand(UITableView& table, CGFloat width);
  void show();

  UIButton& searchButton() const { return *button_; }
  UIView& band() const { return *band_; }
  // The band shows while there is a joined group to find.
  void setBandHidden(bool hidden) {
    if (band_) band_->setHidden(hidden);
  }
  // Made on the first tap, null before.
  GroupSearchView* searchView() const { return view_.get(); }

  void didSelectedGroupInGroupSearchView(const std::shared_ptr<GroupInfo>& group) override;
  void didDismissGroupSearchView() override;

 private:
  Host host_;
  std::shared_ptr<UIView> band_;
  std::shared_ptr<UIButton> button_;
  std::shared_ptr<GroupSearchView> view_;
};

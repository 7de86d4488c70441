#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/groups/GroupListSearchView.h"

class GroupInfo;
class UIButton;
class UIColor;
class UIView;
class UIViewController;

// The group picker's search: the search row over the list and, once tapped, the
// friends area's group search over the whole picker (the groups the picker lists;
// in select mode its rows are chosen and "确定" confirms). While it shows, the list
// takes no touches. Main thread.
class SelectGroupSearch : public GroupListSearchViewDelegate, public std::enable_shared_from_this<SelectGroupSearch> {
 public:
  using Groups = std::vector<std::shared_ptr<GroupInfo>>;
  struct Host {
    // The picker the search covers.
    std::weak_ptr<UIViewController> screen;
    // The groups searched, and how many are chosen now.
    std::function<Groups()> groups;
    std::function<size_t()> chosenCount;
    // The list below takes touches again (or not).
    std::function<void(bool enabled)> listEnabled;
    // A group's member list, in select mode or not.
    std::function<void(const std::shared_ptr<GroupInfo>& group, bool memberSelectMode)> openMembers;
    // A group chosen or given up in the search.
    std::function<void(const std::shared_ptr<GroupInfo>& group)> choose;
    std::function<void()> submit;
  };
  static constexpr const char* kSearchPlaceholder = "搜索";

  SelectGroupSearch(Host host, bool isSelectMode, bool memberIsSelectMode);

  // The search row, `width` wide on the list's `background`.
  std::shared_ptr<UIView> makeHeader(double width, const std::optional<UIColor>& background);
  // Opens the search over the groups (the friends area's group search).
  void showSectionSearchView();
  // The confirm's count in the search, while it is made.
  void setSelectedCount(size_t count);
  GroupListSearchView* searchView() const { return searchView_.get(); }

  void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) override;
  void didSelectItem(const std::shared_ptr<GroupInfo>& group, bool memberSelectMode) override;
  void didSubmit() override { host_.submit(); }
  void selectedGroup(const std::shared_ptr<GroupInfo>& group) override { host_.choose(group); }

 private:
  Host host_;
  bool isSelectMode_, memberIsSelectMode_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<GroupListSearchView> searchView_;
};

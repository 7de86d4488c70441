#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/forwarding/data/records/TransmitDestination.h"
#include "app/forwarding/data/records/TransmitViewRequest.h"
#include "platform/ui/UITableView.h"

class FriendsTableViewCellDelegate;
class PersonInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;
class UILabel;

// The destination picker's search: the row over the list that opens it, and the
// overlay with its field and results. A word finds the destinations of the
// picker's kind by name (a group picker's every group, also those inside folders)
// and, for chats, the people of the contacts cache, whose petals are asked for.
// Blanks are no word. It tells the picker what was tapped.
class TransmitSearch : public UITableViewDataSource,
                       public UITableViewDelegate,
                       public std::enable_shared_from_this<TransmitSearch> {
 public:
  struct Searchable {
    std::vector<TransmitDestination> destinations;
    std::vector<std::string> uuids;
  };
  struct Host {
    // What a word is looked for in (asked at each word).
    std::function<Searchable()> searchable;
    std::function<void(const TransmitDestination& destination, const std::string& uuid)> tapDestination;
    std::function<void(const std::shared_ptr<PersonInfo>& person)> tapPerson;
    // The overlay has gone.
    std::function<void()> dismissed;
    // The person rows' petal taps.
    std::weak_ptr<FriendsTableViewCellDelegate> personRows;
  };
  static constexpr const char* kNoSearchResultText = "亲，暂无可以匹配的搜索结果";
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr double kSearchRowHeight = 43;

  // `kind`: the picker's destination kind (`TransmitDestinationTypeModel`).
  TransmitSearch(int64_t kind, std::string cellContainViewClassName, Host host);
  ~TransmitSearch() override;

  // The row and the overlay for the picker's view `over` (the overlay covers it).
  void build(UIView& over);
  void showSearchView();
  void dismissSearchView();
  void searchTextChanged(const std::string& text);
  bool isSearchShown() const { return shown_; }
  // Destinations first, then people (chats only).
  size_t searchResultCount() const { return destinations_.size() + persons_.size(); }
  const std::vector<TransmitDestination>& searchDestinations() const { return destinations_; }
  const std::vector<std::shared_ptr<PersonInfo>>& searchPersons() const { return persons_; }

  UIView& searchRow() const { return *row_; }
  UIButton& searchRowButton() const { return *rowButton_; }
  UIView& searchView() const { return *overlay_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UITableView& searchTable() const { return *table_; }
  UILabel& noResultLabel() const { return *noResult_; }

  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

 private:
  void reloadSearchResults();
  void requestPetals();
  void clear();

  int64_t kind_;
  std::string cellContainViewClassName_;
  Host host_;
  bool shown_ = false;
  std::vector<TransmitDestination> destinations_;
  std::vector<std::string> uuids_;
  std::vector<std::shared_ptr<PersonInfo>> persons_;
  uint64_t generation_ = 0;

  std::weak_ptr<UIView> over_;
  std::shared_ptr<UIView> row_;
  std::shared_ptr<QMDiscoverySearchBar> rowField_;
  std::shared_ptr<UIButton> rowButton_;
  std::shared_ptr<UIView> overlay_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<QMDiscoverySearchBar> field_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UILabel> noResult_;
};

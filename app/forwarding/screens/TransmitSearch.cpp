/*
 * Runs a search overlay that filters the host's destinations by name and, for chats, adds persons
 * from the contacts database. build has to run first; then a tap on the row opens the overlay, a
 * text change refills the result lists, and a tap on a result goes out through host_. The results
 * form one run of rows, destinations first and persons after, so the table methods subtract
 * destinations_.size() to reach a person. generation_ counts the text changes and keeps a late
 * reply from reloading the table for a newer search.
 */
#include "app/forwarding/screens/TransmitSearch.h"

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/forwarding/screens/TransmitTableViewCell.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

// The back button fills the bar down to its lower edge, 20 + 44 = 64, and the table starts there.
constexpr double kTransmitSearchBarHeight = 64;
// Separate reuse ids keep the two cell classes apart in the table's queue.
constexpr const char* kTransmitSearchCellId = "transmitDestinationCell";
constexpr const char* kTransmitSearchPersonId = "transmitPerson";

// A case-sensitive substring test: "Team" is found by "ea" but not by "team". An empty word would
// match each non-empty name, so searchTextChanged returns before it gets here.
bool transmitNameMatches(const std::string& name, const std::string& word) {
  return !name.empty() && name.find(word) != std::string::npos;
}

}  // namespace

TransmitSearch::TransmitSearch(int64_t kind, std::string cellContainViewClassName, Host host)
    : kind_(kind), cellContainViewClassName_(std::move(cellContainViewClassName)), host_(std::move(host)) {}

TransmitSearch::~TransmitSearch() = default;

// Creates the row and the overlay but adds neither to the given view, which is held weakly;
// showSearchView adds the overlay later. shared_from_this is used below, so a shared_ptr must
// already own the object and a constructor cannot call this.
void TransmitSearch::build(UIView& over) {
  over_ = over.sharedView();
  const CGRect area = over.bounds();
  std::weak_ptr<TransmitSearch> weak = weak_from_this();
  row_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, kSearchRowHeight));
  row_->setBackgroundColor(UIColor::colorWithRed(0.92, 0.925, 0.93));
  rowField_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 6.5, area.size.width - 16, 30), kSearchPlaceholder);
  // This field is just for show: the button laid over it takes the tap and opens the overlay,
  // which has the field for typing.
  rowField_->setUserInteractionEnabled(false);
  row_->addSubview(rowField_);
  rowButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  rowButton_->setFrame(row_->bounds());
  rowButton_->setBackgroundColor(UIColor::clearColor());
  // The handler holds the object weakly, since a strong pointer inside a button the object owns
  // would form a cycle that is never freed.
  rowButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto search = weak.lock()) search->showSearchView();
      },
      UIControlEventTouchUpInside, this);
  row_->addSubview(rowButton_);

  overlay_ = std::make_shared<UIView>(area);
  overlay_->setBackgroundColor(UIColor::colorWithRed(0.90, 0.91, 0.93));
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kTransmitSearchBarHeight));
  bar_->setTitle("");
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, 20, 50, 44));
  backButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto search = weak.lock()) search->dismissSearchView();
      },
      UIControlEventTouchUpInside, this);
  bar_->addSubview(backButton_);
  // At a width of 320 the field is 260 wide and ends at 310, which leaves a margin of 10.
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, 27, area.size.width - 60, 30), kSearchPlaceholder);
  field_->setReturnKeyType(UIReturnKeySearch);
  field_->addTarget(
      [weak](UIControl& field, UIEvent*) {
        if (auto search = weak.lock()) search->searchTextChanged(static_cast<UITextField&>(field).text());
      },
      UIControlEventEditingChanged, this);
  // The return key just closes the keyboard, as the results already follow the text while it is
  // typed.
  field_->addTarget([](UIControl& field, UIEvent*) { field.resignFirstResponder(); }, UIControlEventEditingDidEndOnExit,
                    this);
  bar_->addSubview(field_);
  overlay_->addSubview(bar_);
  // Takes the height the bar leaves: 416 of 480.
  table_ = std::make_shared<UITableView>(
      CGRectMake(0, kTransmitSearchBarHeight, area.size.width, area.size.height - kTransmitSearchBarHeight),
      UITableViewStylePlain);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(shared_from_this()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(shared_from_this()));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  overlay_->addSubview(table_);
  noResult_ = std::make_shared<UILabel>(CGRectMake(0, kTransmitSearchBarHeight + 100, area.size.width, 30));
  noResult_->setText(kNoSearchResultText);
  noResult_->setFont(UIFont::systemFontOfSize(16));
  noResult_->setTextColor(UIColor::colorWithWhite(0.6));
  noResult_->setTextAlignment(NSTextAlignmentCenter);
  noResult_->setHidden(true);
  overlay_->addSubview(noResult_);
}

// The lists are emptied together because uuids_ runs parallel to destinations_. A table still in
// use has to be reloaded afterwards, or it keeps its old row count.
void TransmitSearch::clear() {
  destinations_.clear();
  uuids_.clear();
  persons_.clear();
}

// Opens with an empty search. shown_ keeps a second tap from starting over, and it stays true
// until the fade-out has ended, so a tap during the fade is ignored.
void TransmitSearch::showSearchView() {
  auto over = over_.lock();
  if (shown_ || !over) return;
  shown_ = true;
  over->addSubview(overlay_);
  field_->setText("");
  clear();
  noResult_->setHidden(true);
  table_->reloadData();
  field_->becomeFirstResponder();
  overlay_->setAlpha(0);
  UIView::animateWithDuration(0.25, [view = overlay_] { view->setAlpha(1); });
}

void TransmitSearch::dismissSearchView() {
  if (!shown_) return;
  field_->resignFirstResponder();
  UIView::animateWithDuration(
      0.25, [view = overlay_] { view->setAlpha(0); },
      [weak = weak_from_this()](bool) {
        auto search = weak.lock();
        if (!search) return;
        // The host is told while the result lists are still filled; they are cleared after that.
        // shown_ comes last and lets the overlay open again.
        if (search->host_.dismissed) search->host_.dismissed();
        search->clear();
        search->overlay_->removeFromSuperview();
        search->shown_ = false;
      });
}

void TransmitSearch::searchTextChanged(const std::string& text) {
  const std::string word = Strings::trimWhitespace(text);
  // Counted for an emptied text too, so a reply to an earlier word no longer reloads the table.
  ++generation_;
  clear();
  if (word.empty()) {
    // An empty field is not a search without hits, so the hint stays hidden.
    noResult_->setHidden(true);
    table_->setContentOffset(CGPointZero);
    table_->reloadData();
    return;
  }
  // Kept as a local copy, which the references in the loop point into.
  const Searchable searchable = host_.searchable ? host_.searchable() : Searchable{};
  for (size_t i = 0; i < searchable.destinations.size(); ++i) {
    const TransmitDestination& destination = searchable.destinations[i];
    bool match = false;
    // Both the held type and kind_ must fit, so a folder in a group list, for example, is passed
    // over.
    if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&destination);
        group && *group && kind_ == TransmitDestinationTypeModel::kGroups)
      match = transmitNameMatches((*group)->groupName, word);
    else if (const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&destination);
             book && *book && kind_ == TransmitDestinationTypeModel::kNotebooks)
      match = transmitNameMatches((*book)->fileName, word);
    else if (const auto* chat = std::get_if<std::shared_ptr<TransmitChatInfo>>(&destination);
             chat && *chat && kind_ == TransmitDestinationTypeModel::kChats)
      match = transmitNameMatches((*chat)->chatSubject, word);
    if (!match) continue;
    destinations_.push_back(destination);
    // Padded when there are fewer UUIDs, so that uuids_ keeps the length of destinations_ and
    // didSelectRowAtIndexPath can use one index for both.
    uuids_.push_back(i < searchable.uuids.size() ? searchable.uuids[i] : "");
  }
  if (kind_ == TransmitDestinationTypeModel::kChats) {
    ContactsSqlite contacts;
    // A search that fails leaves persons_ as clear() left it, empty.
    if (contacts.searchPerson(word)) persons_ = contacts.arrayDataOf<PersonInfo>();
    requestPetals();
  }
  reloadSearchResults();
}

void TransmitSearch::reloadSearchResults() {
  table_->reloadData();
  // The hint goes by the same count that numberOfRowsInSection reports, so it shows exactly when
  // the table has no rows.
  noResult_->setHidden(searchResultCount() != 0);
}

// Looks up tongInfo for the persons found and writes it into them when the reply comes; a person
// the reply does not hold keeps what it had.
void TransmitSearch::requestPetals() {
  if (persons_.empty()) return;
  std::vector<PetalPublic> users;
  for (const auto& person : persons_) users.push_back(PetalPublic{person->name, person->uid, person->puid});
  const uint64_t generation = generation_;
  // The reply works on this copy, because clear() may have emptied persons_ by then.
  const auto asked = persons_;
  TongInfoHelper::getPetalInfoByUidArray(
      users, [weak = weak_from_this(), generation, asked](const TongInfoHelper::TongMap& found) {
        auto search = weak.lock();
        if (!search) return;
        for (const auto& person : asked)
          if (auto it = found.find(person->uid); it != found.end()) person->tongInfo = it->second;
        // A reply asked for at generation 4 that arrives at generation 5 still fills its persons
        // but does not reload the table.
        if (generation == search->generation_) search->table_->reloadData();
      });
}

int64_t TransmitSearch::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(searchResultCount());
}

std::shared_ptr<UITableViewCell> TransmitSearch::cellForRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  // With 3 destinations and 2 persons, row 4 is persons_[1].
  if (row >= destinations_.size()) {
    auto cell =
        std::dynamic_pointer_cast<FriendsTableViewCell>(table.dequeueReusableCellWithIdentifier(kTransmitSearchPersonId));
    if (!cell) cell = std::make_shared<FriendsTableViewCell>(0, kTransmitSearchPersonId);
    cell->delegate = host_.personRows;
    cell->viewAttentionBtn = false;
    cell->indexPath = indexPath;
    // A row beyond both lists gets a cell without new data instead of a read past the end.
    if (row - destinations_.size() < persons_.size()) cell->setDataInfo(persons_[row - destinations_.size()]);
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<TransmitTableViewCell>(table.dequeueReusableCellWithIdentifier(kTransmitSearchCellId));
  if (!cell) {
    cell = std::make_shared<TransmitTableViewCell>(kTransmitSearchCellId);
    // Set at creation alone: the name is the same for the whole search, so a reused cell already
    // has the right content.
    cell->setCellContainViewClassName(cellContainViewClassName_);
  }
  cell->setHideSelectBtn(true);
  cell->setCellDataModel(destinations_[row]);
  return cell;
}

// Has to split the rows just as cellForRowAtIndexPath does, or a person would get a destination's
// height.
std::optional<CGFloat> TransmitSearch::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < destinations_.size())
    return TransmitTableViewCell::getTransmitTableViewCellHeight(destinations_[row], cellContainViewClassName_);
  return 65;
}

void TransmitSearch::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  auto index = static_cast<size_t>(indexPath.row);
  if (index < destinations_.size()) {
    if (host_.tapDestination) host_.tapDestination(destinations_[index], uuids_[index]);
    return;
  }
  // From here on index counts within persons_. It is checked again before use, as is the host's
  // function, which may be unset.
  index -= destinations_.size();
  if (index < persons_.size() && host_.tapPerson) host_.tapPerson(persons_[index]);
}

// Closes the keyboard when scrolling starts, so that it does not cover the results.
void TransmitSearch::scrollViewWillBeginDragging(UIScrollView&) { field_->resignFirstResponder(); }

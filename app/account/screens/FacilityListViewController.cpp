/*
 * Loads the units of one city and lets the user pick one from the full list or from search
 * results. One object is data source and delegate for both tables, so the table callbacks first
 * ask isSearchTable which list and which mark apply. Search text, typed or spoken, filters
 * facilityList_ into filteredList_ without another request. A choice is handed to the login screen
 * further down the navigation stack, which is then popped to. The id in selectedFacilityId_ ties
 * the two tables together, as the same unit can stand at different rows in each.
 */
#include "app/account/screens/FacilityListViewController.h"

#include "app/account/screens/PassportListViewControllerLoad.h"
#include "app/account/screens/UserLoginViewController.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"

FacilityListViewController::FacilityListViewController() {
  facilityList_.reserve(50);
  filteredList_.reserve(50);
  // The user's stored unit is read once, at construction; from then on the id changes only when a
  // row is chosen.
  selectedFacilityId_ = BaseUserConfigInfo::getppFidString();
}

void FacilityListViewController::viewDidLoad() {
  PassportListViewController::viewDidLoad();
  auto self = std::static_pointer_cast<FacilityListViewController>(sharedController());

  const CGFloat width = view()->bounds().size.width;
  searchBar_ = std::make_shared<UISearchBar>(CGRectMake(0, 0, width, UISearchBar::kHeight));
  searchBar_->setPlaceholder("搜索");
  searchBar_->setDelegate(std::static_pointer_cast<UISearchBarDelegate>(self));
  searchBar_->backgroundImageView().removeFromSuperview();
  searchBar_->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  searchBar_->textField().layer().setCornerRadius(0);
  searchBar_->textField().layer().setBorderWidth(1);
  searchBar_->textField().layer().setBorderColor(UIColor::colorWithRGB255(220, 220, 220));
  searchBar_->setImage(UIImage::imageNamed(kVoiceImageName), UISearchBarIconSearch);
  auto line = std::make_shared<UIView>(CGRectMake(0, UISearchBar::kHeight - 0.5, width, 0.5));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchBar_->addSubview(line);
  // Layout is forced here because the text field's frame is read right after it to place the voice
  // button; without this the frame might not be set yet.
  searchBar_->layoutIfNeeded();
  // The voice picture stands where the magnifier was; a tap on it opens the pop-up.
  const CGRect field = searchBar_->textField().frame();
  voiceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Centres the 24-point button vertically in the text field. With a field 28 high the offset is
  // (28 - 24) / 2 = 2 points below the field's top.
  voiceButton_->setFrame(CGRectMake(field.origin.x + 2, field.origin.y + (field.size.height - 24) / 2, 24, 24));
  std::weak_ptr<FacilityListViewController> weak = self;
  // The screen owns the button and the button keeps this handler, so a strong capture would form a
  // cycle and the screen would never be freed.
  voiceButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showVoiceRecognizerPopView();
  }, UIControlEventTouchUpInside, this);
  searchBar_->addSubview(voiceButton_);
  // As the table's header view, the search bar scrolls away with the list instead of staying fixed
  // above it.
  listTable_->setTableHeaderView(searchBar_);

  searchDisplay_ = UISearchDisplayController::create(searchBar_, self);
  // The same object serves the results table too; btnBackPressed takes these three links away
  // again.
  searchDisplay_->setDelegate(std::static_pointer_cast<UISearchDisplayDelegate>(self));
  searchDisplay_->setSearchResultsDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  searchDisplay_->setSearchResultsDelegate(std::static_pointer_cast<UITableViewDelegate>(self));

  // Comes last because the load's completion uses the message view and listTable_, and a finished
  // load should find the search parts already in place.
  GetFacilityInfor();
}

std::vector<std::shared_ptr<facility_Infor>> FacilityListViewController::parseUnits(const std::string& body,
                                                                                    int64_t parentId) {
  std::vector<std::shared_ptr<facility_Infor>> units;
  // The service pads its reply with zero bytes; the runs between them are the text.
  std::string joined;
  joined.reserve(body.size());
  // Zero bytes are removed wherever they occur, not only at the end: the bytes {, 0, 0, } become
  // "{}", which parses. The length comes from the std::string, so a zero in the middle does not
  // cut the text short.
  for (const char c : body) {
    if (c != '\0') joined.push_back(c);
  }
  auto reply = parseJsonLenient(joined);
  if (!reply || !reply->is_object() || !DictionaryValues::flag(*reply, "result")) return units;
  auto froms = reply->find("froms");
  if (froms == reply->end() || !froms->is_array()) return units;
  for (const Json& item : *froms) {
    auto unit = std::make_shared<facility_Infor>();
    unit->rzFidStr = DictionaryValues::text(item, "rzfid");
    // The reply's "id" becomes ppFidStr, the value compared with selectedFacilityId_ to find the
    // marked row; "rzfid" is kept separately and plays no part in the marking.
    unit->ppFidStr = DictionaryValues::text(item, "id");
    unit->facilityName = DictionaryValues::text(item, "name");
    unit->parentId = parentId;
    unit->dateType = 1;
    units.push_back(std::move(unit));
  }
  return units;
}

void FacilityListViewController::GetFacilityInfor() {
  facilityList_.clear();
  showMessage(kLoadingText);
  // The id is copied so that the background function needs no access to the screen, which may be
  // gone by the time it runs.
  const int64_t parent = parentId_;
  std::weak_ptr<FacilityListViewController> weak =
      std::static_pointer_cast<FacilityListViewController>(sharedController());
  using Units = std::vector<std::shared_ptr<facility_Infor>>;
  loadInBackground<Units>(
      [parent] {
        auto body = fetchList(stringWithFormat(kUnitsPathFormat, static_cast<long>(parent)));
        return body ? parseUnits(*body, parent) : Units();
      },
      [weak](Units list) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->facilityList_ = std::move(list);
        screen->dismissMessageView();
        // A failed request, a refused reply and a city without units all arrive as an empty list
        // and show the same hint.
        if (screen->facilityList_.empty()) return showHint(*screen, kNetworkErrorText);
        screen->listTable_->reloadData();
      });
}

// Any table other than the screen's own list counts as the results table, so its pointer need not
// be known or kept. A third table on this screen would be taken for search results.
bool FacilityListViewController::isSearchTable(const UITableView& table) const {
  return &table != listTable_.get();
}

int64_t FacilityListViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  return static_cast<int64_t>(isSearchTable(table) ? filteredList_.size() : facilityList_.size());
}

std::shared_ptr<UITableViewCell> FacilityListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
  const bool search = isSearchTable(table);
  // Both branches are members of the same type, so this binds a reference and does not copy the
  // list for each cell.
  const auto& list = search ? filteredList_ : facilityList_;
  auto cell = table.dequeueReusableCellWithIdentifier("unitCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "unitCell");
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->setBackgroundColor(UIColor::whiteColor());
  cell->textLabel()->setFont(getDefaultFontWithSize(14));
  cell->textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  const auto& unit = list[static_cast<size_t>(indexPath.row)];
  cell->textLabel()->setText(unit->facilityName);
  auto& marked = search ? selectedInSearch_ : selectedInList_;
  // Turns the selected id into a row of this table. The mark is thus found while cells are drawn,
  // without a search through the list: if the unit with that id is at row 7, the mark is set when
  // row 7 is first asked for. An empty id matches no unit, so units without an id are not marked
  // by mistake.
  if (!selectedFacilityId_.empty() && unit->ppFidStr == selectedFacilityId_) marked = indexPath;
  if (marked && *marked == indexPath) {
    cell->setAccessoryView(std::make_shared<UIImageView>(UIImage::imageNamed(kCheckImageName)));
  } else {
    // Cells are reused, so the check picture of an earlier row has to be removed explicitly or it
    // would turn up on rows that are not selected.
    cell->setAccessoryView(nullptr);
  }
  cell->setAccessoryType(UITableViewCellAccessoryNone);
  return cell;
}

void FacilityListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const bool search = isSearchTable(table);
  const auto& list = search ? filteredList_ : facilityList_;
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= list.size()) return;
  // Keeps its own shared pointer to the record, so the unit stays valid even if the lists change
  // while the choice is passed on.
  const auto unit = list[static_cast<size_t>(indexPath.row)];
  auto& marked = search ? selectedInSearch_ : selectedInList_;
  if (!marked || *marked != indexPath) {
    // The old mark is saved before it is overwritten, since its cell still has to lose the check
    // picture. Going from row 2 to row 5, previous holds 2 while marked already holds 5. The other
    // table's mark is dropped, as it may point to a different unit; cellForRowAtIndexPath finds it
    // again by id.
    const auto previous = marked;
    marked = indexPath;
    (search ? selectedInList_ : selectedInSearch_).reset();
    if (previous) {
      // The table gives a cell only for a row on display. A row out of sight needs no change here,
      // because it gets the right picture when it is next drawn.
      if (auto* cell = table.cellForRowAtIndexPath(*previous)) cell->setAccessoryView(nullptr);
    }
    if (auto* cell = table.cellForRowAtIndexPath(indexPath)) {
      cell->setAccessoryView(std::make_shared<UIImageView>(UIImage::imageNamed(kCheckImageName)));
    }
  }
  // Runs even when the marked row is tapped again, so a second tap on the current unit still
  // returns it to the login screen.
  selectedFacilityId_ = unit->ppFidStr;
  showFacilityViewController(unit);
}

void FacilityListViewController::showFacilityViewController(const std::shared_ptr<facility_Infor>& unit) {
  auto* stack = navigationController();
  if (!stack) return;
  // Walks the stack from its bottom, so the lowest login screen gets the unit if there are
  // several. Without a login screen nothing is popped and the user stays here.
  for (const auto& screen : stack->viewControllers()) {
    auto login = std::dynamic_pointer_cast<UserLoginViewController>(screen);
    if (!login) continue;
    // The login screen gets its own copy of the record, so later changes on either side do not
    // reach the other.
    login->setFacilityInfor(std::make_shared<facility_Infor>(*unit));
    // An active search is closed before the pop, so that the results table does not stay up over a
    // screen that is leaving.
    if (searchDisplay_->isActive()) searchDisplay_->setActive(false);
    stack->popToViewController(login.get(), true);
    return;
  }
}

// The return value tells the search display whether to reload its table. Text such as "  " trims
// to nothing and gives false, so the earlier results stay on display.
bool FacilityListViewController::filterContentForSearchText(const std::string& text) {
  const std::string word = Strings::trimWhitespaceAndNewlines(text);
  if (word.empty()) return false;
  filteredList_.clear();
  // The mark is a row number in the old results, and that row may now hold another unit; it is
  // found again by id when the new rows are drawn.
  selectedInSearch_.reset();
  for (const auto& unit : facilityList_) {
    // Matches anywhere in the name, not just at its start: "ecole" finds "Grande École". Matches
    // keep the order of the full list.
    if (Strings::contains(unit->facilityName, word, Strings::kCaseInsensitive | Strings::kDiacriticInsensitive)) {
      filteredList_.push_back(unit);
    }
  }
  return true;
}

bool FacilityListViewController::shouldReloadTableForSearchString(UISearchDisplayController&, const std::string& text) {
  return filterContentForSearchText(text);
}

bool FacilityListViewController::searchBarShouldBeginEditing(UISearchBar&) { return true; }

void FacilityListViewController::searchDisplayControllerWillBeginSearch(UISearchDisplayController&) {
  // The cancel button is shown first, as the next two lines change its title and colour.
  searchBar_->setShowsCancelButton(true, true);
  searchBar_->cancelButton().setTitle("取消", UIControlStateNormal);
  searchBar_->cancelButton().setTitleColor(UIColor::blackColor(), UIControlStateNormal);
  if (backButton()) backButton()->setHidden(true);
}

void FacilityListViewController::searchDisplayControllerDidEndSearch(UISearchDisplayController&) {
  if (backButton()) backButton()->setHidden(false);
}

void FacilityListViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
  // Dragging the results puts the keyboard away to make room for them; dragging the main list
  // leaves the focus alone.
  if (&scrollView != listTable_.get()) searchBar_->resignFirstResponder();
}

void FacilityListViewController::showVoiceRecognizerPopView() {
  searchBar_->setText("");
  // With no editing in progress the pop-up can open at once. Otherwise the keyboard and the search
  // display are closed first, and the pop-up follows 0.3 seconds later so that it does not open in
  // the middle of their animation.
  if (!searchBar_->isEditing()) return addVoicePopView();
  searchBar_->resignFirstResponder();
  searchDisplay_->setActive(false, true);
  std::weak_ptr<FacilityListViewController> weak =
      std::static_pointer_cast<FacilityListViewController>(sharedController());
  DispatchQueue::main().asyncAfter(0.3, [weak] {
    if (auto screen = weak.lock()) screen->addVoicePopView();
  });
}

void FacilityListViewController::addVoicePopView() {
  UIWindow* window = view()->window();
  // A view that is in no window has nowhere to show the pop-up. This can happen after the delay
  // above, if the screen has left the display meanwhile.
  if (!window) return;
  VoiceRecognizerPopView::showInWindow(*window,
                                       std::static_pointer_cast<VoiceRecognizerPopViewDelegate>(
                                           std::static_pointer_cast<FacilityListViewController>(sharedController())),
                                       kVoicePopViewTag);
}

void FacilityListViewController::recognizeResult(const std::string& text) {
  // The pop-up is removed before the search opens; the recognized text is written last, when the
  // search field is active and has the focus.
  quitPopViewWithResult(true);
  searchDisplay_->setActive(true, true);
  searchBar_->becomeFirstResponder();
  searchBar_->setText(text);
}

// The flag is ignored: with or without a result, the pop-up is found by its tag and removed.
void FacilityListViewController::quitPopViewWithResult(bool) {
  VoiceRecognizerPopView::removeFromWindow(view()->window(), kVoicePopViewTag);
}

void FacilityListViewController::btnBackPressed() {
  // The results table and the search display are cut off from this screen before the search is
  // closed, so closing it causes no callbacks into a screen that is on its way out. The base class
  // then does the actual step back, and must come last.
  searchDisplay_->setSearchResultsDataSource({});
  searchDisplay_->setSearchResultsDelegate({});
  searchDisplay_->setDelegate({});
  view()->endEditing(true);
  if (searchDisplay_->isActive()) searchDisplay_->setActive(false);
  PassportListViewController::btnBackPressed();
}

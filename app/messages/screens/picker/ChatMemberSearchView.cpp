/*
 * Searches people by typed text, lists them in lettered sections and lets the user tick several
 * before handing the whole selection to the delegate. A typed, submitted or history word goes
 * through one path: the contacts database and the friends loaded in the background are merged,
 * then sorted, matched against the current selection and cut into sections. The ticks live in two
 * places that must agree, the flags on each person and the list of selected persons. The selection
 * outlives a single search, so new result objects are swapped into it before rows are shown.
 */
#include "app/messages/screens/picker/ChatMemberSearchView.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace chat_member_search_detail {

// Plain, case-sensitive substring test. An empty word is found at position 0 and so matches every
// non-empty text, which is why callers deal with empty input first.
bool memberSearchHolds(const std::string& text, const std::string& word) {
  return !text.empty() && text.find(word) != std::string::npos;
}

}  // namespace chat_member_search_detail

// Building and loading wait until `make_shared` has returned, because both take a weak pointer to
// the view and that needs an existing shared owner. `build` comes first so the table and button
// exist before anything can refresh them.
std::shared_ptr<ChatMemberSearchView> ChatMemberSearchView::create(CGRect frame) {
  auto view = std::make_shared<ChatMemberSearchView>(Passkey{}, frame);
  view->build();
  view->loadFriends();
  return view;
}

ChatMemberSearchView::ChatMemberSearchView(Passkey, CGRect frame) : MessageSearchView(frame) { selectedArray_.reserve(10); }

std::weak_ptr<ChatMemberSearchView> ChatMemberSearchView::weakView() {
  return std::static_pointer_cast<ChatMemberSearchView>(sharedView());
}

void ChatMemberSearchView::build() {
  buildLayer();
  const auto weak = weakView();
  const CGFloat W = bounds().size.width, H = bounds().size.height, barHeight = ScreenParts::barHeight();
  CGRect field = layer_.fieldFrameInBar();
  // The field gives up width to make room for the confirm button. With W = 320 the field is 184
  // wide and the button spans 235 to 310, leaving 10 at the right edge.
  field.size.width = W - 136;
  layer_.field().setFrame(field);
  confirm_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirm_->setFrame(CGRectMake(W - 85, barHeight - 42, 75, 40));
  confirm_->setBackgroundColor(UIColor::clearColor());
  confirm_->titleLabel()->setFont(getDefaultFontWithSize(14));
  confirm_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  // The view owns the button and the button keeps this closure, so a strong pointer here would
  // form a cycle and the view would never be freed.
  confirm_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->confirm();
  }, UIControlEventTouchUpInside, this);
  layer_.bar().addSubview(confirm_);
  refreshConfirm();

  hint_ = ScreenParts::addHintBox(*this);

  searchTableView_ = UIMyTableView::create(CGRectMake(0, barHeight, W, H - barHeight), 1);
  searchTableView_->setBackgroundColor(UIColor::whiteColor());
  searchTableView_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = searchTableView_->tableView();
  table.setBackgroundColor(UIColor::whiteColor());
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, W, 0.1));
  header->setBackgroundColor(UIColor::clearColor());
  table.setTableHeaderView(header);
  table.setSectionIndexColor(UIColor::colorWithRGB255(0, 153, 255));
  addResultTable(searchTableView_);
}

// Leaving this way reports no selection; the delegate gets the view alone and decides what to do
// with it.
void ChatMemberSearchView::searchBack() {
  layer_.field().resignFirstResponder();
  if (auto owner = delegate.lock()) owner->searchViewDismissWithSearchWords(*this);
}

// --- Friends ---

void ChatMemberSearchView::loadFriends() {
  // The fetch runs off the main queue, so the view may be gone when the answer comes; hence the
  // weak pointer. Until then a search finds database matches alone, and the arrival of friends
  // does not rerun a search already on screen.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakView(), [] { return ContactsAPI::getFriends(1); },
      [weak = weakView()](const std::optional<Persons>& friends) {
        auto view = weak.lock();
        if (!view) return;
        // Set for a failed or empty answer too, so it means the request has finished, not that
        // there are friends. In those cases the previous list stays as it was.
        view->friendsLoaded_ = true;
        if (friends && !friends->empty()) view->friendDatas_ = *friends;
      });
}

// --- Selection ---

void ChatMemberSearchView::configSelectedArray(const Persons& persons) {
  // Appends to the current selection without clearing it or looking for duplicates, so a second
  // call with the same persons would count them twice. Null entries are dropped because later code
  // dereferences each selected person.
  for (const auto& person : persons)
    if (person) selectedArray_.push_back(person);
  refreshConfirm();
}

// The number is the size of the whole selection, including persons whose tick is locked: none
// gives the padded plain title, three give "确定(3)".
std::string ChatMemberSearchView::confirmTitle(size_t count) {
  return count == 0 ? std::string("    确定") : stringWithFormat("确定(%d)", static_cast<int>(count));
}

void ChatMemberSearchView::refreshConfirm() { confirm_->setTitle(confirmTitle(selectedArray_.size()), UIControlStateNormal); }

void ChatMemberSearchView::confirm() {
  if (auto owner = delegate.lock()) owner->searchViewDidSelectWithArray(*this, selectedArray_);
}

// --- The search ---

void ChatMemberSearchView::getDataWithSearchKey(const std::string& word) {
  Persons candidates;
  ContactsSqlite contacts;
  if (contacts.searchPerson(word)) candidates = contacts.arrayDataOf<PersonInfo>();
  // Marks where the database matches end. Friends are compared by uid with that first part alone,
  // not with friends appended in this loop, and on a clash the database record is the one kept.
  const size_t stored = candidates.size();
  for (const auto& person : friendDatas_) {
    using chat_member_search_detail::memberSearchHolds;
    // Spaces are removed from the pinyin so that unbroken typing matches: "zhangsan" finds "zhang
    // san". The name, phone and short pinyin are compared as stored.
    const bool matches = memberSearchHolds(person->name, word) || memberSearchHolds(person->mphone, word) ||
                         memberSearchHolds(Strings::replaceAll(person->pinyin, " ", ""), word) ||
                         memberSearchHolds(person->simPin, word);
    if (!matches) continue;
    const bool listed = std::any_of(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(stored),
                                    [&person](const auto& other) { return other->uid == person->uid; });
    if (!listed) candidates.push_back(person);
  }
  getDataWithArray(std::move(candidates));
}

void ChatMemberSearchView::getDataWithArray(Persons persons) {
  // The sort keys only order and section the persons; their own pinyin stays.
  std::vector<std::pair<std::string, std::shared_ptr<PersonInfo>>> keyed;
  keyed.reserve(persons.size());
  for (auto& person : persons) {
    // Persons without pinyin, or whose computed key is empty, share one fallback key, so each
    // person still gets a section.
    std::string key = person->pinyin.empty() ? std::string(PersonListEngine::kNoPinyinKey)
                                             : PersonListEngine::getPinYin(person->name, person->pinyin);
    if (key.empty()) key = PersonListEngine::kNoPinyinKey;
    keyed.emplace_back(std::move(key), std::move(person));
  }
  // Stability keeps persons with equal keys in arrival order, database matches before friends. The
  // sectioning below relies on this sort to bring equal letters together.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return PersonListEngine::keyLess(a.first, b.first); });
  searchDataSource_.clear();
  searchIndexs_.clear();
  for (auto& [key, person] : keyed) {
    // A chat member or an earlier tick: the person on screen takes its place.
    const auto chosen = std::find_if(selectedArray_.begin(), selectedArray_.end(), [&person](const auto& other) {
      // Persons without a uid never match here; otherwise two unrelated persons with empty uids
      // would be taken for one.
      return !other->uid.empty() && other->uid == person->uid;
    });
    if (chosen != selectedArray_.end()) {
      // The flags are copied before the pointer is replaced, so the row shows the earlier tick.
      // The replacement matters because a tap looks the person up by pointer: if uid "7" was
      // ticked as one object and comes back as another, unticking the new one must find it in the
      // selection.
      person->hasSelected = (*chosen)->hasSelected;
      person->alwaysSelected = (*chosen)->alwaysSelected;
      *chosen = person;
    }
    const std::string letter = PersonListEngine::sectionTitle(key);
    // A new section opens when the letter differs from the previous one: keys giving A, A, B make
    // two sections of two and one rows. Both vectors grow together, so one index serves the title
    // and its rows.
    if (searchIndexs_.empty() || searchIndexs_.back() != letter) {
      searchIndexs_.push_back(letter);
      searchDataSource_.emplace_back();
    }
    searchDataSource_.back().push_back(person);
  }
  refreshConfirm();
  searchTableView_->reloadData();
}

// Live search while typing: the keyboard stays up and the word is not saved, unlike a submitted
// search. An emptied field clears the rows and stops before the lookup, which would otherwise
// match nearly every friend.
void ChatMemberSearchView::textChanged() {
  const std::string current = fieldWords();
  if (current.empty()) {
    searchDataSource_.clear();
    searchIndexs_.clear();
    searchTableView_->reloadData();
    return;
  }
  getDataWithSearchKey(current);
  searchTableView_->setHidden(false);
  layer_.showResults(*searchTableView_);
}

bool ChatMemberSearchView::textFieldShouldReturn(UITextField&) {
  const std::string current = fieldWords();
  if (refusedBlankWords(current)) return false;
  getDataWithSearchKey(current);
  showResults();
  // Saved before the words are read again, so the refreshed history can include this search.
  MessageSearchLayer::saveWord(current, searchType);
  readWords();
  return true;
}

void ChatMemberSearchView::textFieldDidBeginEditing(UITextField&) { layer_.showPanel(*searchTableView_); }

void ChatMemberSearchView::didChangeChannel(int64_t index, int64_t) {
  // The index comes from the history panel and is checked against the current words; one out of
  // range is ignored.
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string chosen = words_[static_cast<size_t>(index)];
  layer_.field().setText(chosen);
  getDataWithSearchKey(chosen);
  showResults();
}

void ChatMemberSearchView::showResults() {
  layer_.field().resignFirstResponder();
  layer_.showResults(*searchTableView_);
}

// --- Rows ---

int64_t ChatMemberSearchView::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section < 0 || section >= static_cast<int64_t>(searchDataSource_.size())) return 0;
  return static_cast<int64_t>(searchDataSource_[static_cast<size_t>(section)].size());
}

std::shared_ptr<UITableViewCell> ChatMemberSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) cell = std::make_shared<PersonTableViewCell>(0, kReuseIdentifier);
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  const auto section = static_cast<size_t>(path.section), row = static_cast<size_t>(path.row);
  // A negative index turns into a huge unsigned value in the cast above, so this single test
  // rejects both ends. A stale path gets a cell with no person set.
  if (section >= searchDataSource_.size() || row >= searchDataSource_[section].size()) return cell;
  cell->searchKey = layer_.field().text();
  cell->delegate = std::static_pointer_cast<PersonTableViewCellDelegate>(
      std::static_pointer_cast<ChatMemberSearchView>(sharedView()));
  cell->setDataInfo(searchDataSource_[section][row], true, true);
  cell->setAvatar();
  return cell;
}

std::shared_ptr<UIView> ChatMemberSearchView::viewForHeaderInSection(UITableView& table, int64_t section) {
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, kHeaderHeight));
  header->setBackgroundColor(UIColor::clearColor());
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, 50, kHeaderHeight));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  if (section >= 0 && section < static_cast<int64_t>(searchIndexs_.size()))
    label->setText(searchIndexs_[static_cast<size_t>(section)]);
  header->addSubview(label);
  return header;
}

void ChatMemberSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const auto section = static_cast<size_t>(path.section), row = static_cast<size_t>(path.row);
  if (section >= searchDataSource_.size() || row >= searchDataSource_[section].size()) return;
  const auto person = searchDataSource_[section][row];
  // Locked persons cannot be unticked, so the tap ends before the flag or the selection changes.
  if (person->alwaysSelected) return;
  person->hasSelected = !person->hasSelected;
  // Compares pointers, not uids, which works because each search puts its own objects into the
  // selection. The flag has already flipped, so the two tests below add or remove to match it, and
  // neither adds a person twice.
  const auto same = std::find(selectedArray_.begin(), selectedArray_.end(), person);
  if (person->hasSelected && same == selectedArray_.end()) selectedArray_.push_back(person);
  if (!person->hasSelected && same != selectedArray_.end()) selectedArray_.erase(same);
  refreshConfirm();
  table.reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
}

void ChatMemberSearchView::TableViewDidScroll(UITableView&) { layer_.field().resignFirstResponder(); }
void ChatMemberSearchView::TableViewWillBeginDragging(UITableView&) { layer_.field().resignFirstResponder(); }

// --- Invitations ---

void ChatMemberSearchView::didSendInvite(const PersonRowRecord& record) {
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record);
  if (!person || !*person) return;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakView(),
      [uid = (*person)->uid, phone = (*person)->mphone, email = (*person)->email] {
        return ContactsAPI::sendInviteMsg(uid, phone, email);
      },
      [weak = weakView()](const std::optional<Json>& reply) {
        auto view = weak.lock();
        if (!view || !reply) return;
        // A result of 1 shows the reply's "msg", and any other value shows "errorMsg". With no
        // reply or an empty text nothing appears.
        const bool sent = DictionaryValues::integer(*reply, "result") == 1;
        const std::string text = DictionaryValues::text(*reply, sent ? "msg" : "errorMsg");
        if (!text.empty()) view->flashHint(text, kInviteHintSeconds);
      });
}

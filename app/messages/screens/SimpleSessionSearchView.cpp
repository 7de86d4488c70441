/*
 * Searches the tab's rows, the stored contacts and, for some search types, the network's users,
 * and lists the hits in one table laid over the tab. A change in the field, the return key or a
 * chosen word starts getDataWithPage, which copies the rows on the main thread, searches on a
 * background queue and shows the answer back on the main thread. A generation number ties each
 * answer to its search, and answers to an older one are dropped. Pulling the table up adds further
 * network pages to the same results. Taps go to the delegate, which opens the screens.
 */
#include "app/messages/screens/SimpleSessionSearchView.h"

#include <algorithm>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/messages/data/SessionPersonCache.h"
#include "app/messages/screens/SessionRemindCell.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace simple_session_search_detail {

constexpr double kSessionSearchHintSeconds = 3;

// One row of the caller's list as the search reads it, taken on the main thread
// (the kit's group record with it) so the search itself reads no kit state.
struct SessionSearchSource {
  // Handed on unchanged as the hit when the row matches.
  SessionRow row;
  bool remind = false;
  std::string title;  // a reminder row's
  bool group = false;
  // Filled for groups only, as are the occupants; both stay empty when the kit has no record of
  // the group.
  std::string subject;
  std::vector<std::string> occupants;
  std::string chatter;
};

// Only ASCII letters are folded, so "lab" is found in "Team Lab" while other characters must match
// exactly. An empty word has to be ruled out first, because find() locates it in any text.
bool sessionSearchContains(const std::string& text, const std::string& word) {
  return !word.empty() && Strings::asciiLowercase(text).find(Strings::asciiLowercase(word)) != std::string::npos;
}

// Never returns null: an id that is not stored gives a blank person with just the uid set, whose
// empty name matches no word. The stored record is copied before its uid is overwritten.
std::shared_ptr<PersonInfo> sessionSearchPartner(const std::string& chatId) {
  ContactsSqlite contacts;
  std::shared_ptr<PersonInfo> person;
  if (contacts.selectPersonInfo(chatId)) {
    const auto found = contacts.arrayDataOf<PersonInfo>();
    if (!found.empty()) person = std::make_shared<PersonInfo>(*found.front());
  }
  if (!person) person = std::make_shared<PersonInfo>();
  person->uid = chatId;
  return person;
}

// Looks at person hits alone, so a listed conversation with somebody does not keep that person
// out.
bool sessionSearchHasPerson(const std::vector<SessionSearchHit>& hits, const std::string& uid) {
  return std::any_of(hits.begin(), hits.end(), [&](const SessionSearchHit& hit) {
    const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&hit);
    return person && (*person)->uid == uid;
  });
}

// Network users not listed yet, in reply order, marked as from the network.
void sessionSearchAddNetwork(std::vector<SessionSearchHit>& hits, const std::vector<std::shared_ptr<PersonInfo>>& members) {
  for (const auto& member : members) {
    // hits grows during the loop, so repeats within one reply are caught too: with uid 7 listed
    // and a reply of 7, 8, 8, a single 8 is added.
    if (!member || sessionSearchHasPerson(hits, member->uid)) continue;
    member->addPersonType = 6;
    hits.emplace_back(member);
  }
}

struct SessionSearchAnswer {
  std::vector<SessionSearchHit> hits;
  // Empty when the network was not asked or gave no page. getDataWithPage turns to it for the
  // paging.
  std::optional<ContactsAPI::SearchPage> network;
};

// Runs on a background queue and works on the copies in sources. The hits come out as matching
// one-to-one chats, then reminders and groups in list order, then stored persons, then network
// users.
SessionSearchAnswer sessionSearch(const std::vector<SessionSearchSource>& sources, const std::string& word,
                                  bool skipReminders, bool withNetwork) {
  SessionSearchAnswer answer;
  ContactsSqlite contacts;
  std::vector<std::shared_ptr<PersonInfo>> stored;
  // Has to come before the loop, because a group can also match through the stored persons found
  // here.
  if (contacts.searchPerson(word)) stored = contacts.arrayDataOf<PersonInfo>();
  // Counts the one-to-one chats at the front of the hits and so marks where the next one goes. For
  // matching rows group G, chat A, reminder R, chat B, the hits grow as G; A G; A G R; A B G R.
  size_t singles = 0;
  for (const auto& source : sources) {
    if (source.remind) {
      if (!skipReminders && sessionSearchContains(source.title, word)) answer.hits.emplace_back(
          std::get<std::shared_ptr<SessionRemindInfo>>(source.row));
      continue;
    }
    const auto& conversation = std::get<std::shared_ptr<EMConversation>>(source.row);
    if (source.group) {
      // A group matches by its subject or, failing that, when one of its occupants is among the
      // stored persons found for the word. The loop stops at the first such occupant.
      bool hit = !source.subject.empty() && sessionSearchContains(source.subject, word);
      for (size_t i = 0; !hit && i < source.occupants.size(); ++i)
        hit = std::any_of(stored.begin(), stored.end(),
                          [&](const auto& person) { return person->uid == source.occupants[i]; });
      if (hit) answer.hits.emplace_back(conversation);
      continue;
    }
    // A one-to-one chat is matched by the partner's stored name, not by the id.
    if (sessionSearchContains(sessionSearchPartner(source.chatter)->name, word)) {
      answer.hits.insert(answer.hits.begin() + static_cast<std::ptrdiff_t>(singles), SessionSearchHit(conversation));
      ++singles;
    }
  }
  for (const auto& person : stored) answer.hits.emplace_back(person);
  if (withNetwork) {
    // The reply is waited for here, so local and network hits reach the screen together.
    answer.network = ContactsAPI::searchUserV2(word, 1, SimpleSessionSearchView::kNetworkPageSize);
    // Runs after the stored persons were added, so a user known locally keeps the local entry.
    if (answer.network) sessionSearchAddNetwork(answer.hits, answer.network->members);
  }
  return answer;
}

}  // namespace simple_session_search_detail

// build() runs only after make_shared, when a shared_ptr owns the view; weakView() depends on such
// an owner.
std::shared_ptr<SimpleSessionSearchView> SimpleSessionSearchView::create(CGRect frame) {
  auto view = std::make_shared<SimpleSessionSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

SimpleSessionSearchView::SimpleSessionSearchView(Passkey, CGRect frame) : MessageSearchView(frame) {}

std::weak_ptr<SimpleSessionSearchView> SimpleSessionSearchView::weakView() {
  return std::static_pointer_cast<SimpleSessionSearchView>(sharedView());
}

void SimpleSessionSearchView::build() {
  buildLayer();
  const CGFloat W = bounds().size.width, H = bounds().size.height, barHeight = ScreenParts::barHeight();
  // The table starts one device pixel higher, under the bar's lower edge, and is that much taller,
  // so its bottom stays at H. At scale 2 with a bar of 64 it starts at 63.5.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  table_ = UIMyTableView::create(CGRectMake(0, barHeight - pixel, W, H - barHeight + pixel));
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  table_->setShowRefreshTimeLable(true);
  // Stays hidden until there is an answer to show.
  table_->setHidden(true);
  addResultTable(table_);
  hint_ = ScreenParts::addHintBox(*this);
}

// Only asks the delegate to close the search; the view does not remove itself. The nullopt says
// that no words were chosen.
void SimpleSessionSearchView::searchBack() {
  layer_.field().resignFirstResponder();
  if (auto listener = delegate.lock()) listener->dismissSectionSearchWithSearchWords(std::nullopt);
}

// --- Showing ---

void SimpleSessionSearchView::showSearchBar() {
  // The view is reused between openings, so the paging and text of the last search are cleared
  // first.
  currPage_ = 1;
  totalPage_ = 1;
  QMDiscoverySearchBar& field = layer_.field();
  field.setText("");
  const CGRect rest = layer_.fieldFrameInBar();
  // The field starts this far down and slides up to its resting place: 64 + 27 = 91 under a bar of
  // 64, 44 + 7 = 51 under one of 44.
  const CGFloat below = ScreenParts::barHeight() + (ScreenParts::barHeight() > 44 ? 27 : 7);
  field.setFrame(CGRectMake(10, below, bounds().size.width - 20, 30));
  UIView::animateWithDuration(kSlideDuration, [field = field.sharedView(), rest] { field->setFrame(rest); });
  field.becomeFirstResponder();
}

// The alpha is set to 0 before the view is added, so it does not flash up ahead of the fade. The
// list takes no touches while the overlay is up; dismissFrom gives them back.
void SimpleSessionSearchView::showOver(const std::shared_ptr<SimpleSessionSearchView>& overlay, UIView& screen,
                                       UIView* list) {
  overlay->setAlpha(0);
  if (list) list->setUserInteractionEnabled(false);
  screen.addSubview(overlay);
  overlay->showSearchBar();
  UIView::animateWithDuration(kFadeDuration, [overlay] { overlay->setAlpha(1); });
}

void SimpleSessionSearchView::dismissFrom(const std::shared_ptr<SimpleSessionSearchView>& overlay, UIView* list) {
  overlay->dismissSearchBar();
  // The view is removed only in the completion, as removing it earlier would cut the fade short.
  // The captured pointer keeps it alive until then.
  UIView::animateWithDuration(kFadeDuration, [overlay] { overlay->setAlpha(0); },
                              [overlay](bool) { overlay->removeFromSuperview(); });
  // The list takes touches again at once, without waiting for the fade to end.
  if (list) list->setUserInteractionEnabled(true);
}

void SimpleSessionSearchView::dismissSearchBar() {
  const CGFloat below = ScreenParts::barHeight() + (ScreenParts::barHeight() > 44 ? 27 : 7);
  const CGRect away = CGRectMake(50, below, bounds().size.width - 20, 30);
  UIView::animateWithDuration(kSlideDuration, [field = layer_.field().sharedView(), away] { field->setFrame(away); });
}

void SimpleSessionSearchView::showResultTable() { layer_.showResults(*table_); }

void SimpleSessionSearchView::hideResultTable() {
  currPage_ = 1;
  totalPage_ = 1;
  const auto weak = weakView();
  layer_.showPanel(*table_, [weak] {
    auto view = weak.lock();
    // The panel appears with an animation, and a search begun meanwhile may have shown the table
    // again. The rows are cleared only if the table is still hidden, so new results are not lost.
    if (!view || !view->table_->isHidden()) return;
    view->results_.clear();
    view->table_->reloadData();
  });
}

// --- Field and words ---

void SimpleSessionSearchView::textFieldDidBeginEditing(UITextField&) { hideResultTable(); }

void SimpleSessionSearchView::textChanged() {
  const std::string current = fieldWords();
  if (current.empty()) {
    generation_.invalidate();  // an answer still on its way is for a word no longer there
    results_.clear();
    table_->reloadData();
    return;
  }
  // While an input method is still composing, as with pinyin, the text is not final. The search
  // waits for the committed characters and the old rows stay.
  if (layer_.field().hasMarkedText()) return;
  results_.clear();
  table_->reloadData();
  // Each change starts a search of its own without waiting for the last; the generation check
  // drops the answers that were overtaken.
  getDataWithPage(current);
  showResultTable();
}

bool SimpleSessionSearchView::textFieldShouldReturn(UITextField&) {
  const std::string current = fieldWords();
  if (refusedBlankWords(current)) return false;
  getDataWithPage(current);
  showResultTable();
  // Words are saved when the user presses return or opens a hit, not on each change of the text.
  MessageSearchLayer::saveWord(current, searchType);
  return true;
}

void SimpleSessionSearchView::didChangeChannel(int64_t index, int64_t) {
  // The index refers to words_; one outside it is ignored.
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string chosen = words_[static_cast<size_t>(index)];
  layer_.field().setText(chosen);
  // The field shows the word as it was stored, while the search gets it without the spaces around
  // it.
  getDataWithPage(Strings::trimWhitespace(chosen));
  showResultTable();
}

// --- Searching ---

void SimpleSessionSearchView::getDataWithPage(const std::string& searchWord) {
  namespace detail = simple_session_search_detail;
  // Makes all earlier searches stale, along with page loads still under way for them.
  const uint64_t generation = generation_.next();
  ++searching_;
  std::vector<detail::SessionSearchSource> sources;
  for (const auto& row : mixData) {
    detail::SessionSearchSource source;
    source.row = row;
    if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&row)) {
      source.remind = true;
      source.title = (*remind)->title;
    } else {
      const auto& conversation = std::get<std::shared_ptr<EMConversation>>(row);
      source.chatter = conversation->chatter();
      source.group = conversation->isGroup();
      if (source.group) {
        // For a group the kit does not know, subject and occupants stay empty, so it cannot match.
        if (const auto group = EMGroup::groupWithId(conversation->chatter())) {
          source.subject = group->groupSubject();
          source.occupants = group->occupants();
        }
      }
    }
    sources.push_back(std::move(source));
  }
  const bool skipReminders = fromChatCategoryVC;
  // Types 1 and 14 ask the network for the first page; further pages are loaded for type 1 alone.
  const bool withNetwork = searchType == 1 || searchType == 14;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [sources = std::move(sources), searchWord, skipReminders, withNetwork] {
        return detail::sessionSearch(sources, searchWord, skipReminders, withNetwork);
      },
      [weak = weakView(), generation](detail::SessionSearchAnswer answer) {
        auto view = weak.lock();
        if (!view) return;
        // Counted down before the check for a stale answer, so that each search that was started
        // is also taken off again.
        --view->searching_;
        if (!view->generation_.isLatest(generation)) return;
        view->currPage_ = 1;
        view->totalPage_ = 1;
        if (answer.network) {
          // currPage_ is the next page to ask for, and page 1 has just arrived. With a totalPage
          // of 3, 3 >= 2 leaves pulling up enabled; with 1 it is switched off below.
          view->currPage_ = 2;
          view->totalPage_ = answer.network->totalPage;
        }
        view->results_ = std::move(answer.hits);
        view->table_->setHidden(false);
        view->table_->reloadData();
        view->table_->loadDataSucceed();
        if (view->searchType == 1 && answer.network && view->totalPage_ >= view->currPage_) {
          view->table_->enablePullUpRefresh();
        } else {
          view->table_->cancelPullUpRefresh();
        }
      });
}

void SimpleSessionSearchView::searchUserWithPage(const std::string& searchWord) {
  // One page at a time: a second pull during a load would ask for the same page again.
  if (isUpdating_) return;
  isUpdating_ = true;
  // Takes the current number instead of a new one, because a further page belongs to the search on
  // screen. A new search in the meantime makes this reply stale.
  const uint64_t generation = generation_.latest();
  const int64_t page = currPage_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [searchWord, page] { return ContactsAPI::searchUserV2(searchWord, page, kNetworkPageSize); },
      [weak = weakView(), generation](std::optional<ContactsAPI::SearchPage> reply) {
        auto view = weak.lock();
        if (!view) return;
        // Cleared before the check for a stale reply; otherwise one dropped reply would block
        // paging from then on.
        view->isUpdating_ = false;
        if (!view->generation_.isLatest(generation)) return;
        // Without a reply the page number stays, so the next pull asks for the same page again.
        if (reply) {
          ++view->currPage_;
          simple_session_search_detail::sessionSearchAddNetwork(view->results_, reply->members);
          view->totalPage_ = reply->totalPage;
        }
        view->table_->setHidden(false);
        view->table_->reloadData();
        view->table_->loadDataSucceed();
        if (view->results_.empty()) view->flashHint(kNoMatchText, simple_session_search_detail::kSessionSearchHintSeconds);
        // With a totalPage of 3, currPage_ becomes 4 after page 3 has arrived, and 3 < 4 ends the
        // paging.
        if (view->totalPage_ < view->currPage_) {
          view->table_->cancelPullUpRefresh();
          view->table_->hasLoadAll();
        }
      });
}

void SimpleSessionSearchView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  const std::string current = fieldWords();
  // Nothing can be loaded for other types or an empty field, but the table still has to be told
  // that the pull is over.
  if (searchType != 1 || current.empty()) {
    table_->loadDataSucceed();
    return;
  }
  searchUserWithPage(current);
}

// --- Rows ---

std::shared_ptr<UITableViewCell> SimpleSessionSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& path) {
  const auto index = static_cast<size_t>(path.row);
  if (index >= results_.size()) return std::make_shared<UITableViewCell>();
  const std::string key = fieldWords();
  const SessionSearchHit& hit = results_[index];
  if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&hit)) {
    auto cell = std::dynamic_pointer_cast<SessionRemindCell>(table.dequeueReusableCellWithIdentifier("cell"));
    // The false makes the row without a swipe menu, since the menu's actions belong to the tab's
    // own list.
    if (!cell) cell = std::make_shared<SessionRemindCell>(UITableViewCellStyleDefault, "cell", false);
    cell->searchKey = key;
    cell->configureRemindCell(**remind);
    return cell;
  }
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&hit)) {
    auto cell = std::dynamic_pointer_cast<FriendsTableViewCell>(table.dequeueReusableCellWithIdentifier("personTableViewCell"));
    if (!cell) cell = std::make_shared<FriendsTableViewCell>(0, "personTableViewCell");
    // A tap on the person's picture comes back through selHeadPicAction.
    cell->delegate = std::static_pointer_cast<FriendsTableViewCellDelegate>(
        std::static_pointer_cast<SimpleSessionSearchView>(sharedView()));
    cell->viewFromLab = true;
    cell->viewPetal = false;
    cell->viewAttentionBtn = false;
    cell->searchKey = key;
    cell->setDataInfo(*person);
    cell->setAvatar();
    return cell;
  }
  const auto& conversation = std::get<std::shared_ptr<EMConversation>>(hit);
  if (ChatTool::hasChatCourse(*conversation)) {
    // Course chats keep the swipe menu, with no actions set on it.
    auto cell = std::dynamic_pointer_cast<SessionRemindCell>(table.dequeueReusableCellWithIdentifier("courseCell"));
    if (!cell) cell = std::make_shared<SessionRemindCell>(UITableViewCellStyleDefault, "courseCell");
    // rowTime takes a row of the tab's list, so the conversation is wrapped in one; a search hit
    // is a different variant, which can also hold a person.
    cell->configureCourseChat(*conversation, MessageCentreModel::rowTime(SessionRow(conversation)));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<SessionCell>(table.dequeueReusableCellWithIdentifier("chatListCell"));
  if (!cell) cell = std::make_shared<SessionCell>(UITableViewCellStyleSubtitle, "chatListCell", false);
  cell->searchKey = key;
  cell->takeAvatarTaps(*conversation, std::static_pointer_cast<SessionCellDelegate>(
                                          std::static_pointer_cast<SimpleSessionSearchView>(sharedView())));
  cell->showDataFlag = true;
  cell->configureSessionCell(conversation, personInfoDict);
  return cell;
}

CGFloat SimpleSessionSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return SessionRowCell::rowHeight();
}

void SimpleSessionSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const auto index = static_cast<size_t>(path.row);
  auto listener = delegate.lock();
  if (!listener || index >= results_.size()) return;
  layer_.field().resignFirstResponder();
  // Copied, not referenced, so the hit stays valid even if the listener's work changes results_.
  const SessionSearchHit hit = results_[index];
  listener->didSelectInfoWith(hit);
  if (const std::string current = fieldWords(); !current.empty()) MessageSearchLayer::saveWord(current, searchType);
}

void SimpleSessionSearchView::headerPicInCellTapActionWithUid(const std::string& uid) {
  if (auto listener = delegate.lock()) listener->headerPicInCellTapActionWithUid(uid);
}

// A tap on the picture opens the person just as a tap on the row would, but the search word is not
// saved.
void SimpleSessionSearchView::selHeadPicAction(const std::shared_ptr<PersonInfo>& person) {
  layer_.field().resignFirstResponder();
  if (auto listener = delegate.lock()) listener->didSelectInfoWith(person);
}

// Scrolling puts the keyboard away so that it does not cover the results.
void SimpleSessionSearchView::TableViewDidScroll(UITableView&) { layer_.field().resignFirstResponder(); }
void SimpleSessionSearchView::TableViewWillBeginDragging(UITableView&) { layer_.field().resignFirstResponder(); }

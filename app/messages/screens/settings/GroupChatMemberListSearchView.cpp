/*
 * Runs the member search a screen lays over itself: typed or picked words filter the opener's
 * lists into one result table, and actions on the found rows go back to the opener. Typing, the
 * return key and a tapped recent word all meet in goSearchGroupChatMember, which refills
 * arrSrcData_ and reloads the table. Row events arrive through the cell delegate and are passed to
 * the weakly held opener. Removal and the admin change first wait in pending_ and pendingEvent_
 * for the alert's answer, which clickedButtonAtIndex reads and clears.
 */
#include "app/messages/screens/settings/GroupChatMemberListSearchView.h"

#include <algorithm>

#include "app/foundation/Device.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

// Building is a second step because sharedView() needs a shared pointer that already owns the
// view, and there is none while the constructor runs.
std::shared_ptr<GroupChatMemberListSearchView> GroupChatMemberListSearchView::create(CGRect frame) {
  auto view = std::make_shared<GroupChatMemberListSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

GroupChatMemberListSearchView::GroupChatMemberListSearchView(Passkey, CGRect frame) : MessageSearchView(frame) {}

std::weak_ptr<GroupChatMemberListSearchView> GroupChatMemberListSearchView::weakView() {
  return std::static_pointer_cast<GroupChatMemberListSearchView>(sharedView());
}

void GroupChatMemberListSearchView::build() {
  buildLayer();
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGFloat W = bounds().size.width, H = bounds().size.height, barHeight = ScreenParts::barHeight();
  table_ = UIMyTableView::create(CGRectMake(0, barHeight, W, H - barHeight));
  table_->setRefreshViewType(UIMyTableView::kNone);
  table_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setHidden(true);
  table_->setAlpha(0);
  addResultTable(table_);
  hint_ = ScreenParts::addHintBox(*this);
  readWords();
}

// The search does not take itself off: it drops the keyboard and leaves the removal to the opener.
// With the opener gone nothing more happens.
void GroupChatMemberListSearchView::searchBack() {
  layer_.field().resignFirstResponder();
  if (auto owner = delegate.lock()) owner->didDismissSearchViewCompletion();
}

// Run at each opening, since the opener may keep one search and show it again: the last word is
// emptied and the field set to its place in the bar before the keyboard is asked for.
void GroupChatMemberListSearchView::showSearchBar() {
  layer_.field().setText("");
  layer_.field().setFrame(layer_.fieldFrameInBar());
  layer_.showPanel(*table_);
  layer_.field().becomeFirstResponder();
}

void GroupChatMemberListSearchView::dismissSearchBar() { layer_.field().resignFirstResponder(); }

// The mark is written into the record shared with the opener's lists, so it is cleared first;
// otherwise a name matched by an earlier word would stay marked. For realName "王芳", fullPin
// "wangfang" and simPin "wf", the word "wf" finds the member without a mark, while "王" finds and
// marks it. An empty word clears the mark and matches nobody.
bool GroupChatMemberListSearchView::looksAt(MemberInfo& member, const std::string& word) {
  member.attRealName.clear();
  if (word.empty()) return false;
  const auto holds = [&word](const std::string& text) { return !text.empty() && text.find(word) != std::string::npos; };
  // The name's match is marked: the row shows the marked name.
  if (holds(member.realName)) member.attRealName = member.realName;
  return holds(member.realName) || holds(member.fullPin) || holds(member.simPin);
}

// The results point to the opener's own records, not copies, so a change to a member is seen by
// both screens. The first entry of managerData is tried before the members and so stands on top. A
// list that is not set is passed over.
void GroupChatMemberListSearchView::goSearchGroupChatMember(const std::string& word) {
  arrSrcData_.clear();
  if (managerData && !managerData->empty() && looksAt(*managerData->front(), word))
    arrSrcData_.push_back(managerData->front());
  if (membersData)
    for (const auto& member : *membersData)
      if (member && looksAt(*member, word)) arrSrcData_.push_back(member);
  table_->reloadData();
  if (arrSrcData_.empty()) flashHint(kNoMatchText, 3);
}

void GroupChatMemberListSearchView::textChanged() {
  table_->setHidden(false);
  layer_.showResults(*table_);
  goSearchGroupChatMember(fieldWords());
}

// With reloadWords the recent words are read again, which is wanted after a word was saved; a mere
// tap on the panel saves none and skips it.
void GroupChatMemberListSearchView::showResults(bool reloadWords) {
  layer_.field().resignFirstResponder();
  layer_.showResults(*table_);
  if (!reloadWords) return;
  readWords();
}

// The word is saved before showResults(true) reads the recent words again, so the new word can be
// among them. An empty word is searched but not saved.
bool GroupChatMemberListSearchView::textFieldShouldReturn(UITextField&) {
  const std::string word = fieldWords();
  goSearchGroupChatMember(word);
  if (!word.empty()) MessageSearchLayer::saveWord(word, kWordsChannel);
  showResults(true);
  return true;
}

void GroupChatMemberListSearchView::textFieldDidBeginEditing(UITextField&) { layer_.showPanel(*table_); }

// The word is copied out of words_ because showResults(true) reads the words again at the end, and
// a reference into the list might not outlive that.
void GroupChatMemberListSearchView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  layer_.field().setText(word);
  goSearchGroupChatMember(word);
  MessageSearchLayer::saveWord(word, kWordsChannel);
  showResults(true);
}

std::shared_ptr<UITableViewCell> GroupChatMemberListSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& path) {
  // A dequeued cell still carries its last row's state, so the delegate, path, delete flag and
  // content are set on every pass, not just for a new cell.
  auto cell = std::dynamic_pointer_cast<GroupChatMemberListCell>(
      table.dequeueReusableCellWithIdentifier("searchMemberCellIdentifier"));
  if (!cell) cell = std::make_shared<GroupChatMemberListCell>(UITableViewCellStyleDefault, "searchMemberCellIdentifier");
  cell->delegate = std::static_pointer_cast<GroupChatMemberListCellDelegate>(
      std::static_pointer_cast<GroupChatMemberListSearchView>(sharedView()));
  cell->indexPath = path;
  cell->canDeleteMember = canDeleteMember;
  if (static_cast<size_t>(path.row) < arrSrcData_.size()) cell->setContent(arrSrcData_[static_cast<size_t>(path.row)]);
  return cell;
}

CGFloat GroupChatMemberListSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 60 : 50;
}

void GroupChatMemberListSearchView::TableViewDidScroll(UITableView&) { layer_.field().resignFirstResponder(); }

// False when closeOpenRows reports that it closed a row; the same tap then ends there instead of
// also opening a person's page.
bool GroupChatMemberListSearchView::canShowEditStatus() {
  return !GroupChatMemberListCell::closeOpenRows(table_->visibleCells());
}

int64_t GroupChatMemberListSearchView::OPLevelForUser() {
  auto owner = delegate.lock();
  return owner ? owner->searchOPLevelForUser() : 0;
}

// The path comes from a cell and the results may have become shorter since it was filled, hence
// the check against the current size.
void GroupChatMemberListSearchView::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  if (static_cast<size_t>(indexPath.row) >= arrSrcData_.size()) return;
  if (auto owner = delegate.lock()) owner->didSearchAddFriendWithMember(arrSrcData_[static_cast<size_t>(indexPath.row)]);
}

void GroupChatMemberListSearchView::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (!canShowEditStatus()) return;
  if (auto owner = delegate.lock()) owner->didSearchToggleUserInfoView(member);
}

void GroupChatMemberListSearchView::didClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  if (auto owner = delegate.lock()) owner->didSearchClickStarFlower(member);
}

// The alert answers later through clickedButtonAtIndex, so the member and the kind of question are
// kept until then.
void GroupChatMemberListSearchView::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (!member) return;
  pending_ = member;
  pendingEvent_ = kRemoveEvent;
  auto alert = UIAlertView::create("", stringWithFormat(kRemoveQuestion, member->realName),
                                   std::static_pointer_cast<UIAlertViewDelegate>(
                                       std::static_pointer_cast<GroupChatMemberListSearchView>(sharedView())),
                                   std::string("取消"), {"确定"});
  alert->show();
}

void GroupChatMemberListSearchView::didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (!member) return;
  // The wanted type travels on the record itself, as the opener is handed nothing but the member:
  // 1 for a plain member, 0 for one with another type. memberManageType stays as it is here and
  // still chooses the question below.
  member->newManageType = member->memberManageType == MemberInfo::kMember ? 1 : 0;
  pending_ = member;
  pendingEvent_ = kAdminEvent;
  const char* question = member->memberManageType == MemberInfo::kMember ? "确定要把%@设为管理员吗？" : "确定要把%@取消管理员吗？";
  UIAlertView::create("", stringWithFormat(question, member->realName),
                      std::static_pointer_cast<UIAlertViewDelegate>(
                          std::static_pointer_cast<GroupChatMemberListSearchView>(sharedView())),
                      std::string("取消"), {"确定"})
      ->show();
}

void GroupChatMemberListSearchView::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  GroupChatMemberListCell::closeOpenRows(table_->visibleCells());
  // Both pending values are taken and reset before any return, so a cancelled question leaves
  // nothing for the next alert.
  auto member = std::move(pending_);
  const long event = pendingEvent_;
  pendingEvent_ = 0;
  if (buttonIndex != alert.firstOtherButtonIndex() || !member) return;
  auto owner = delegate.lock();
  if (!owner) return;
  if (event == kAdminEvent) {
    owner->didSearchSetAdminMember(member);
    return;
  }
  // The member is looked up by pointer, not by a remembered row, because the results may have
  // changed while the alert was up. If it is no longer among them, or the opener takes no
  // removals, nothing is removed.
  const auto found = std::find(arrSrcData_.begin(), arrSrcData_.end(), member);
  if (event != kRemoveEvent || !owner->takesSearchRemovals() || found == arrSrcData_.end()) return;
  owner->didSearchSubmitDeleteMember(member);
  // The row number is taken before erase invalidates the iterator, and the list shrinks before the
  // table is told, since the table checks its row count against numberOfRowsInSection. With four
  // results and the member at index 2, the list drops to three and row 2 fades out.
  const auto row = static_cast<int64_t>(found - arrSrcData_.begin());
  arrSrcData_.erase(found);
  table_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationFade);
}

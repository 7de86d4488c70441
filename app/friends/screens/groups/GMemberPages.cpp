/*
 * Fetches a group's or a class's members page by page and keeps the loaded rows, the next page
 * number and the loading flag. A group page is read and converted on a serial queue, then applied
 * on the main thread; a class page comes through the callbacks of TongClazzInfo. An applied page
 * ends in getInfoSuccess and a failed one in getInfoFail, which settle the state and then tell the
 * host. Pending work holds only weak pointers, so an answer for a destroyed object is dropped.
 */
#include "app/friends/screens/groups/GMemberPages.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/TongClazzInfo.h"
#include "app/course/data/records/Student.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/MemberInfo.h"
#include "platform/core/DispatchQueue.h"

GMemberPages::GMemberPages(int64_t grouptype, std::string listId, Host host)
    : grouptype_(grouptype),
      listId_(std::move(listId)),
      host_(std::move(host)),
      pageQueue_(DispatchQueue::serial("GMemberListPages")) {}

GMemberPages::Persons GMemberPages::rowsOf(const std::vector<std::shared_ptr<MemberInfo>>& members) {
  Persons rows;
  for (const auto& member : members) {
    if (!member) continue;
    auto person = std::make_shared<PersonInfo>();
    // The creator id wins: a member with createrId "7" and uid "9" becomes person "7", and
    // markFriend later matches on that id.
    person->uid = member->createrId.empty() ? member->uid : member->createrId;
    person->name = member->realName;
    person->headUrl = member->headPicUrl;
    person->mphone = member->phoneNumber;
    person->email = member->eMail;
    person->schoolName = member->facilityName;
    person->puid = member->puid;
    if (!person->uid.empty()) rows.push_back(std::move(person));
  }
  return rows;
}

// Resets the counters only. The old rows stay until page 1 arrives and replaces them.
void GMemberPages::restart() {
  curPageNum_ = 1;
  hasLoadAll_ = false;
}

void GMemberPages::loadPage(int64_t page) {
  if (grouptype_ == 1) loadGroupPage(page);
  else if (grouptype_ == 2) loadClassPage(page);
}

void GMemberPages::loadGroupPage(int64_t page) {
  const std::string group = listId_;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<GMemberPages> weak = weak_from_this();
  // Each group load, whatever its page, takes a new number, so a first page can tell on arrival
  // whether another load has started since.
  const uint64_t generation = ++loadGeneration_;
  // The rows are built on the queue and handed to the main thread whole.
  pageQueue_->async([weak, group, uid, page, generation] {
    const auto answer = GroupAPI::getAllMembersListWithGroupID(group, uid, page, false);
    // An empty page counts as a failure here, so neither curPageNum_ nor hasLoadAll_ changes.
    if (!answer || answer->members.empty()) {
      DispatchQueue::main().async([weak] {
        if (auto pages = weak.lock()) pages->getInfoFail();
      });
      return;
    }
    Persons rows = rowsOf(answer->members);
    std::vector<std::string> friends;
    if (auto list = ContactsAPI::getFriends(0))
      for (const auto& person : *list)
        if (person) friends.push_back(person->uid);
    const bool hasAll = answer->hasAll();
    DispatchQueue::main().async([weak, page, generation, rows = std::move(rows), hasAll, friends = std::move(friends)]() mutable {
      auto pages = weak.lock();
      if (!pages) return;
      if (generation != pages->loadGeneration_ && page == 1) return;  // a newer first page is on its way
      pages->takeGroupPage(page, std::move(rows), hasAll, friends);
    });
  });
}

void GMemberPages::takeGroupPage(int64_t page, Persons rows, bool hasAll, const std::vector<std::string>& friends) {
  if (page == 1) groupRows_.clear();
  for (auto& row : rows) {
    row->hasSelected = host_.isPicked && host_.isPicked(row);
    groupRows_.push_back(std::move(row));
  }
  // Rows of earlier pages are reset too, so a friendship ended since they loaded loses its mark.
  for (const auto& row : groupRows_) row->attentioned = 0;
  for (const auto& uid : friends) markFriend(uid, true);
  if (hasAll) hasLoadAll_ = true;
  getInfoSuccess(page);
}

void GMemberPages::markFriend(const std::string& uid, bool friends) {
  for (const auto& row : groupRows_)
    if (row->uid == uid) {
      row->attentioned = friends ? 1 : 0;
      break;
    }
}

void GMemberPages::loadClassPage(int64_t page) {
  if (listId_.empty()) return getInfoFail();
  std::weak_ptr<GMemberPages> weak = weak_from_this();
  // The service takes an offset, not a page: page 3 asks for 40 rows from (3 - 1) * 40 = 80.
  TongClazzInfo::getTongClazzMemberList(
      listId_, (page - 1) * kClassPageSize, kClassPageSize,
      [weak, page](const std::shared_ptr<TongClazzInfo::Members>& members) {
        if (auto pages = weak.lock()) pages->takeClassPage(page, members ? *members : Students{});
      },
      [weak] {
        if (auto pages = weak.lock()) pages->getInfoFail();
      });
}

void GMemberPages::takeClassPage(int64_t page, const Students& rows) {
  if (page == 1) classRows_.clear();
  for (const auto& row : rows) {
    row->isSelected = host_.isPicked && host_.isPicked(row);
    classRows_.push_back(row);
  }
  // A short page means the end: 39 rows raise the flag, 40 do not, so a class of exactly 80 needs
  // a third, empty page to finish.
  hasLoadAll_ = static_cast<int64_t>(rows.size()) < kClassPageSize;
  getInfoSuccess(page);
}

void GMemberPages::getInfoSuccess(int64_t page) {
  ++pagesArrived_;
  curPageNum_ = page + 1;
  isLoading_ = false;
  // Called last, so the host already sees the new page number and a cleared loading flag.
  if (host_.arrived) host_.arrived(page);
}

void GMemberPages::getInfoFail() {
  ++pagesArrived_;
  isLoading_ = false;
  if (host_.failed) host_.failed();
}

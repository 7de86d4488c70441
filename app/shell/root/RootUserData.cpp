/*
 * Fills local account data from the service and moves it between user ids. The two refresh methods
 * read the uid and fid on the calling thread, pass copies to a high-priority queue and hold a
 * backgroundWork token meanwhile; toRefreshGroupTabImage starts the contacts refresh before its
 * own group request. The carry-over, updateUserData, runs entirely on its caller's thread and
 * builds both the old and the new note path with noteFilePathWithInfo.
 */
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "app/account/screens/UserLogout.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/store/rssFavoriteSqilite.h"
#include "app/group/data/GroupAPI.h"
#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/shell/root/RootUserData.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/SafePath.h"

namespace {

// A missing key and a value that is not a string both give an empty string, so callers need just
// one emptiness test.
std::string rootUserDataText(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

void RootUserData::toRefreshGroupTabImage() {
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return;
  refreshContactsData();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string fid = BaseUserConfigInfo::getppFidString();
  auto work = RootTabbarHost::backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, fid] {
        // A failed request and an empty group list both give false, and then no time is written.
        const GroupAPI::Result groups = GroupAPI::getGroupListInfo(uid, fid);
        const bool found = groups && !groups->groupList.empty();
        return found;
      },
      [work](auto found) {
        // The user defaults are read and written in the reply, after the request has finished. A
        // time already stored stays, so repeated refreshes keep the first one.
        NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
        if (found && defaults.stringForKey(UserLogout::kGroupOpenTimeKey).value_or("").empty()) {
          defaults.setString(BaseApi::getSystemTimeStamp(), UserLogout::kGroupOpenTimeKey);
        }
      });
}

// Joins the lists by uid, with the earlier list winning. For inner {A, B}, owner {B, C} and other
// {C, D} the result is A, B, C, D, where B comes from inner and C from owner. Null entries are
// dropped.
ContactsAPI::Persons RootUserData::personsStoredOnce(const ContactsAPI::Persons& inner,
                                                     const ContactsAPI::Persons& owner,
                                                     const ContactsAPI::Persons& other) {
  std::unordered_set<std::string> seen;
  ContactsAPI::Persons joined;
  const auto take = [&](const ContactsAPI::Persons& list, bool keepAll) {
    std::unordered_set<std::string> taken;
    for (const auto& person : list) {
      if (!person) continue;
      if (!keepAll && seen.count(person->uid)) continue;
      taken.insert(person->uid);
      joined.push_back(person);
    }
    // The uids of a list are added to seen only after the whole list is read, so filtering works
    // between lists and not inside one: owner {C, C} keeps both entries, and a C in other is then
    // skipped.
    seen.insert(taken.begin(), taken.end());
  };
  take(inner, true);
  take(owner, false);
  take(other, false);
  return joined;
}

void RootUserData::refreshContactsData() {
  // Any positive count ends the refresh here, so this method fills a cache but does not bring an
  // existing one up to date.
  if (ContactsSqlite().selectPersonInfoCount() > 0) return;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string fid = BaseUserConfigInfo::getppFidString();
  auto work = RootTabbarHost::backgroundWork();
  // No reply follows this work, so the token is captured by the work itself and is held until the
  // closure is released.
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::High), [uid, fid, work] {
    ContactsAPI::Persons persons;
    if (const auto lists = ContactsAPI::getPersonListInfoNew(fid, "", "", uid, "1", "99999", "bycata")) {
      const auto listOf = [&](const char* key) {
        // The lookup uses find so that a list the service left out counts as an empty one.
        const auto found = lists->find(key);
        return found == lists->end() ? ContactsAPI::Persons() : found->second;
      };
      persons = personsStoredOnce(listOf("innerUsers"), listOf("ownerUsers"), listOf("otherUsers"));
    }
    ContactsAPI::Departments departments;
    // The two department types are requested one after the other and appended in this order. If
    // one request fails, the other's departments are still kept.
    for (const char* type : {"unit", "custom"}) {
      if (const auto list = ContactsAPI::getDepartmentListInfo(fid, "", "1", "99999", type)) {
        departments.insert(departments.end(), list->begin(), list->end());
      }
    }
    // Everything downloaded first, then stored at once: a contacts screen opened
    // meanwhile reads either no cache (and loads from the service) or all of it,
    // never the persons without their departments.
    if (!persons.empty() || !departments.empty()) ContactsSqlite().addDirectory(persons, departments);
  });
}

std::optional<std::string> RootUserData::noteFilePathWithInfo(const book_info& book,
                                                              const std::string& userUIDStr) {
  // Folder and book ids come from the service: each must be one path component.
  if (!SafePath::component(book.m_file_dir) || !SafePath::component(book.m_fvid)) return std::nullopt;
  // The user's id is part of the file name, so the same book gives a different path for each user.
  // That is what lets updateUserData move a note by renaming it.
  return BookFolders::bookFile(book, note_xml_controller::noteFileName(book.m_fvid, userUIDStr));
}

void RootUserData::updateUserData(const Json& info) {
  const std::string oldUID = rootUserDataText(info, "oldUID");
  const std::string newUID = rootUserDataText(info, "newUID");
  const std::string opacAccount = rootUserDataText(info, "opacAccount");
  // All three values are required before anything is changed: the favourites are looked up by
  // opacAccount, the notes by oldUID, and both go to newUID.
  if (oldUID.empty() || newUID.empty() || opacAccount.empty()) return;
  rssFavoriteSqilite().moveFavorites(opacAccount, newUID);
  const auto books = fvBookSQLite().EnumLocalBook();
  // The favourites have already been moved at this point; without a book list just the note files
  // stay where they are.
  if (!books) return;
  for (const auto& book : *books) {
    if (!book) continue;
    const auto from = noteFilePathWithInfo(*book, oldUID);
    const auto to = noteFilePathWithInfo(*book, newUID);
    std::error_code error;
    // Most books may have no note for the old user, and those are skipped. After a successful run
    // the old files are gone, so a second run passes over them here as well.
    if (!from || !to || !std::filesystem::is_regular_file(*from, error)) continue;
    // The error_code form reports failure without throwing, so one file that cannot be moved does
    // not stop the loop for the books after it.
    std::filesystem::rename(*from, *to, error);  // a failed move is left as it is
  }
}

/*
 * Creates or upgrades the databases of the features and connects some features through callbacks.
 * A database function makes a store object, has it create its file, and then creates the tables,
 * usually inside one SqliteTableBatch. The batch is declared after the store and so is destroyed
 * before it, which ends the batch while the store still exists. The install functions keep no
 * state here: they hand their functions to the classes that will call them.
 */
#include "app/shell/StartupStores.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "app/course/data/sqlite/VelDoSqlite.h"
#include "app/account/data/AccountHooks.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/PersonBadges.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/bookstore/data/VevAvovSQLite.h"
#include "app/foundation/state/QMStatSqlite.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/SectionGroupChat.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/petal/data/PetalSqlite.h"
#include "app/resource/data/store/RssUserFolders.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"

namespace {

constexpr const char* kLastVersionKey = "last_version_of_app";
// Files of versions before this one still hold the unused table `collections`.
constexpr double kFirstVersionWithoutCollections = 7;

// False when no version is stored, so a new installation never tries to drop the table. A stored
// 6.8 gives true, 7.0 gives false. The stored value must still be that of the previous run when
// this is asked.
bool lastVersionPredatesCollectionsRemoval() {
  const auto last = NSUserDefaults::standardUserDefaults().stringForKey(kLastVersionKey);
  return last && !last->empty() && Strings::doubleValue(*last) < kFirstVersionWithoutCollections;
}

}  // namespace

void createRSSSqlite() {
  rssSqlite store;
  store.createRssSqlite();
  // Opened after the file has been created, and covers all the table work down to the end of the
  // function.
  const SqliteTableBatch tables(store);
  store.createRssSiteSubscription();
  store.createNewResSubscription();
  store.createNewResHomepage();
  store.createRssAppSubscriptionTable(rssSqlite::kBoundAppTable);
  store.exec_sql(RssUserFolders::kCreateTableSql);
  if (lastVersionPredatesCollectionsRemoval()) {
    std::string dropCollections = "DROP TABLE ";
    dropCollections.append(rssSqlite::kCollectionsTable);
    store.exec_sql(dropCollections);
  }
  // Needs the folder table, so it comes after kCreateTableSql. Folders stored before the column
  // existed read as order 0.
  store.addFieldToTable(RssUserFolders::kFolderTable, "cfOrder", "INTEGER DEFAULT 0 ");
}

// Prepares the store folder and the main database file. It creates no user table:
// StartupAccount::canAutoLogin does that later, and here only a table that exists is brought up to
// date.
void CreateDatabaseFile() {
  const std::string folder = sqliteObject::storeFolder();
  std::error_code error;
  if (!std::filesystem::is_directory(folder)) {
    // With the error argument a failure is reported through it and not thrown. The access mode and
    // the backup exclusion are set just when the folder is new; mode 0700 leaves it to its owner
    // alone.
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), 0700);
    BackupExclusion::setExcluded(folder);
  }
  marrowLitSqlite store;
  // An existing file is kept with its contents.
  if (!store.databaseFileExists()) store.createSqlite();
  // An older user table gets the columns of later versions before anything
  // creates or reads it.
  const SqliteTableBatch tables(store);
  if (store.hasTable(marrowLitSqlite::kUserTable)) {
    store.addFieldToTable(marrowLitSqlite::kUserTable, "codeInfoJson_", "VARCHAR");
    store.addFieldToTable(marrowLitSqlite::kUserTable, "unitconfigJson_", "VARCHAR");
  }
}

void createFVVideoSqlite() {
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  const SqliteTableBatch tables(store);
  store.createTablePlayList();
  store.createLocalVideoTable();
}

void createAcademicSqlite() {
  academicSqlite store;
  store.createAcademicSqlite();
  const SqliteTableBatch tables(store);
  store.createTableScanHistoryList();
  store.createSearchRecordTable();
}

void createWebAppSqlite() {
  webAppSqlite store;
  store.createWebAppSqlite();
  const SqliteTableBatch tables(store);
  store.createTableSearchHistoryList();
}

void createQMStatSqlite() {
  QMStatSqlite store;
  store.createStatSqlite();
  // One table alone, so no batch is opened.
  store.createQMStatTable();
}

void createContactsSqlite() {
  ContactsSqlite store;
  store.createContactsSqlite();
  const SqliteTableBatch tables(store);
  store.createPersonInfoTable();
}

// Gives the account code and the petal result view their access to contacts. They reach it through
// these functions, so this must run before the first of them is needed.
void installContactsAccountHooks() {
  AccountHooks::setResetImAccount(
      [](const std::string& uuid) { return ContactsAPI::reSetIMAccount(uuid).value_or(Json()); });
  // The store is made at the time of the call and not kept by the hook.
  AccountHooks::setClearContactsCache([] { ContactsSqlite().deleteAllContactsData(); });
  PetalResultView::setFriendCheck(ContactsAPI::isFriend);
}

// Fills both functions of the group chat entry first and hands the object over whole at the end,
// so no half-filled one is ever set.
void installGroupChatEntries() {
  SectionGroupChat chat;
  chat.create = [](const std::string& groupId, SectionGroupChat::Made made) {
    // The section's room is asked for by the group itself (a member of kind kGroup).
    auto group = std::make_shared<PersonInfo>();
    group->addPersonType = PersonInfo::kGroup;
    group->uid = groupId;
    // The group is the single member passed, and the second list stays empty. The callback is
    // moved on, as it is not used here again.
    ChatMemberManager::createGroupChatForEnterSectionVC({group}, {}, std::move(made));
  };
  chat.sendPendingCard = [](const std::string& chatId) {
    // Looked up when the chat is opened, not when the function is installed, so it is the card
    // waiting at that moment.
    const Json& pending = ChatMemberManager::sharedManager().transmitExt;
    // Null or empty means that no card is waiting, and nothing is sent.
    if (!pending.is_null() && !pending.empty())
      ChatMemberManager::prepareSendTransmitMessageWithChatter(chatId, 1, pending);
  };
  SectionGroupChat::set(std::move(chat));
}

void installPersonBadges() {
  // The functions are matched by position, so their order must follow the order of the members
  // they fill. Two of the same signature could be swapped without a complaint from the compiler.
  PersonBadges::set({PetalButtonHelper::makePersonBadge, PetalButtonHelper::showPersonCounts,
                     PetalButtonHelper::takePersonalRanges, PetalButtonHelper::openPersonPopUp,
                     PetalButtonHelper::fadePersonPopUps});
}

// The database belongs to the petal feature, although this function has another name.
void createFlowerSqlite() {
  PetalSqlite store;
  store.createPetalSqlite();
  const SqliteTableBatch tables(store);
  store.createPetalTables();
}

void createVelDoSqlite() {
  VelDoSqlite store;
  store.createVelDoSqlite();
  store.createChapterIDTable();
}

void createGroupSqlite() {
  GroupSqlite store;
  store.createGroupSqlite();
  const SqliteTableBatch tables(store);
  store.createGroupTables();
}
void createNoteSqlite() {
  NoteSqlite store;
  store.createNoteSqlite();
  const SqliteTableBatch tables(store);
  store.createNoteTables();
}
void createTransmitSqlite() {
  TransmitSqlite store;
  store.createTransmitSqlite();
  const SqliteTableBatch tables(store);
  store.createTransmitTables();
}
// The temporary store lives for this one call, which is all the set-up done here for this
// database.
void createVevAvovSqlite() { VevAvovSQLite().createSqlite(); }

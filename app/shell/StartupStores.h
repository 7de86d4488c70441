#pragma once

// Start-up preparation of the local stores, in the order the start sequence
// calls them. Each makes its store files and main tables when missing and brings
// tables of older files up to date; results are not looked at.

// The subscription database "rssCache.sqlite3".
void createRSSSqlite();

// The store folder (when missing, not backed up) and the user and unit database
// "fvlibrary.sqlite3", whose older user table gets its two later columns.
void CreateDatabaseFile();
// The video store with its play list and download tables.
void createFVVideoSqlite();
// The academic history store with its scan history and search words.
void createAcademicSqlite();
// The web-app store with its search words.
void createWebAppSqlite();
// The statistics queue's store with its table.
void createQMStatSqlite();
// The flower configuration store "Petal.sqlite3" with its table.
void createFlowerSqlite();
// The course store "VelDo.sqlite3" with its chapter table.
void createVelDoSqlite();

// The contacts cache "Contacts.sqlite3" with its tables and later columns.
void createContactsSqlite();
// The contacts entries of lower subsystems: for the login flows (AccountHooks) a new
// chat account through the contacts service and the emptying of the contacts cache
// on a logout; for the petal pop-up the friend check.
void installContactsAccountHooks();
// The chat entries of the group page's "一键群聊": the group's room made through the
// chat members' manager, and the card that waits to be forwarded sent into it.
void installGroupChatEntries();
// The petal entries of the contacts' person rows (`PersonBadges`): the petal badge and
// its person pop-up with the pop-up's fades.
void installPersonBadges();

// The group store "Group.sqlite3" with its tables.
void createGroupSqlite();

// Stores whose owners are not built yet; each does nothing until its owner's
// store comes: notes, forwarding and the book store's catalogues.
void createNoteSqlite();
void createTransmitSqlite();
void createVevAvovSqlite();

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class SqliteConnection;

// The local service's data: an SQLite database (service.sqlite3 in its state folder)
// made from the JSON fixtures of its data folder. The fixtures' digest is kept in the
// database; when a fixture changes, the fixture tables are made again (the sessions
// stay). Every operation may be called from any thread (one connection, one lock).
class ServiceDatabase {
 public:
  struct User {
    std::string uid;
    std::string unitId;
    std::string username;
    std::string passwordHash;
    Json profile;  // the user object's fields besides the unit's
  };

  // A unit invitation code a verification accepts.
  struct InviteCode {
    std::string code;
    std::string unitId;
    std::string displayName;
    std::string message;  // the answer's "msg" on acceptance
    long long loginId = 0;  // the account to bind first (1: a library card of the unit), 0 none
  };

  struct Book {
    std::string id;
    std::string file;
    std::string format;
    Json record;
  };

  // The fixture files, in the order they are read (a later screen adds its file here).
  static const std::vector<std::string>& fixtureFiles();

  static std::unique_ptr<ServiceDatabase> open(const std::string& dataFolder, const std::string& stateFolder,
                                               std::string& error);
  ~ServiceDatabase();
  ServiceDatabase(const ServiceDatabase&) = delete;
  ServiceDatabase& operator=(const ServiceDatabase&) = delete;

  // Whether the last open made the fixture tables anew.
  bool rebuilt() const { return rebuilt_; }

  Json cities();                                    // [{"id", "name"}]
  Json unitsOfCity(long long cityId);               // [{"rzfid", "id", "name"}]
  std::optional<Json> unit(const std::string& id);  // the fixture's unit object
  std::optional<User> userByName(const std::string& username);
  std::optional<User> userById(const std::string& uid);
  // The user whose profile has this mobile number or (in any letter case) e-mail address.
  std::optional<User> userByAccount(const std::string& phoneOrEmail);
  Json homeItems(const std::string& unitId);  // resource entries in order
  Json controls();                            // control entries
  Json subscriptions(const std::string& uid);
  // A resource a page subscribed: stored last among the user's subscriptions (an app
  // of the market, by its "key", is bound as well). False when the user has that
  // key and category already.
  bool addSubscription(const std::string& uid, const Json& item);
  // The user's own subscription of the key (and category) and the bound app of that
  // key go; false when the user has neither.
  bool removeSubscription(const std::string& uid, const std::string& key, const std::string& cataid);
  // The user's subscription of `key` and `cataid` changed in place by `edit`
  // (pin, folder); false when the user holds none.
  bool editSubscription(const std::string& uid, const std::string& key, const std::string& cataid,
                        const std::function<void(Json&)>& edit);
  // The user's folders as subscribed resources of the folder category, in id order.
  Json customFolderResources(const std::string& uid);
  // Removes a folder of the user with its subfolders and the subscriptions in them;
  // false when the user has no such folder.
  bool removeCustomFolder(const std::string& uid, long long cfid);
  std::optional<Book> book(const std::string& id);
  std::optional<Book> bookByFile(const std::string& file);
  std::vector<Book> booksOfUser(const std::string& uid);
  // The page-image books of the book-path server (pagebooks.json), by id or search number.
  std::optional<Json> pageBook(const std::string& fvid);
  std::optional<Json> pageBookByRzid(const std::string& rzid);
  std::optional<Json> update(const std::string& apkid);
  // The book store's documents (bookstore.json): "books", "series", "recommend",
  // "hotCategories", "categories", "opds".
  std::optional<Json> bookStoreDocument(const std::string& name);
  // The petal fixture's documents: "flowerConfig", "scoreVersion", "scoreStatus".
  std::optional<Json> petalDocument(const std::string& name);
  std::optional<Json> userCounts(const std::string& uid);  // the "count" object of a person
  // Invitation codes (letter case does not count). A user's list holds the codes of
  // the fixture, then those the user had accepted, each once; the code accepted last
  // is the active one (the fixture's mark until the user accepts one).
  std::optional<InviteCode> inviteCode(const std::string& code);
  Json userInviteCodes(const std::string& uid);  // [{"displayname", "dwcode", "canDel", "isActive"}]
  void acceptInviteCode(const std::string& uid, const std::string& code, double nowSeconds);
  // Takes a removable code out of the user's list; "" when it went, else the refusal.
  std::string removeInviteCode(const std::string& uid, const std::string& code);
  // The documents opened by address (documents.json), in order, and one by its file.
  Json documents();
  std::optional<Json> documentByFile(const std::string& file);

  // Accounts (accounts.json): invitation codes with the account they need bound
  // first (loginid 1: a library card of the code's unit), library cards, the
  // privacy items with each user's changes, and whose notes a user hides.
  struct LibraryAccount {
    std::string card;
    std::string passwordHash;
    std::string name;
  };
  std::string accountKey(const std::string& name);  // "renewPasswordKey", "libraryAccountTips"
  std::optional<LibraryAccount> libraryAccount(const std::string& unitId, const std::string& card);
  Json privacyItems(const std::string& uid);  // [{"type", "code", "status", "typeName"}]
  // The item's new status, nothing when there is no such item.
  std::optional<long long> flipPrivacy(const std::string& uid, long long type, long long code);
  // The user's status of one privacy item (its default when the user never changed it).
  std::optional<long long> privacyStatus(const std::string& uid, long long type, long long code);
  bool setShielded(const std::string& uid, const std::string& suid, bool shielded);
  bool isShielded(const std::string& uid, const std::string& suid);
  // Writes the user's unit, password hash and profile.
  bool updateUser(const User& user);

  // Web apps ("0" every kind) and the apps a user has bound, as app objects.
  Json webApps(const std::string& cataid);
  Json boundApps(const std::string& uid, const std::string& cataid);
  // Binds a market app after the user's others (false: no such app, or bound
  // already); unbinding is false when the user had not bound it.
  bool bindApp(const std::string& uid, const std::string& aid);
  bool unbindApp(const std::string& uid, const std::string& aid);
  // A user's subscription folders: {"cfid", "pid", "folderName"}. A new folder
  // goes at the top (-1) or inside one of the user's own; nothing otherwise.
  std::optional<Json> customFolder(const std::string& uid, long long cfid);
  std::optional<long long> addCustomFolder(const std::string& uid, long long pid, const std::string& name);
  bool renameCustomFolder(const std::string& uid, long long cfid, const std::string& name);
  // Server messages (messages.json) and the pushes queued for each user: a device
  // bound to a user gets each of them once.
  std::optional<Json> message(const std::string& id);
  void bindPushDevice(const std::string& token, const std::string& uid);
  void unbindPushDevice(const std::string& token);
  // A new message (an object with "id", "typeid", "cataname", "alert", "body")
  // queued after the user's other pushes.
  void queuePush(const std::string& uid, const Json& message);
  // The payloads of the pushes the device has not had yet, marked as delivered.
  std::vector<Json> takePushesForDevice(const std::string& token);
  // The same, waiting up to `seconds` for a push to be queued while there is none
  // (the gateway's held poll); at once after endPushWaits.
  std::vector<Json> awaitPushesForDevice(const std::string& token, double seconds);
  // Ends the waits of awaitPushesForDevice, now and later: the service is stopping,
  // and its server waits for the requests being answered.
  void endPushWaits();

  // Reading records a user's devices sent, in the order received.
  void keepReadingRecords(const std::string& uid, const Json& records, double nowSeconds);
  Json readingRecords(const std::string& uid);
  // Note files of the note-sync server (notesync.json, then what users upload), by
  // book id and file name ("<fvid>_<user>.ann"), each with its revision.
  struct NoteFile {
    std::string content;
    long long revision = 0;
  };
  std::optional<NoteFile> noteFile(const std::string& fvid, const std::string& name);
  // Stores a new copy; its revision (one above the one before, 1 for the first).
  long long storeNoteFile(const std::string& fvid, const std::string& name, const std::string& content);
  // A fixture kept whole (contacts.json), as its JSON. Fixtures do not change while
  // the service runs, so each is parsed once and shared; nullptr for none.
  std::shared_ptr<const Json> fixture(const std::string& name);
  // The same, as a copy to change.
  std::optional<Json> fixtureDocument(const std::string& name);
  // A person of the sample directory (contacts.json) by uid (a number or a string
  // there), read in place: the person, the unit it is listed under and that unit's
  // id; `directory` keeps the two pointers valid.
  struct DirectoryPerson {
    std::shared_ptr<const Json> directory;
    std::string unitId;
    const Json* unit = nullptr;
    const Json* person = nullptr;
  };
  std::optional<DirectoryPerson> directoryPerson(const std::string& uid);
  // Persons added to an own-made contact list, in the order added.
  void addContactsListMembers(const std::string& deptid, const Json& persons);
  Json contactsListMembers(const std::string& deptid);
  // Own-made lists made or renamed through the service ({"id", "name", "pid",
  // "creatorid"}), in the order first stored: a new one gets the id "n<count>"
  // (answered; "" when it could not be stored); a stored id is replaced.
  std::string addContactsList(Json list);
  bool replaceContactsList(const Json& list);
  Json contactsLists();

  // Sessions: only a digest of the token is stored.
  std::string createSession(const std::string& uid, double expiresSeconds);
  std::optional<std::string> sessionUser(const std::string& token, double nowSeconds);
  void dropSession(const std::string& token);

 private:
  explicit ServiceDatabase(std::unique_ptr<SqliteConnection> db);
  bool prepare(const std::string& dataFolder, bool fresh, std::string& error);
  bool rebuild(const std::string& dataFolder, const std::string& digest, std::string& error);
  bool storePetals(const Json& petals, std::string& error);
  bool storeInviteCodes(const Json& codes, std::string& error);
  bool storeAccounts(const Json& accounts, std::string& error);
  bool storeWebApps(const Json& webApps, std::string& error);
  bool storeMessages(const Json& messages, std::string& error);

  std::vector<Json> takePushesLocked(const std::string& token);

  std::unique_ptr<SqliteConnection> db_;
  std::mutex mutex_;
  std::condition_variable pushQueued_;  // with mutex_: a push queued, or the waits ended
  bool pushWaitsEnded_ = false;
  std::map<std::string, std::shared_ptr<const Json>> parsedFixtures_;
  bool rebuilt_ = false;
};

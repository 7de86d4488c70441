#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class NSMutableAttributedString;
class PersonTongInfo;

// A contact person: of the unit's directory, an own-made list, the friend list, a
// user search, a chat, the phone's address book (where `uid` is the entry's index
// in the book as decimal text), or a typed phone number or e-mail address. The
// pickers also let it stand for a department or a group (`addPersonType`). An
// empty text is a field the source did not give. Persons are told apart by `uid`.
class PersonInfo {
 public:
  // What the record stands for and how a picker came by it.
  enum AddPersonType : int64_t {
    kUser = 0,
    kTypedEmail = 1,
    kTypedPhone = 2,
    kAddressBookEntry = 3,
    kDepartment = 4,
    kGroup = 5,
    kNetworkSearchResult = 6,
  };
  // `userType`: the group of a department listing the person came from; 0 marks a
  // chat row of the local contacts table.
  static constexpr int64_t kChatRowUserType = 0;
  static constexpr int64_t kInnerUserType = 1;
  static constexpr int64_t kOwnerUserType = 2;
  static constexpr int64_t kOtherUserType = 4;
  // The index a lookup answers when nothing matches.
  static constexpr int64_t kNotFound = INT64_MAX;

  std::string im_username;  // the chat id
  std::string uid;
  std::string name;
  std::string nick;
  std::string mphone;
  std::string email;
  std::string pinyin;  // lower case, syllables joined by one blank; "#" when the service gives none
  std::string simPin;  // the syllables' initials
  std::string headUrl;
  std::string uname;  // the login name, only from a hosted web page
  std::string fid;
  std::string ppfid;
  std::string rzfid;
  std::string sex;     // decimal text
  std::string rights;  // privacy bit mask as decimal text; 8: subscriptions not public
  std::string type;
  std::string status;  // "2": not yet activated
  int64_t custom = 0;  // 1 from an own-made list; 100 the creator of the list shown
  int64_t userType = kInnerUserType;
  bool hasSelected = false;
  bool alwaysSelected = false;
  int64_t addPersonType = kUser;
  int64_t count = 1;
  int64_t attentioned = 0;   // 1: already a friend
  int64_t friendFollow = 0;  // 1: a starred friend
  std::string schoolName;
  int64_t subscribeCount = 0;
  std::shared_ptr<NSMutableAttributedString> attributedName;
  int64_t noteCount = 0;
  std::string puid;
  std::shared_ptr<PersonTongInfo> tongInfo;

  // A new record with the fields a copy carries over (the same text and styled-name
  // objects); not always-selected, not starred, without statistics.
  std::shared_ptr<PersonInfo> copy() const;
  // The searches' match: the word in the name, mobile number, e-mail address, pinyin
  // or short pinyin, letter case and diacritics ignored.
  bool matchesWord(const std::string& word) const;
  // The short description the petal pop-up takes: "uid", "name", "sex" and "right"
  // (the numbers of `sex` and `rights`, -1 when empty).
  Json dictionary() const;
  // The index of the first element with this record's `uid`; kNotFound when there
  // is none or this record has no `uid`.
  int64_t isContainedInObjectArray(const std::vector<std::shared_ptr<PersonInfo>>& array) const;
  // Removes that first element and answers its former index, or kNotFound.
  int64_t removeObjectInArray(std::vector<std::shared_ptr<PersonInfo>>& array) const;
  // The index of the first user (not a typed address) with this record's `uid` among
  // a picker's picks, or kNotFound.
  int64_t indexAmongPickedUsers(const std::vector<std::shared_ptr<PersonInfo>>& picks) const;
  // How a pick is named in a picker's summary: the name, else the nickname, else the uid.
  std::string pickLabel() const;

  // A person object of a contacts, friends or user-search reply. Anything but an
  // object gives nothing.
  static std::shared_ptr<PersonInfo> fromServiceJson(const Json& person);
  // The persons of a reply list, in order; `friendList` reads `topsign` too.
  // Entries that are no objects are skipped; anything but a list gives none.
  static std::vector<std::shared_ptr<PersonInfo>> listFromServiceJson(const Json& list, bool friendList = false);
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PersonInfo;

// The phone's address book as contact persons: every entry with a mobile number or
// an e-mail address, in the book's order, its `uid` the entry's index in the book
// (so a left-out entry leaves a gap), `addPersonType` 3, spelled in pinyin for the
// letter sections. Reading waits until the system has answered the access request.
class ContactsAddressBook {
 public:
  static constexpr const char* kNoAccessText = "您未授权访问通讯录";
  static constexpr const char* kEmptyBookText = "您的通讯录尚未添加联系人";
  static constexpr const char* kMobilePattern = "^(1)\\d{10}$";
  static constexpr const char* kEmailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}";

  using Persons = std::vector<std::shared_ptr<PersonInfo>>;

  // The kept entries; nothing when the book cannot be opened or access is refused.
  static std::optional<Persons> readPersons();

  // The first number that is a mobile number once its dashes, blanks, no-break
  // spaces before "(" and after ")", and "+86" are taken out; "" for none.
  static std::string mobileOf(const std::vector<std::string>& phones);
  static std::string cleanedPhone(const std::string& phone);
  // The first address that looks like an e-mail address; "" for none.
  static std::string emailOf(const std::vector<std::string>& addresses);

  // The name character by character: the syllables run together ("#" when no
  // character has one) and their first letters ("" for none), lower case.
  struct Spelling {
    std::string pinyin;
    std::string simPin;
  };
  static Spelling spell(const std::string& name);
};

#pragma once

#include <cstdint>
#include <string>

// A contact person: of the unit's directory, an own contact list or the phone's
// address book (where `uid` is the person's index in the book as decimal text).
class PersonInfo {
 public:
  std::string uid;
  std::string name;
  std::string nick;
  std::string pinyin;  // the full pinyin of the name, syllables joined
  std::string simPin;  // the first letter of each syllable
  std::string headUrl;
  std::string mphone;
  std::string email;
  int64_t status = 0;
};

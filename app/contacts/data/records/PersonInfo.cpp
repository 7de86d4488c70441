/*
 * Builds person records from service replies, copies them, and finds, removes, labels and searches
 * them in the lists of the pickers. Lookups compare the uid text and not the pointers, so a copy
 * or a freshly loaded record matches an earlier one of the same person. They answer kNotFound when
 * nothing matches, which callers must test before using the result as an index.
 */
#include "app/contacts/data/records/PersonInfo.h"

#include <algorithm>

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

namespace {

// `sex` and `rights` as the pop-up's numbers: the integer of a non-empty text, else -1.
int64_t personNumberOrMinusOne(const std::string& text) {
  // Keeps a missing value apart from a real zero: "0" gives 0, "" gives -1.
  if (text.empty()) return -1;
  return Strings::integerValue(text);
}

}  // namespace

// The fields are listed by hand, so a field added to the class is left at its default in copies
// until it is added here too.
std::shared_ptr<PersonInfo> PersonInfo::copy() const {
  auto copied = std::make_shared<PersonInfo>();
  copied->im_username = im_username;
  copied->uid = uid;
  copied->name = name;
  copied->nick = nick;
  copied->mphone = mphone;
  copied->email = email;
  copied->pinyin = pinyin;
  copied->simPin = simPin;
  copied->headUrl = headUrl;
  copied->uname = uname;
  copied->fid = fid;
  copied->ppfid = ppfid;
  copied->rzfid = rzfid;
  copied->sex = sex;
  copied->rights = rights;
  copied->type = type;
  copied->status = status;
  copied->custom = custom;
  copied->userType = userType;
  copied->hasSelected = hasSelected;
  copied->addPersonType = addPersonType;
  copied->count = count;
  copied->attentioned = attentioned;
  copied->schoolName = schoolName;
  copied->subscribeCount = subscribeCount;
  // Copies the pointer only: both records share one styled name, and a change made through either
  // shows in both.
  copied->attributedName = attributedName;
  copied->noteCount = noteCount;
  copied->puid = puid;
  return copied;
}

Json PersonInfo::dictionary() const {
  return Json{
      {"uid", uid}, {"name", name}, {"sex", personNumberOrMinusOne(sex)}, {"right", personNumberOrMinusOne(rights)}};
}

int64_t PersonInfo::isContainedInObjectArray(const std::vector<std::shared_ptr<PersonInfo>>& array) const {
  // Without this check, two records that both lack a uid would count as the same person.
  if (uid.empty()) return kNotFound;
  const auto found = std::find_if(array.begin(), array.end(), [this](const std::shared_ptr<PersonInfo>& other) {
    return other && other->uid == uid;
  });
  return found == array.end() ? kNotFound : static_cast<int64_t>(found - array.begin());
}

int64_t PersonInfo::removeObjectInArray(std::vector<std::shared_ptr<PersonInfo>>& array) const {
  const int64_t index = isContainedInObjectArray(array);
  // kNotFound is INT64_MAX, so erasing without this test would go far past the end. One element
  // goes at most: with uids 7, 9, 7 and this uid 7, index 0 is erased and the later 7 stays, now
  // at index 1.
  if (index != kNotFound) array.erase(array.begin() + index);
  return index;
}

std::shared_ptr<PersonInfo> PersonInfo::fromServiceJson(const Json& person) {
  if (!person.is_object()) return nullptr;
  auto info = std::make_shared<PersonInfo>();
  // The chat id sits two levels down, at accountInfo, imAccount, username; if either level is
  // absent, im_username stays empty and the rest is still read.
  if (const Json* account = DictionaryValues::present(person, "accountInfo")) {
    if (const Json* im = DictionaryValues::present(*account, "imAccount")) info->im_username = DictionaryValues::text(*im, "username");
  }
  info->uid = DictionaryValues::text(person, "uid");
  info->puid = DictionaryValues::text(person, "puid");
  info->name = DictionaryValues::text(person, "name");
  info->nick = DictionaryValues::text(person, "nick");
  info->email = DictionaryValues::text(person, "email");
  info->mphone = DictionaryValues::text(person, "phone");
  info->schoolName = DictionaryValues::text(person, "schoolname");
  info->pinyin = Strings::lowercase(DictionaryValues::text(person, "fullpinyin"));
  // One character, assigned as such: GCC 12 warns falsely on the copy of a literal here.
  if (info->pinyin.empty()) info->pinyin.assign(1, '#');
  info->simPin = DictionaryValues::text(person, "simplepinyin");
  info->headUrl = DictionaryValues::text(person, "pic");
  info->fid = DictionaryValues::text(person, "fid");
  info->ppfid = DictionaryValues::text(person, "ppfid");
  info->rzfid = DictionaryValues::text(person, "rzfid");
  info->sex = DictionaryValues::text(person, "sex");
  info->type = DictionaryValues::text(person, "type");
  info->status = DictionaryValues::text(person, "status");
  info->rights = DictionaryValues::text(person, "rights");
  return info;
}

std::vector<std::shared_ptr<PersonInfo>> PersonInfo::listFromServiceJson(const Json& list, bool friendList) {
  std::vector<std::shared_ptr<PersonInfo>> persons;
  if (!list.is_array()) return persons;
  persons.reserve(list.size());
  for (const Json& item : list) {
    auto person = fromServiceJson(item);
    if (!person) continue;
    if (friendList) {
      // The find needs an object, which holds here because fromServiceJson gave null for anything
      // else and the loop has moved on.
      const auto topsign = item.find("topsign");
      person->friendFollow = topsign != item.end() && JsonValues::flag(*topsign) ? 1 : 0;
    }
    persons.push_back(std::move(person));
  }
  return persons;
}

int64_t PersonInfo::indexAmongPickedUsers(const std::vector<std::shared_ptr<PersonInfo>>& picks) const {
  for (size_t i = 0; i < picks.size(); ++i) {
    const auto& entry = picks[i];
    // The type is tested as well because a uid is unique only within its kind: an address-book
    // entry with index "3" must not pass for the user whose uid is "3".
    if (entry && entry->addPersonType == kUser && entry->uid == uid) return static_cast<int64_t>(i);
  }
  return kNotFound;
}

std::string PersonInfo::pickLabel() const {
  if (!name.empty()) return name;
  if (!nick.empty()) return nick;
  return uid;
}

// Each field is tried on its own, so a word cannot match across two of them. With pinyin "zhang
// san" and simPin "zs", both "san" and "zs" match, but "zhangsan" misses the pinyin because of the
// blank.
bool PersonInfo::matchesWord(const std::string& word) const {
  const unsigned options = Strings::kCaseInsensitive | Strings::kDiacriticInsensitive;
  for (const std::string* field : {&name, &mphone, &email, &pinyin, &simPin})
    if (!field->empty() && Strings::contains(*field, word, options)) return true;
  return false;
}

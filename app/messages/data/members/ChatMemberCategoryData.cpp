/*
 * Builds the picker's rows as JSON dictionaries and recognises a row's kind by which key it holds.
 * `categorys` collects the rows in order, and `kindOf` maps one back to its kind key.
 * `userContactMembersBlock` is separate from the rows and passes on the phone book's persons.
 */
#include "app/messages/data/members/ChatMemberCategoryData.h"

#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/records/PersonInfo.h"

namespace chat_member_category_data_detail {

// The kind is carried by the presence of the key, so its value stays empty. The five source rows
// share this shape and differ in kind and text alone.
Json chatCategorySource(const char* kind, const char* text) {
  return {{kind, ""},
          {ChatMemberCategoryData::kCategoryText, text},
          {ChatMemberCategoryData::kCategoryAddBtnImageStr, ChatMemberCategoryData::kAddMemberImage}};
}

}  // namespace chat_member_category_data_detail

Json ChatMemberCategoryData::categoryDictionaryGroup() {
  return chat_member_category_data_detail::chatCategorySource(kCategoryGroup, "加入的小组");
}
Json ChatMemberCategoryData::categoryDictionaryFriend() {
  return chat_member_category_data_detail::chatCategorySource(kCategoryFriend, "我的好友");
}
Json ChatMemberCategoryData::categoryDictionaryContact() {
  return chat_member_category_data_detail::chatCategorySource(kCategoryContact, "单位通讯录");
}
Json ChatMemberCategoryData::categoryDictionaryContactCustom() {
  return chat_member_category_data_detail::chatCategorySource(kCategoryContactCustom, "自建通讯录");
}
Json ChatMemberCategoryData::categoryDictionaryUserContact() {
  return chat_member_category_data_detail::chatCategorySource(kCategoryUserContact, "手机通讯录");
}
Json ChatMemberCategoryData::categoryDictionaryInput() {
  // The typed-entry row has a placeholder and a button title in place of the text and image the
  // source rows carry.
  return {{kCategoryInput, ""}, {kCategoryPlaceholder, "输入手机号/邮箱"}, {kCategoryAddBtnTitle, "确定"}};
}

std::vector<Json> ChatMemberCategoryData::categorys() {
  return {categoryDictionaryGroup(),         categoryDictionaryFriend(),      categoryDictionaryContact(),
          categoryDictionaryContactCustom(), categoryDictionaryUserContact(), categoryDictionaryInput()};
}

// Tests for the key, not its value, since the value is empty in the rows built here. Should a
// description hold several kind keys, the first in the loop's order wins.
std::string ChatMemberCategoryData::kindOf(const Json& description) {
  if (!description.is_object()) return "";
  for (const char* kind : {kCategoryGroup, kCategoryFriend, kCategoryContact, kCategoryContactCustom,
                           kCategoryUserContact, kCategoryInput})
    if (description.contains(kind)) return kind;
  return "";
}

void ChatMemberCategoryData::userContactMembersBlock(
    const std::function<void(const Persons& persons, bool success)>& completion) {
  if (!completion) return;
  const auto persons = ContactsAddressBook::readPersons();
  // An unreadable book is reported as an empty list with false, which tells it apart from a
  // readable book without matching persons, an empty list with true.
  if (!persons) {
    completion({}, false);
    return;
  }
  completion(*persons, true);
}

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Json.h"

class PersonInfo;

// The row descriptions of the chat member picker, one dictionary per source: the
// kind key (its value the empty text) and what the row shows; and the phone book
// read as persons for the phone contacts source.
class ChatMemberCategoryData {
 public:
  static constexpr const char* kCategoryGroup = "kCategoryGroup";
  static constexpr const char* kCategoryFriend = "kCategoryFriend";
  static constexpr const char* kCategoryContact = "kCategoryContact";
  static constexpr const char* kCategoryContactCustom = "kCategoryContactCustom";
  static constexpr const char* kCategoryUserContact = "kCategoryUserContact";
  static constexpr const char* kCategoryInput = "kCategoryInput";
  static constexpr const char* kCategoryText = "kCategoryText";
  static constexpr const char* kCategoryAddBtnImageStr = "kCategoryAddBtnImageStr";
  static constexpr const char* kCategoryPlaceholder = "kCategoryPlaceholder";
  static constexpr const char* kCategoryAddBtnTitle = "kCategoryAddBtnTitle";
  static constexpr const char* kAddMemberImage = "group_add_member.png";

  static Json categoryDictionaryGroup();
  static Json categoryDictionaryFriend();
  static Json categoryDictionaryContact();
  static Json categoryDictionaryContactCustom();
  static Json categoryDictionaryUserContact();
  static Json categoryDictionaryInput();
  // The picker's rows in display order: group, friend, contact, own-made, phone, input.
  static std::vector<Json> categorys();
  // The kind key a description holds, "" for none known.
  static std::string kindOf(const Json& description);

  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  // The phone book's persons with a mobile number or an e-mail address, and
  // whether the book could be read; the completion runs once, on the calling
  // thread, before this returns (the access answer comes on a worker queue, so
  // the wait ends on the main thread too).
  static void userContactMembersBlock(const std::function<void(const Persons& persons, bool success)>& completion);
};

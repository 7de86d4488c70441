#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PersonInfo;

// The phone numbers and e-mail addresses typed into the chat member picker, newest
// first. An entry is checked before it is taken: a mobile number becomes a person
// with that phone, anything else must be a whole e-mail address.
class ChatMemberEntries {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  static constexpr const char* kEmptyEntryText = "亲，还没有输入小伙伴的联系方式哦";
  static constexpr const char* kShortPhoneFormat = "亲，%d位的手机号能找到小伙伴吗\n╮(╯▽╰)╭";
  static constexpr const char* kLongPhoneFormat = "呀，%d位的手机号还是头一次见呢\n︽⊙＿⊙︽";
  static constexpr const char* kWrongPhoneText = "亲，请输入正确的手机号哦";
  static constexpr const char* kWrongEmailText = "亲，邮箱出错啦╯﹏╰";
  static constexpr const char* kGroupChatFormat = "%@(群聊)";

  // The typed text: 0 empty, 1 valid, -1 an 11-digit number not of a mobile, -2
  // fewer than 11 digits, -3 more, 2 a wrong e-mail address; the alert's text.
  struct Verdict {
    int64_t result = 0;
    std::string message;
  };
  static Verdict verifyMailPhoneWithText(const std::string& text);

  // Checks the text and, when it is valid, puts its person first.
  Verdict add(const std::string& text);
  // False when there is no entry at the index.
  bool remove(size_t index);
  // The forwarding question's text: four entries at most, joined by "、", "..."
  // when more remain, inside "%@(群聊)".
  std::string groupConfirmText() const;

  const Persons& persons() const { return persons_; }

 private:
  Persons persons_;
};

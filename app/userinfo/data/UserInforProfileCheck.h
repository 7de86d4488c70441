#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class User_Infor;

// The rules of the profile form: the checks of the typed e-mail and phone, whether
// the form differs from the stored record, and what a save reply means.
class UserInforProfileCheck {
 public:
  static constexpr const char* kBadMailText = "亲，您的邮箱格式不对呀!";
  static constexpr const char* kBadPhoneText = "亲，请核对电话号码是否正确";
  static constexpr const char* kSaveFailedText = "抱歉，提交信息失败了";
  static constexpr const char* kNetworkFailedText = "亲，您的网络出错了哦";

  // The trimmed form, as the save sends it.
  struct Form {
    std::string name;
    std::string nick;
    std::string mail;
    std::string phone;
    std::string faculty;
    std::string institution;
    int64_t gender = 0;
  };

  // The alert text for the typed texts, nothing when both pass (empty texts pass).
  // A bad phone's text wins over a bad e-mail's.
  static std::optional<std::string> checkTexts(const std::string& mail, const std::string& phone);
  static bool isMailAddress(const std::string& text);
  static bool isPhoneNumber(const std::string& text);
  // Name, nickname, description, phone and e-mail compared without letter case
  // (an empty record value changes with any text), the gender exactly; the unit is
  // not compared.
  static bool differs(const Form& form, const User_Infor& record);

  // The reading of a save reply.
  enum class Outcome { Saved, Failed, CompletionNeeded };
  struct Reading {
    Outcome outcome = Outcome::Failed;
    std::string text;  // the failure text
  };
  // A reply with a body and status 200 is judged by its "result"; 0 without an
  // "errorMsg" and results above 3 leave nothing to do but are reported as the
  // generic failure, so that the page never stays locked.
  static Reading readSaveReply(int statusCode, const std::string& body);
};

/*
 * Judges the profile form before it is sent and the reply after. checkTexts looks at the typed
 * values alone, while differs sets them against the stored record. readSaveReply starts from a
 * Failed reading, and only results 1 and 3 move away from it. No state is kept beyond the two
 * patterns, which are built on first use.
 */
#include "app/userinfo/data/UserInforProfileCheck.h"

#include <regex>

#include "app/account/data/records/User_Infor.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"

bool UserInforProfileCheck::isMailAddress(const std::string& text) {
  static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return std::regex_match(text, pattern);
}

bool UserInforProfileCheck::isPhoneNumber(const std::string& text) {
  // Exactly eleven digits led by 1, so a country prefix, spaces or dashes fail.
  static const std::regex pattern("1[0-9]{10}");
  return std::regex_match(text, pattern);
}

std::optional<std::string> UserInforProfileCheck::checkTexts(const std::string& mail, const std::string& phone) {
  if (!phone.empty() && !isPhoneNumber(phone)) return std::string(kBadPhoneText);
  if (!mail.empty() && !isMailAddress(mail)) return std::string(kBadMailText);
  return std::nullopt;
}

bool UserInforProfileCheck::differs(const Form& form, const User_Infor& record) {
  // A stored "Ann" and a typed "ann" count as unchanged, and so do two empty texts.
  const auto changed = [](const std::string& stored, const std::string& typed) {
    if (stored.empty()) return !typed.empty();
    return !Strings::equals(stored, typed, Strings::kCaseInsensitive);
  };
  return changed(record.realName, form.name) || changed(record.nickName, form.nick) ||
         changed(record.facultyName, form.faculty) || changed(record.phoneNumber, form.phone) ||
         changed(record.mailAddress, form.mail) || form.gender != record.sexCode;
}

UserInforProfileCheck::Reading UserInforProfileCheck::readSaveReply(int statusCode, const std::string& body) {
  Reading reading;
  if (statusCode != 200 || body.empty()) {
    reading.text = kNetworkFailedText;
    return reading;
  }
  const auto parsed = parseJsonLenient(body);
  if (!parsed || !parsed->is_object() || parsed->empty()) {
    reading.text = kSaveFailedText;
    return reading;
  }
  switch (DictionaryValues::integer(*parsed, "result")) {
    case 1:
      reading.outcome = Outcome::Saved;
      return reading;
    case 3:
      reading.outcome = Outcome::CompletionNeeded;
      return reading;
    case 0:
      reading.text = DictionaryValues::text(*parsed, "errorMsg");
      break;
    default:
      break;
  }
  // Reached by result 0 and by any result other than 1 and 3; it makes sure a failure has a text
  // to show.
  if (reading.text.empty()) reading.text = kSaveFailedText;
  return reading;
}

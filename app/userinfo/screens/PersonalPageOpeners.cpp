/*
 * Turns a person's phone number or mail address into a URL and hands it to the system. The three
 * public openers check that the person exists and does not hide the value, then go through one
 * helper that builds the address and opens it only when there is one.
 */
#include "app/userinfo/screens/PersonalPageOpeners.h"

#include "app/account/data/records/User_Infor.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "app/foundation/GlobalEncoder.h"

namespace personal_page_openers_detail {
void open(const std::string& scheme, const std::string& value) {
  const std::string address = PersonalPageOpeners::address(scheme, value);
  if (!address.empty()) UIApplication::sharedApplication().openURL(address);
}
}  // namespace personal_page_openers_detail

// An empty value yields an empty string rather than a bare scheme, which is how the helper knows
// to open nothing.
std::string PersonalPageOpeners::address(const std::string& scheme, const std::string& value) {
  if (value.empty()) return "";
  // The value goes as one encoded component of the address.
  return scheme + GlobalEncoder::URLEncodedBytes(value, "!*'();:&=+$,/?%#[] ");
}

void PersonalPageOpeners::callMe(const User_Infor* person) {
  if (person && !person->phoneNumHidden) personal_page_openers_detail::open("tel:", person->phoneNumber);
}

void PersonalPageOpeners::messageToMe(const User_Infor* person) {
  if (person && !person->phoneNumHidden) personal_page_openers_detail::open("sms:", person->phoneNumber);
}

void PersonalPageOpeners::mailToMe(const User_Infor* person) {
  if (person && !person->emailHidden) personal_page_openers_detail::open("mailto:", person->mailAddress);
}

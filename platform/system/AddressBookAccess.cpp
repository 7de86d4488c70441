/*
 * Answers whether the address book may be read by mapping one user defaults text to a status and
 * back. Nothing is cached, so a changed setting shows at the next call. answerRequest turns an
 * undecided state into a stored grant.
 */
#include "platform/system/AddressBookAccess.h"

#include <mutex>

#include "platform/core/NSUserDefaults.h"

namespace address_book_access {

// Held by answerRequest from its read to its write, so a second first request sees the stored
// answer. The mutex is not recursive; status and setStatus leave it alone, which lets
// answerRequest call them under it.
std::mutex& answering() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace address_book_access

ABAuthorizationStatus AddressBookAccess::status() {
  const std::optional<std::string> value = NSUserDefaults::standardUserDefaults().stringForKey(kDefaultsKey);
  // A missing value compares unequal to both texts, so it falls through to NotDetermined, as does
  // an unknown text.
  if (value == kGranted) return ABAuthorizationStatus::Authorized;
  if (value == kDenied) return ABAuthorizationStatus::Denied;
  return ABAuthorizationStatus::NotDetermined;
}

void AddressBookAccess::setStatus(ABAuthorizationStatus status) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  switch (status) {
    case ABAuthorizationStatus::Authorized: defaults.setString(kGranted, kDefaultsKey); break;
    case ABAuthorizationStatus::Denied: defaults.setString(kDenied, kDefaultsKey); break;
    case ABAuthorizationStatus::NotDetermined: defaults.removeObjectForKey(kDefaultsKey); break;
  }
}

bool AddressBookAccess::answerRequest() {
  std::lock_guard lock(address_book_access::answering());
  const ABAuthorizationStatus current = status();
  if (current == ABAuthorizationStatus::NotDetermined) setStatus(ABAuthorizationStatus::Authorized);
  // Tests the state from before the grant: NotDetermined was just stored as Authorized and so also
  // gives true.
  return current != ABAuthorizationStatus::Denied;
}

ABAuthorizationStatus ABAddressBookGetAuthorizationStatus() { return AddressBookAccess::status(); }

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/ABRecord.h"

// The address book: the persons of a vCard file in the app home (an exported
// desktop book), read once per book when access is granted, in file order.
class ABAddressBook {
 public:
  explicit ABAddressBook(std::string vCardPath);

  // Empty while access is not granted.
  std::vector<ABRecordRef> allPeople();

  // <home>/Library/AddressBook.vcf
  static std::string defaultFilePath();
  static constexpr const char* kFileName = "AddressBook.vcf";

 private:
  const std::string path_;
  std::mutex mutex_;
  std::optional<std::vector<ABRecordRef>> people_;
};

using ABAddressBookRef = std::shared_ptr<ABAddressBook>;
using ABAddressBookRequestAccessCompletionHandler = std::function<void(bool granted)>;

// A book on the default file; nothing when access is denied.
ABAddressBookRef ABAddressBookCreateWithOptions();
// Answers on a worker queue, never on the caller's thread, so a caller may block
// its thread (the main one too) until the completion has run.
void ABAddressBookRequestAccessWithCompletion(const ABAddressBookRef& book,
                                              ABAddressBookRequestAccessCompletionHandler completion);
std::vector<ABRecordRef> ABAddressBookCopyArrayOfAllPeople(const ABAddressBookRef& book);
long ABAddressBookGetPersonCount(const ABAddressBookRef& book);

/*
 * Serves the persons of a vCard file behind an access check, through a class and free functions
 * that accept a null book. The first allPeople() call that finds access authorized fills the list
 * under the mutex, and later calls on that book copy it.
 */
#include "platform/system/ABAddressBook.h"

#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/system/VCardReader.h"

ABAddressBook::ABAddressBook(std::string vCardPath) : path_(std::move(vCardPath)) {}

std::string ABAddressBook::defaultFilePath() { return AppHome::libraryPath() + "/" + kFileName; }

std::vector<ABRecordRef> ABAddressBook::allPeople() {
  std::lock_guard lock(mutex_);
  if (people_) return *people_;
  // people_ stays unset here, so a call made after access is granted still reads the file.
  if (AddressBookAccess::status() != ABAuthorizationStatus::Authorized) return {};
  // Set even when the file yields no persons, so an empty result is not read again.
  people_.emplace();
  for (ABPerson& person : VCardReader::readFile(path_).persons) {
    people_->push_back(std::make_shared<const ABPerson>(std::move(person)));
  }
  return *people_;
}

ABAddressBookRef ABAddressBookCreateWithOptions() {
  // Any status but Denied gets a book, whose list stays empty until access is authorized.
  if (AddressBookAccess::status() == ABAuthorizationStatus::Denied) return nullptr;
  return std::make_shared<ABAddressBook>(ABAddressBook::defaultFilePath());
}

void ABAddressBookRequestAccessWithCompletion(const ABAddressBookRef& book,
                                              ABAddressBookRequestAccessCompletionHandler completion) {
  if (!completion) return;
  // The task captures this flag instead of the book and so does not keep it alive. Without a book,
  // answerRequest() is skipped and the completion gets false.
  const bool hasBook = book != nullptr;
  DispatchQueue::global().async([hasBook, completion = std::move(completion)] {
    completion(hasBook && AddressBookAccess::answerRequest());
  });
}

std::vector<ABRecordRef> ABAddressBookCopyArrayOfAllPeople(const ABAddressBookRef& book) {
  return book ? book->allPeople() : std::vector<ABRecordRef>{};
}

long ABAddressBookGetPersonCount(const ABAddressBookRef& book) {
  return static_cast<long>(ABAddressBookCopyArrayOfAllPeople(book).size());
}

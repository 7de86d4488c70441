/*
 * Forwards each account question to one process-wide set of installed functions, and answers with
 * an empty key or false while none is installed.
 */
#include "app/foundation/SignedInAccount.h"

#include <utility>

namespace {

SignedInAccount::Answers& answers() {
  static SignedInAccount::Answers installed;
  return installed;
}

}  // namespace

std::string SignedInAccount::uid() { return answers().uid ? answers().uid() : std::string(); }

bool SignedInAccount::authorize(int64_t loginId) { return answers().authorize && answers().authorize(loginId); }

void SignedInAccount::answerWith(Answers given) { answers() = std::move(given); }

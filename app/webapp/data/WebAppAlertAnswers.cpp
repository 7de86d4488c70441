#include "app/webapp/data/WebAppAlertAnswers.h"

#include <map>

namespace {

std::map<long, WebAppAlertAnswers::Answer>& answers() {
  static std::map<long, WebAppAlertAnswers::Answer> byTag;
  return byTag;
}

}  // namespace

void WebAppAlertAnswers::set(long tag, Answer answer) {
  if (answer) answers()[tag] = std::move(answer);
  else answers().erase(tag);
}

bool WebAppAlertAnswers::answer(WebAppViewController& host, long tag, long buttonIndex) {
  const auto found = answers().find(tag);
  if (found == answers().end()) return false;
  // A copy: the answer may set answers itself.
  const Answer run = found->second;
  run(host, buttonIndex);
  return true;
}

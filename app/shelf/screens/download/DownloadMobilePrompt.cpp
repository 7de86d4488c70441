#include "app/shelf/screens/download/DownloadMobilePrompt.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/shelf/data/download/Download.h"
#include "app/widgets/AlertAnswer.h"
#include "platform/ui/UIAlertView.h"

namespace {

// An alert holds its delegate weakly: the questions still open are kept here, and the
// answered ones let go when the next is asked.
struct OpenQuestion {
  std::shared_ptr<AlertAnswer> answer;
  std::shared_ptr<bool> answered;
};

std::vector<OpenQuestion>& openQuestions() {
  static std::vector<OpenQuestion> questions;
  return questions;
}

}  // namespace

void DownloadMobilePrompt::install() {
  Download::setMobilePrompt([](const std::string& message, std::function<void()> proceed) {
    auto& questions = openQuestions();
    questions.erase(std::remove_if(questions.begin(), questions.end(), [](const OpenQuestion& q) { return *q.answered; }),
                    questions.end());
    auto answered = std::make_shared<bool>(false);
    auto answer = std::make_shared<AlertAnswer>(AlertAnswer::ByIndex([answered, proceed = std::move(proceed)](long index) {
      *answered = true;
      if (index == 1 && proceed) proceed();
    }));
    questions.push_back({answer, answered});
    UIAlertView::create("", message, answer, std::string("否"), {"是"})->show();
  });
}

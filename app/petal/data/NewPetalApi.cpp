#include "app/petal/data/NewPetalApi.h"

#include "app/foundation/ServiceHosts.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

std::vector<NewPetalApi::StudentScores> NewPetalApi::scoresOfStudents(const std::vector<Json>& students,
                                                                       const Json& answer) {
  std::vector<StudentScores> found;
  const Json* data = DictionaryValues::member(answer, "data");
  if (!data || !data->is_object()) return found;
  for (const Json& student : students) {
    const std::string uid = DictionaryValues::optionalText(student, "uid").value_or("");
    const Json* scores = DictionaryValues::member(*data, uid);
    if (!scores || !scores->is_array()) continue;
    std::vector<std::shared_ptr<NewPetalModel>> entries;
    for (const Json& score : *scores) entries.push_back(NewPetalModel::modelWithDict(score));
    if (!entries.empty()) found.emplace_back(uid, std::move(entries));
  }
  return found;
}

void NewPetalApi::getNewpetalWithParamArray(const std::vector<Json>& students, ScoresCompletion succeed) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [students] {
        Json list = Json::array();
        for (const Json& student : students) list.push_back(student);
        const Json post{{"data", jsonPretty(Json{{"data", list}})}};
        const auto answer = httpPostWithUrl(ServiceHosts::scoreHost() + kFindScoreListPath, Json(), post, true);
        return answer ? scoresOfStudents(students, *answer) : std::vector<StudentScores>();
      },
      [succeed = std::move(succeed)](const std::vector<StudentScores>& found) {
        if (!found.empty() && succeed) succeed(found);
      });
}

void NewPetalApi::getTeacherScore(const Json& fields, AddCompletion succeed) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [fields] { return httpPostWithUrl(ServiceHosts::scoreEntryHost() + kAddScorePath, Json(), fields, true); },
      [succeed = std::move(succeed)](const std::optional<Json>& answer) {
        if (succeed) succeed(answer);
      });
}

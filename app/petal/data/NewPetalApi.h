#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/foundation/BaseApi.h"
#include "platform/core/Json.h"

class NewPetalModel;

// The course score service: the scores of students (score host) and points a
// teacher adds (score entry host). Both operations return at once; the request
// runs on the default-priority global queue and the answer comes on the main
// queue.
class NewPetalApi : public BaseApi {
 public:
  static constexpr const char* kFindScoreListPath = "/scoreApi/findScoreList";
  static constexpr const char* kAddScorePath = "/scoreApi/addScore";

  // One student's uid with his scores in answer order.
  using StudentScores = std::pair<std::string, std::vector<std::shared_ptr<NewPetalModel>>>;
  using ScoresCompletion = std::function<void(const std::vector<StudentScores>&)>;
  using AddCompletion = std::function<void(const std::optional<Json>&)>;

  // `students`: one dictionary per student ("uid", "classId", "courseId", "fid"),
  // sent as {"data": [...]} in the form field "data". The completion gets the
  // students that have scores, in input order; it is not called at all when none
  // has or no answer came.
  static void getNewpetalWithParamArray(const std::vector<Json>& students, ScoresCompletion succeed);
  // Adds points ("naddScore", "type", "id", "classId", "uid" as form fields); the
  // completion, when given, gets the answer or nothing.
  static void getTeacherScore(const Json& fields, AddCompletion succeed);

  // The scores of the students found in a "findScoreList" answer, in input order.
  static std::vector<StudentScores> scoresOfStudents(const std::vector<Json>& students, const Json& answer);
};

#include "app/petal/data/records/NewPetalModel.h"

#include <algorithm>
#include <limits>

#include "platform/core/DictionaryValues.h"

namespace new_petal_model_detail {

// The 32-bit integer value of a member, saturated as the platform's intValue is.
int32_t integer32(const Json& dict, const char* key) {
  const int64_t value = DictionaryValues::integer(dict, key);
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace new_petal_model_detail

std::shared_ptr<NewPetalModel> NewPetalModel::modelWithDict(const Json& dict) {
  using new_petal_model_detail::integer32;
  auto model = std::make_shared<NewPetalModel>();
  model->addScore = integer32(dict, "addSCore");
  model->classId = integer32(dict, "classId");
  model->courseId = integer32(dict, "courseId");
  model->createdate = DictionaryValues::text(dict, "createdate");
  model->fid = integer32(dict, "fid");
  model->sid = integer32(dict, "id");
  model->score = integer32(dict, "score");
  model->type = integer32(dict, "type");
  model->uid = integer32(dict, "uid");
  model->updatedate = DictionaryValues::text(dict, "updatedate");
  return model;
}

#include "service/routes/ServiceUserObject.h"

#include "service/ServiceSettings.h"
#include "service/routes/SamplePictures.h"

Json serviceUserObject(const ServiceDatabase::User& user, ServiceContext& context) {
  const Json unit = context.database.unit(user.unitId).value_or(Json::object());
  auto unitText = [&](const char* key) {
    const auto it = unit.find(key);
    return it != unit.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  Json object = {{"schoolname", unitText("name")},
                 {"rzfid", unitText("rzfid")},
                 {"fid", unitText("id")},
                 {"uid", user.uid},
                 {"uname", user.username}};
  for (const auto& [key, value] : user.profile.items()) object[key] = value;
  if (const std::string pic = serviceHeadPhotoAddress(context, context.settings.hostOf("user"), user.uid);
      !pic.empty()) {
    object["pic"] = pic;
  } else {
    object["pic"] = samplePictureOr(context, object.value("pic", ""), user.uid);
  }
  if (!object.contains("homepageTitle")) object["homepageTitle"] = unitText("name");
  const auto config = unit.find("homeConfig");
  object["unitConfigInfo"] = config != unit.end() && config->is_object() ? *config : Json::object();
  if (!object.contains("accountInfo")) object["accountInfo"] = Json::object();
  return object;
}

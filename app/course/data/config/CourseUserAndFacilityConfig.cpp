/*
 * Answers who the user is and which school applies, partly by forwarding to VeldoUserConfigInfo
 * and partly from two property lists and the keychain. The school and the login name share
 * config.plist, so their setters read the whole file, change their own keys and write it all back;
 * getSchool can write it too. No lock is taken here, so these calls must not overlap, or the later
 * write drops the earlier change. isLogin and the name getters rest on getUser, which parses the
 * stored login reply.
 */
#include "app/course/data/config/CourseUserAndFacilityConfig.h"

#include <filesystem>

#include "app/course/data/config/CourseConfigUtil.h"
#include "app/course/data/records/School.h"
#include "app/course/data/records/User.h"
#include "app/course/data/service/CourseAccountApi.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "platform/core/AppHome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/PropertyList.h"
#include "platform/system/KeychainStore.h"

namespace {

constexpr const char* kCustomTypesKey = "CustomTypes";
constexpr const char* kDefaultSchoolInfoKey = "DefaultSchoolInfo";

// A stored dictionary; an empty one when the file is missing or of another kind.
Json courseStoredDictionary(const std::string& path) {
  // An unreadable file counts as empty, so the first save starts from a blank dictionary.
  auto stored = PropertyList::readFile(path);
  if (!stored || !stored->is_object()) return Json::object();
  return std::move(*stored);
}

void courseSaveSchoolStore(const Json& store) {
  PropertyList::writeFile(store, CourseUserAndFacilityConfig::getConfigFile());
}

int32_t courseStoredSystemType(const Json& store) {
  const Json* value = DictionaryValues::member(store, CourseUserAndFacilityConfig::kSchoolSystemTypeKey);
  // An absent type reads as 0; a stored one is narrowed to 32 bits.
  return value ? static_cast<int32_t>(JsonValues::integer(*value)) : 0;
}

}  // namespace

int64_t CourseUserAndFacilityConfig::getCustomCode() {
  const bool common = CourseConfigUtil::BoolWithKey("CommonType", kCustomTypesKey);
  const bool area = CourseConfigUtil::BoolWithKey("AreaCustomizationType", kCustomTypesKey);
  const bool school = CourseConfigUtil::BoolWithKey("SchoolCustomizationType", kCustomTypesKey);
  // Each switch adds its own bit, so combinations stay distinct: common and school together give 4
  // + 0 + 1 = 5. getSchool compares with single values, so such a sum matches none of its cases
  // and yields an empty school.
  return (common ? kCommonType : 0) + (area ? kAreaCustomization : 0) + (school ? kSchoolCustomization : 0);
}

std::string CourseUserAndFacilityConfig::getConfigFile() { return AppHome::documentsPath() + "/config.plist"; }

std::string CourseUserAndFacilityConfig::getUserFile() { return AppHome::documentsPath() + "/user.plist"; }

std::string CourseUserAndFacilityConfig::getSchoolID() { return VeldoUserConfigInfo::getFacilityIDString(); }

int32_t CourseUserAndFacilityConfig::getSchoolSystemType() { return VeldoUserConfigInfo::getFacilitySystemType(); }

void CourseUserAndFacilityConfig::setSchoolSystemType(int32_t type) {
  // Changes the account's live type only; the type that getSchool reports comes from config.plist
  // and is written by setSchool.
  VeldoUserConfigInfo::setFacilitySystemType(type);
}

Json CourseUserAndFacilityConfig::getMirrorConfigInfo() { return VeldoUserConfigInfo::getMirrorConfigDict(); }

std::optional<std::string> CourseUserAndFacilityConfig::getUserId() { return VeldoUserConfigInfo::getUserUID(); }

std::optional<std::string> CourseUserAndFacilityConfig::getUserRoleID() {
  return VeldoUserConfigInfo::getUserRoleID();
}

void CourseUserAndFacilityConfig::setSchool(const School* school) {
  Json store = courseStoredDictionary(getConfigFile());
  if (school) {
    store[kSchoolIDKey] = school->ID;
    store[kSchoolNameKey] = school->name;
    store[kSchoolSystemTypeKey] = school->schoolSystemType;
  } else {
    // Erasing an absent key does nothing, so clearing twice is harmless.
    store.erase(kSchoolIDKey);
    store.erase(kSchoolNameKey);
    store.erase(kSchoolSystemTypeKey);
  }
  courseSaveSchoolStore(store);
}

School CourseUserAndFacilityConfig::getSchool() {
  Json store = courseStoredDictionary(getConfigFile());
  School school;
  const int64_t code = getCustomCode();
  if (code == kSchoolCustomization || code == kAreaCustomization) {
    // A setting left out of the build arrives as the text "(null)", not as an empty id.
    school.ID = CourseConfigUtil::StringWithKey("SchoolID", kDefaultSchoolInfoKey);
    school.name = CourseConfigUtil::StringWithKey("SchoolName", kDefaultSchoolInfoKey);
    // The type is the stored one even here, where the id and name come from the build's settings.
    school.schoolSystemType = courseStoredSystemType(store);
    return school;
  }
  if (code != kCommonType) return school;

  const Json* storedID = DictionaryValues::member(store, kSchoolIDKey);
  if (storedID && storedID->is_number()) {
    // An older store kept the id as a number: it is a text from now on.
    const std::string text = JsonValues::text(*storedID).value_or("");
    // A stored number 145 becomes the text "145" and is saved at once; if no text comes out, the
    // store stays as it was.
    if (!text.empty()) {
      store[kSchoolIDKey] = text;
      courseSaveSchoolStore(store);
    }
  }
  // Read after the conversion above, so a migrated id is already seen as text.
  const std::string id = DictionaryValues::text(store, kSchoolIDKey);
  // The name is replaced in the store before it is read below, so id "145" is returned with the
  // default name whatever was stored beside it.
  if (id == kDefaultSchoolID) {
    store[kSchoolNameKey] = kDefaultSchoolName;
    courseSaveSchoolStore(store);
  }
  // With nothing stored, the defaults are only returned, not saved.
  if (id.empty()) {
    school.ID = kDefaultSchoolID;
    school.name = kDefaultSchoolName;
  } else {
    school.ID = id;
    school.name = DictionaryValues::text(store, kSchoolNameKey);
  }
  school.schoolSystemType = courseStoredSystemType(store);
  return school;
}

void CourseUserAndFacilityConfig::setUsernameAndPassword(const User* user) {
  Json store = courseStoredDictionary(getConfigFile());
  KeychainStore& keychain = KeychainStore::shared();
  if (!user) {
    // The name has to be read before it is erased, because it is the account under which the
    // keychain holds the password.
    const std::string name = DictionaryValues::text(store, kUserNameKey);
    if (!name.empty()) keychain.removePassword(kKeychainService, name);
    store.erase(kUserNameKey);
    courseSaveSchoolStore(store);
    return;
  }
  store[kUserNameKey] = user->userName;
  courseSaveSchoolStore(store);
  // An empty password deletes the entry for this name, so an earlier password does not come back
  // with the next getUsernameAndPassword.
  if (user->password.empty()) keychain.removePassword(kKeychainService, user->userName);
  else keychain.setPassword(user->password, kKeychainService, user->userName);
}

std::shared_ptr<User> CourseUserAndFacilityConfig::getUsernameAndPassword() {
  const std::string name = DictionaryValues::text(courseStoredDictionary(getConfigFile()), kUserNameKey);
  if (name.empty()) return nullptr;
  // A name without a keychain entry still gives a user, with an empty password; only a missing
  // name gives nullptr.
  return std::make_shared<User>(name, KeychainStore::shared().passwordFor(kKeychainService, name).value_or(""));
}

void CourseUserAndFacilityConfig::setUser(const Json* user) {
  if (!user) {
    std::error_code error;
    // The error_code overload reports a failed removal instead of throwing, and the result is
    // ignored, so clearing an absent file is fine.
    std::filesystem::remove(getUserFile(), error);
    return;
  }
  PropertyList::writeFile(*user, getUserFile());
}

std::shared_ptr<User> CourseUserAndFacilityConfig::getUser() {
  const auto stored = PropertyList::readFile(getUserFile());
  if (!stored || !stored->is_object()) return nullptr;
  // parseUser gets a pointer into the local dictionary, which lives only until this function
  // returns. Its result may be null, and the callers below test for that.
  return CourseAccountApi::parseUser(&*stored);
}

std::optional<std::string> CourseUserAndFacilityConfig::getUserRealName() {
  const auto user = getUser();
  // nullopt means that no stored reply could be turned into a user.
  if (!user) return std::nullopt;
  return user->realName;
}

std::optional<std::string> CourseUserAndFacilityConfig::getUserName() {
  const auto user = getUser();
  if (!user) return std::nullopt;
  return user->userName;
}

bool CourseUserAndFacilityConfig::isLogin() {
  const auto user = getUser();
  // Judged by the stored reply alone, not by the live id from getUserId; a reply that parses but
  // has an empty userid counts as not logged in.
  return user && !user->userid.empty();
}

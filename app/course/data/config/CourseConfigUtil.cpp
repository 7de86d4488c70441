/*
 * Looks up typed values in a property list from the application bundle. Each getter loads the
 * whole dictionary through courseSettings, finds a member and converts it with ConfigUtil or a
 * check of its kind. The getters with a parent key first step down into that dictionary, and
 * differ in what they answer when it is absent. No state is kept between calls, so they can be
 * called in any order, at the cost of a file read each time.
 */
#include "app/course/data/config/CourseConfigUtil.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"

namespace {

// The whole settings dictionary; an empty one when the file is missing or no
// dictionary property list.
Json courseSettings() {
  const auto path = CourseConfigUtil::getConfigFile();
  // A missing file becomes an empty dictionary, so the getters need no failure path of their own:
  // each lookup simply finds no member.
  if (!path) return Json::object();
  auto root = PropertyList::readFile(*path);
  if (!root || !root->is_object()) return Json::object();
  return std::move(*root);
}

// The parent's dictionary, or nullptr when the parent is missing or of another kind.
const Json* courseSettingsParent(const Json& root, const std::string& parentKey) {
  // The result points into root and is valid only while root lives, which is why the callers hold
  // the settings in a local first.
  const Json* parent = DictionaryValues::member(root, parentKey);
  return parent && parent->is_object() ? parent : nullptr;
}

// A member as text; a missing member reads as the text "(null)", the answer the
// course screens have always been given for a setting the build leaves out.
std::string courseSettingsText(const Json* value) {
  // A missing setting therefore gives a non-empty text, and callers have to compare with
  // kMissingText rather than test for emptiness.
  return value ? ConfigUtil::textValue(value) : std::string(CourseConfigUtil::kMissingText);
}

// Takes the kind test as a member pointer, such as &Json::is_array, and returns a copy, so the
// answer outlives the settings it was read from. A value of another kind counts as missing.
std::optional<Json> courseSettingsOfKind(const Json* value, bool (Json::*isKind)() const noexcept) {
  if (!value || !(value->*isKind)()) return std::nullopt;
  return *value;
}

}  // namespace

std::optional<std::string> CourseConfigUtil::getConfigFile() { return getBundleConfigFile(); }

std::optional<std::string> CourseConfigUtil::getBundleConfigFile() {
  std::string path = NSBundle::mainBundle().pathForResource(kResourceName, kResourceType);
  // The empty path stands for a resource that was not found and is turned into nullopt here.
  if (path.empty()) return std::nullopt;
  return path;
}

bool CourseConfigUtil::BoolWithKey(const std::string& key) {
  // The temporary settings live until the end of the full expression, so the member pointer is
  // still good inside flagValue. Storing that pointer in a local and using it on the next line
  // would leave it dangling; the other getters with one key rely on the same thing.
  return ConfigUtil::flagValue(DictionaryValues::member(courseSettings(), key));
}

int64_t CourseConfigUtil::IntegerWithKey(const std::string& key) {
  return ConfigUtil::integerValue(DictionaryValues::member(courseSettings(), key));
}

std::string CourseConfigUtil::StringWithKey(const std::string& key) {
  return courseSettingsText(DictionaryValues::member(courseSettings(), key));
}

double CourseConfigUtil::FloatWithKey(const std::string& key) {
  return ConfigUtil::realValue(DictionaryValues::member(courseSettings(), key));
}

std::optional<Json> CourseConfigUtil::ArrayWithKey(const std::string& key) {
  return courseSettingsOfKind(DictionaryValues::member(courseSettings(), key), &Json::is_array);
}

bool CourseConfigUtil::BoolWithKey(const std::string& key, const std::string& parentKey) {
  const Json root = courseSettings();
  const Json* parent = courseSettingsParent(root, parentKey);
  // The null test comes first, so a missing parent gives false without a lookup.
  return parent && ConfigUtil::flagValue(DictionaryValues::member(*parent, key));
}

int64_t CourseConfigUtil::IntegerWithKey(const std::string& key, const std::string& parentKey) {
  const Json root = courseSettings();
  const Json* parent = courseSettingsParent(root, parentKey);
  // The -1 marks a missing parent only; a missing key inside an existing parent gets
  // integerValue's answer for nullptr instead.
  return parent ? ConfigUtil::integerValue(DictionaryValues::member(*parent, key)) : -1;
}

std::string CourseConfigUtil::StringWithKey(const std::string& key, const std::string& parentKey) {
  const Json root = courseSettings();
  const Json* parent = courseSettingsParent(root, parentKey);
  // Falls back to the top level only when the parent itself is absent. With no "DefaultSchoolInfo"
  // dictionary, "SchoolID" is looked up at the root; with the dictionary present but lacking the
  // key, the answer is "(null)".
  return courseSettingsText(DictionaryValues::member(parent ? *parent : root, key));
}

double CourseConfigUtil::FloatWithKey(const std::string& key, const std::string& parentKey) {
  const Json root = courseSettings();
  const Json* parent = courseSettingsParent(root, parentKey);
  return parent ? ConfigUtil::realValue(DictionaryValues::member(*parent, key)) : 0.0;
}

std::optional<Json> CourseConfigUtil::ArrayWithKey(const std::string& key, const std::string& parentKey) {
  const Json root = courseSettings();
  const Json* parent = courseSettingsParent(root, parentKey);
  return parent ? courseSettingsOfKind(DictionaryValues::member(*parent, key), &Json::is_array) : std::nullopt;
}

std::optional<Json> CourseConfigUtil::DictionaryWithKey(const std::string& key, const std::string& parentKey) {
  const Json root = courseSettings();
  const Json* parent = courseSettingsParent(root, parentKey);
  // The copy is made before root goes out of scope.
  return parent ? courseSettingsOfKind(DictionaryValues::member(*parent, key), &Json::is_object) : std::nullopt;
}

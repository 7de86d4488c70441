#pragma once

#include <memory>
#include <type_traits>
#include <variant>

class QMResInfo;
class RssAppInfo;
class rssSiteInfo;
class ResSiteInfo;
class ResAreaInfo;
class ResVideoInfo;
class ResFolderInfo;
class FolderInfor;
class GroupInfo;
class Clazz;
class Course;

// Any model a resource can be held as: the generic record or the concrete model
// of its category. The resource parser moves between them; the sync services
// carry one with each request and hand it back with the answer. The first
// alternative is "nothing".
using ResModel = std::variant<std::monostate, std::shared_ptr<QMResInfo>, std::shared_ptr<RssAppInfo>,
                              std::shared_ptr<rssSiteInfo>, std::shared_ptr<ResSiteInfo>,
                              std::shared_ptr<ResAreaInfo>, std::shared_ptr<ResVideoInfo>,
                              std::shared_ptr<ResFolderInfo>, std::shared_ptr<FolderInfor>,
                              std::shared_ptr<GroupInfo>, std::shared_ptr<Clazz>, std::shared_ptr<Course>>;

// The model of one kind, or nullptr (also for a null pointer of that kind).
template <class T>
std::shared_ptr<T> resModelAs(const ResModel& model) {
  const auto* held = std::get_if<std::shared_ptr<T>>(&model);
  return held ? *held : nullptr;
}

// True when the model holds nothing (or a null pointer).
inline bool resModelIsEmpty(const ResModel& model) {
  return std::visit(
      [](const auto& held) {
        if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
          return true;
        } else {
          return held == nullptr;
        }
      },
      model);
}

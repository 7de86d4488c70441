#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// One chosen receiver of a notice or of homework. The kind says where it came
// from and which request field its id goes to.
class ReceiverInfo {
 public:
  enum Kind : int64_t {
    kPerson = 0,        // a friend, unit contact, own contact or a bare user id -> touids
    kGroup = 1,         // -> tocircles
    kDepartment = 2,    // -> todeptids {"deptId", "deptName"}
    kGroupMember = 4,   // -> touids
    kSpecialTopic = 5,  // -> tozhuantiids {"id", "name"}
    kClassMember = 6,   // a student picked inside a class -> touids
    kCourseClass = 7,   // -> toclazzids; chatId names the class's group chat
  };

  std::string receiverName;
  std::string receiverId;
  std::string chatId;  // course classes only
  int64_t rType = kPerson;

  static ReceiverInfo make(int64_t kind, std::string id, std::string name, std::string chatId = {});

  // The notice cache's form: {"name", "id", "type"}; the chat id is not kept.
  Json cacheObject() const;
  static ReceiverInfo fromCacheObject(const Json& object);
};

// The request fields of a list of receivers, in list order: user ids of persons,
// group members and class members in one comma list; group ids and class ids as
// comma lists; departments and special topics as JSON array texts (empty texts
// when there are none); the chat ids of the course classes that have one.
struct ReceiverFields {
  std::string touids;
  std::string tocircles;
  std::string todeptids;
  std::string tozhuantiids;
  std::string toclazzids;
  std::vector<std::string> classChatIds;

  static ReceiverFields of(const std::vector<ReceiverInfo>& receivers);
};

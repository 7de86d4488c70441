#pragma once

#include <functional>
#include <string>
#include <vector>

// The group chats the contacts and group services make: each is a room on the chat
// server beside the service, with the owner and the members by chat account (the
// uid). The maker is set by whoever runs a chat server beside the service (tests
// on their loopback Prosody); without one, the service only keeps its own record.
struct ServiceChatRoom {
  std::string id;
  std::string subject;
  std::string description;
  std::string owner;
  std::vector<std::string> members;
};

class ServiceChatRooms {
 public:
  // True when the room stands (made, or given the members) on the chat server.
  using Maker = std::function<bool(const ServiceChatRoom&)>;
  // Also stands the course classes' rooms with the new maker.
  static void setMaker(Maker maker);
  // Makes (or widens) a room the service itself keeps, as a course class's chat.
  static bool stand(const ServiceChatRoom& room);
  // The id of the next new group chat. By default the service's time and a count,
  // so that ids differ from those of the rooms a kept chat server holds; whoever
  // starts each run on a fresh chat server may number them itself (nullptr: the default).
  using Namer = std::function<std::string()>;
  static void setNamer(Namer namer);
};

// The group chats of the course samples' classes as they start (course descriptor
// in the description under "courseInfo", nobody has left a class); they stand on
// the chat server whenever a maker is set.
std::vector<ServiceChatRoom> courseChatRooms();

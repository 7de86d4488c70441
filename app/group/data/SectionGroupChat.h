#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the group page's "一键群聊" needs of the chat subsystem, which stands above
// the group area: making the group's chat room (an error text, or the room's id and
// member count, on the main queue) and sending the card that waits to be forwarded
// into the room that opens. The program sets the entries at start; without them the
// page makes no room and sends no card. Set before the first page; main thread.
struct SectionGroupChat {
  using Made = std::function<void(std::optional<std::string> error, std::optional<std::string> chatId, int64_t members)>;
  std::function<void(const std::string& groupId, Made made)> create;
  std::function<void(const std::string& chatId)> sendPendingCard;

  static void set(SectionGroupChat entries);
  static const SectionGroupChat& entries();
};

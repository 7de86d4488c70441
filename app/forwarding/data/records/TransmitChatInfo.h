#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A chat conversation as a forwarding destination: its chat id, kind, the name
// and pictures shown for it and its member count. The recent-destination store
// keeps it as its JSON form, whose keys and value kinds are fixed.
class TransmitChatInfo {
 public:
  static constexpr int64_t kSingleChat = 0;
  static constexpr int64_t kGroupChat = 1;

  std::string chatter;
  int64_t chatType = kSingleChat;
  std::string chatSubject;
  std::vector<std::string> avatar;
  int64_t memberCount = 0;

  // A record from its JSON form; a text that is no JSON object gives an empty record.
  static std::shared_ptr<TransmitChatInfo> initWithInfoJsonStr(const std::string& text);
  // {"chatter", "chatType", "chatSubject", "memberCount", "avatar"} as compact JSON.
  std::string infoJsonStr() const;
  // The record's identity in the recent-destination store.
  const std::string& infoId() const { return chatter; }
};

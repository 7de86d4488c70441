#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class EMMessage;
class PersonInfo;

// The people a conversation's rows name, by chat account: those the contacts'
// store knows, then those the user service tells, and which of them have not
// installed the client (status "2"). Any thread; no window.
class ChatPartners {
 public:
  using Messages = std::vector<std::shared_ptr<EMMessage>>;
  // The sender of a course's greetings, who is nobody to ask about.
  static constexpr const char* kHelloSender = "hello";

  ChatPartners(std::string chatter, int conversationType) : chatter_(std::move(chatter)), type_(conversationType) {}

  // Whose row a message is: a single chat's partner, a group message's sender,
  // nobody in other conversations.
  std::string accountOf(const EMMessage& message) const;
  // Takes from the contacts' store those of the messages not known yet.
  void lookUp(const Messages& messages);
  // The accounts of the messages not known yet, each followed by a comma, in order
  // ("" when every one is known); greetings left out.
  std::string unknownAccounts(const Messages& messages) const;
  // Asks the user service about `accounts` and keeps (and stores) what it tells.
  // In a single chat, when the partners without the client went from some to none
  // or from none to some: whether they are all active now; else nothing.
  std::optional<bool> ask(const std::string& accounts);

  void set(const std::string& account, std::shared_ptr<PersonInfo> person);
  std::shared_ptr<PersonInfo> person(const std::string& account) const;
  // Those who have not installed the client.
  std::vector<std::shared_ptr<PersonInfo>> inactive() const;
  // {account: {"uid", "name", "headUrl"}} of everyone known.
  Json known() const;

 private:
  const std::string chatter_;
  const int type_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<PersonInfo>> persons_;
};

#pragma once

#include <string>
#include <vector>

#include "app/shell/EdgeReaders.h"
#include "platform/core/Json.h"

// What the service sends the client where JSON arrives, and the check of those keys
// against the keys each edge's parser reads (EdgeReaders).
struct SentPayload {
  std::string sender;  // "CLIENT_SHARE_ITEM", "push 30"
  std::string where;   // the page's path or the message's id
  Json payload;
};

// The commands a page's markup sends: each element's "data-bridge-name" with its
// "data-bridge-info", and each `jsBridge.post('NAME', {...})` whose payload is JSON.
std::vector<SentPayload> commandsOfPage(const std::string& html, const std::string& where);
// The bodies of the messages of a messages.json ("messages": typeid and body).
std::vector<SentPayload> pushesOfMessages(const Json& messages, const std::string& where);

// One line per disagreement: a key a sender sends that the edge's parser does not
// read, and a key the parser requires that none of its senders sends (for a parser that
// is sent to at all). A parser's optional key that nobody sends is no disagreement. A
// parser asks for every key whatever the others hold: the keys are listed by running it
// on an empty object.
std::vector<std::string> edgeKeyMismatches(const std::vector<SentPayload>& sent,
                                           const std::vector<EdgeReader>& readers);

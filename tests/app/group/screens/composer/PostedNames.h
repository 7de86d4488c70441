/*
 * Registers one notification-centre observer per given name, each adding the post's name and
 * payload to one shared list, and removes them all when destroyed.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"

// Every post of a notification's name while it lives, with its payload, in order.
class PostedNames {
 public:
  explicit PostedNames(std::vector<std::string> names) {
    for (const auto& name : names)
      tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this](const NSNotification& n) { posts.push_back({n.name, n.userInfo}); }));
  }
  ~PostedNames() {
    for (auto token : tokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
  }
  // Each observer holds this object's address, so a copy would hear nothing itself and would
  // remove the same tokens a second time.
  PostedNames(const PostedNames&) = delete;
  PostedNames& operator=(const PostedNames&) = delete;

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& post : posts) out.push_back(post.first);
    return out;
  }
  std::vector<std::pair<std::string, Json>> posts;

 private:
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
};

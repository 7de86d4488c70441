#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class GroupInfo;
class TopicInfo;
class UIViewController;
class UserAuthority;

// What the forwarded item a topic shows opens, by the item's type: a group's topic
// (1) its page, a note (2), a notice (8), a notebook (10, its title cut to twenty
// characters), a shared folder (11), a web app (16), else the subject's or the
// chapter's page; and what the item's source line opens (the web app, the note's
// author, the group, the subject). It opens through its host. No window.
class TopicForwardedItems {
 public:
  struct Host {
    // Pushes a screen with the bottom bar hidden.
    std::function<void(const std::shared_ptr<UIViewController>& screen)> open;
    std::function<void(const std::string& url, bool hideTabbar)> web;
    std::function<void(const std::string& uid, const std::string& name)> person;
    std::function<void(const std::string& groupId)> group;
    // The topic shown (none before it is in) and the page's own rights.
    std::function<std::shared_ptr<TopicInfo>()> topic;
    std::function<std::shared_ptr<UserAuthority>()> rights;
  };

  explicit TopicForwardedItems(Host host) : host_(std::move(host)) {}

  void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type);
  // The title of a forwarded item's web page for the topic that carries it: the item's
  // title for a topic, a note or a web app; else the subject's title on the subject's
  // own address and the chapter's title on another.
  static std::string webTitle(const TopicInfo* topic, const std::string& url);
  void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type);

 private:
  void openTopicPage(const std::string& topicId, const std::shared_ptr<GroupInfo>& group);

  Host host_;
};

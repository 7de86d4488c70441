#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class UIViewController;

// What a composer's host hears. Every message is optional; those whose absence
// changes what the composer does answer whether the host took them (the default
// answers false: the host does not have it).
class NewTopicReplyViewDelegate {
 public:
  using ReplyCacheCompletion = std::function<void(const std::string& text, const std::vector<std::string>& images)>;

  virtual ~NewTopicReplyViewDelegate() = default;
  virtual void enableBackGestureInNewTopicReplyView(bool on) { (void)on; }
  // A composer made over a plain view puts its screens (album, camera, preview)
  // up through its host.
  virtual void presentViewControllerInNewTopicReplyView(const std::shared_ptr<UIViewController>& controller) {
    (void)controller;
  }
  virtual void dismissViewControllerInNewTopicReplyView() {}
  virtual void pushViewControllerInNewTopicReplyView(const std::shared_ptr<UIViewController>& controller) {
    (void)controller;
  }
  // After every publication attempt; preferred over the form with the answer.
  virtual bool didPublishedInNewTopicReplyView(bool success) {
    (void)success;
    return false;
  }
  virtual void didPublishedInNewTopicReplyView(bool success, const std::optional<Json>& info, int64_t style) {
    (void)success;
    (void)info;
    (void)style;
  }
  virtual void didSaveInfoCacheInNewTopicReplyView(const std::string& text) { (void)text; }
  // Styles 5 and 6: the host publishes (content, new pictures as upload data, the
  // kept old pictures' addresses or nothing, style).
  virtual bool didSubmitReply(const std::string& content, const std::vector<std::vector<uint8_t>>& images,
                              const std::optional<std::vector<std::string>>& oldImages, int64_t style) {
    (void)content;
    (void)images;
    (void)oldImages;
    (void)style;
    return false;
  }
  // The host keeps the reply draft (called on a worker queue).
  virtual bool didSaveReplyCache(const std::string& text, const std::vector<std::string>& images) {
    (void)text;
    (void)images;
    return false;
  }
  // The host supplies the reply draft through `completion` before it returns (on a worker queue).
  virtual bool replyCacheInReplyView(const ReplyCacheCompletion& completion) {
    (void)completion;
    return false;
  }
  virtual void didCancelReply() {}
};

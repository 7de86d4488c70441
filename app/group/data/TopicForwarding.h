#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class TopicInfo;

// The share request a composer in forward mode sends, and what follows a
// success. The forwarding screens fill it with the destinations they chose.
class TopicForwardSender {
 public:
  virtual ~TopicForwardSender() = default;
  // Off the main thread: the one request that posts `sourceData` into every
  // destination with `appendData` ({"title", "content"}); nothing without an answer.
  virtual std::optional<Json> transmitData(const Json& sourceData, const Json& appendData) = 0;
  // Main thread, after a success: the destinations recorded as recently used.
  virtual void saveDestinationInfos() = 0;
  // Main thread, a moment later: the forwarding screens left.
  virtual void backToSourceController() = 0;
};

// The rules of forward mode that do not depend on a composer's views.
class TopicForwarding {
 public:
  static constexpr const char* kSuccessNotification = "TransmitDataSuccessNotification";
  static constexpr const char* kFailedNotification = "TransmitDataFailedNotification";
  static constexpr const char* kSucceededText = "转发成功";
  static constexpr const char* kFailedText = "转发失败";
  static constexpr int64_t kToNotebooks = 1;
  static constexpr int64_t kToGroups = 2;
  static constexpr double kBackAfterSuccess = 0.5;

  // The kinds whose forwarding statistics carry no source id, per composer.
  static constexpr std::initializer_list<int64_t> kSlideOverKindsWithoutId = {1, 2, 8, 16};
  static constexpr std::initializer_list<int64_t> kFullScreenKindsWithoutId = {1, 2, 8, 10, 11, 15, 16};

  // The source id ("aid") of the item list's first record: empty for the kinds
  // listed and when missing, else its resource card's "settings" → "aid".
  static std::string getTransmitSourceId(const Json& transmitedObject, std::initializer_list<int64_t> kindsWithoutId);

  // A forwarded topic that itself forwards an item fills the title with its
  // title and the comment with "//author：text", so the chain is quoted; nothing
  // for any other topic. Empty parts stay empty.
  struct Prefill {
    std::string title, content;
  };
  static std::optional<Prefill> titleAndContentInfo(const TopicInfo* topic);
  // A forwarded note ({"note", "edit": {"editTitle", "editContent", "createrName"}})
  // fills the title with its edited title and the comment with "//author text".
  static std::optional<Prefill> noteTitleAndContentInfo(const Json& transmitedObject);

  // The progress hint by destination kind; empty for none.
  static std::string progressText(int64_t transmitDestinationType);
  // What goes with the item: the trimmed texts, and the item's own title when
  // both are empty.
  static Json appendData(const std::string& title, const std::string& content, const Json& transmitedObject);

  // What an answer means: the text shown, and the broadcast (nullptr for none)
  // with its dictionary. A broadcast goes only to a screen with a tag of 0 or more.
  struct Outcome {
    bool success = false;
    std::string text;
    const char* notification = nullptr;
    Json info;
  };
  static Outcome outcome(const std::optional<Json>& answer, const std::string& aid, int64_t tag);
};

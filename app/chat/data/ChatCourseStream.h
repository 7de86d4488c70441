#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// A class's course message stream as its screen lists it, without a window: the
// course service's items `kLimit` a page from the newest back, each page in time
// order, the next page asked for after the items listed so far, and whether older
// ones are left. A load asked for while one runs is refused; its outcome reaches
// the screen on the main queue, and nothing once the stream is gone.
class ChatCourseStream : public std::enable_shared_from_this<ChatCourseStream> {
 public:
  static constexpr size_t kLimit = 10;

  // What a load brought.
  struct Page {
    bool failed = false;      // no answer, or one without a list of items
    std::vector<Json> items;  // oldest first
    bool older = false;       // asked for as the page before those listed
  };
  // The service's page of a class: its id, the page size and the offset, as texts.
  using Fetch =
      std::function<std::optional<Json>(const std::string& classId, const std::string& limit, const std::string& offset)>;
  using PageShown = std::function<void(const Page&)>;

  static std::shared_ptr<ChatCourseStream> make(std::string classId, Fetch fetch = {});

  // An item's time ("msgTime" of its course card), 0 without one.
  static int64_t itemTime(const Json& item);
  // The page of an answer: its "data" items in time order (the same time keeps the
  // service's order); "more" says whether older ones are left.
  static Page pageOf(const std::optional<Json>& answer, bool older, bool& more);

  // The newest page (`older` false) or the one before those listed; false while a load runs.
  bool load(bool older, PageShown shown);
  bool loading() const { return loading_; }
  bool allLoaded() const { return allLoaded_; }
  // The items listed so far: where the next page starts.
  size_t offset() const { return offset_; }

  struct Passkey {};
  ChatCourseStream(Passkey, std::string classId, Fetch fetch);

 private:
  void take(const std::optional<Json>& answer, bool older, const PageShown& shown);

  std::string classId_;
  Fetch fetch_;
  bool loading_ = false;
  bool allLoaded_ = false;
  size_t offset_ = 0;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class UIViewController;
class VideoLessonModel;
class videoInfo;

// The open-class service's lists (recommended lessons, a category's lessons, the
// search, the categories) on the mobile-site host, fetched through the older
// request-and-parse path (blocking: run off the main thread), and the player the
// catalogue's screens open on a lesson.
class OpenClassRequests {
 public:
  static constexpr const char* kRecommendedPath = "/apis/video/videoRecoms.jspx?page=%d&pageSize=%d";
  static constexpr const char* kSearchPath = "/apis/video/searchVideos.jspx?sw=%@&page=%d&pageSize=%d";
  static constexpr const char* kCategoriesPath = "/apis/video/videoCatas.jspx?page=%d&pageSize=%d";
  static constexpr const char* kLessonsPath = "/apis/video/videos.jspx?cataid=%@&page=%d&pageSize=%d";
  static constexpr int64_t kRecommendedPageSize = 100;
  static constexpr int64_t kLessonPageSize = 20;
  static constexpr int64_t kCategoryPageSize = 15;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kNothingFoundText = "没有找到检索内容\n换个关键词试试吧";

  struct Page {
    int64_t result = -1;  // 0 fetched and read, -1 failed
    std::vector<std::shared_ptr<VideoLessonModel>> lessons;
    std::vector<Json> categories;  // {"catename", "id"} each
    int64_t pageCount = 0;
  };

  // The addresses on the mobile-site host.
  static std::string recommendedAddress();
  static std::string searchAddress(const std::string& words, int64_t page);
  static std::string categoriesAddress(int64_t page);
  static std::string lessonsAddress(const std::string& categoryId, int64_t page);
  // Fetches and reads one address.
  static Page fetch(const std::string& address);
  // A category entry's field as text ("" when missing; a number as its digits).
  static std::string categoryField(const Json& entry, const char* key);

  // Presents the video player over `from` on the lesson (downloads allowed),
  // starting at `episode` when one is given.
  static void play(UIViewController& from, std::shared_ptr<VideoLessonModel> lesson, std::string introduce = "",
                   std::shared_ptr<videoInfo> episode = nullptr);
};

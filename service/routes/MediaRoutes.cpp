// The sample videos on the content host: "/videos/<path>" from the videos folder
// beside the sample books (an MP4, an HLS playlist and its segments); GET and HEAD,
// one byte range honoured. And the video player's episode lists: a subscribed video
// source's items on the user host (signed; only for a source the session's user has
// subscribed, by the sample subscriptions), an audio source's pages of items (the
// same way) and an open-class lesson with its
// lectures on the mobile-site host, with the open-class catalogue there: the
// recommended lessons, the categories, a category's lessons and the search.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/SafePath.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/SamplePictures.h"
#include "service/routes/SourceSampleData.h"

namespace {

constexpr std::string_view kMediaRoutePrefix = "/videos/";

std::optional<std::string> mediaContentType(std::string_view name) {
  if (name.ends_with(".mp4")) return "video/mp4";
  if (name.ends_with(".m4a")) return "audio/mp4";
  if (name.ends_with(".m3u8")) return "application/vnd.apple.mpegurl";
  if (name.ends_with(".ts")) return "video/mp2t";
  return std::nullopt;
}

// The file below the videos folder that `path` names, each component checked.
std::optional<std::string> mediaFileOf(const std::string& folder, std::string_view path) {
  std::string file = folder;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!SafePath::component(part)) return std::nullopt;
    file += "/";
    file += part;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return file;
}

constexpr const char* kMediaSampleHls = "/videos/hls/index.m3u8";
constexpr const char* kMediaSampleMp4 = "/videos/sample.mp4";

std::string mediaContentUrl(const ServiceContext& context, const char* path) {
  return "http://" + context.settings.hostOf("content") + path;
}

// The sample source `rzid` of kind `st` when the sample subscriptions give it to `uid`.
std::optional<Json> mediaSubscribedSource(const std::string& uid, const std::string& rzid, const char* st) {
  const Json data = parseJsonLenient(sourceSampleDataText()).value_or(Json::object());
  const Json ids = data.value("subscribed", Json::object()).value(uid, Json::array());
  if (std::find(ids.begin(), ids.end(), Json(rzid)) == ids.end()) return std::nullopt;
  for (const Json& source : data.value("sources", Json::array()))
    if (source.value("st", "") == st && source.contains("rzid") && source["rzid"].dump() == rzid) return source;
  return std::nullopt;
}

bool mediaSourceSubscribed(const std::string& uid, const std::string& rzid) {
  return mediaSubscribedSource(uid, rzid, "video").has_value();
}

constexpr const char* kMediaSampleAudio = "/videos/sample.m4a";
constexpr int64_t kMediaAudioPageSize = 25;

// One page of an audio source's episodes (its "itemCount" of them, all the audio
// sample), with the page and the page count.
Json mediaAudioItems(const ServiceContext& context, const Json& source, int64_t page) {
  const int64_t count = source.value("itemCount", int64_t{0});
  const int64_t pages = (count + kMediaAudioPageSize - 1) / kMediaAudioPageSize;
  const std::string rzid = source["rzid"].dump();
  Json items = Json::array();
  for (int64_t i = (page - 1) * kMediaAudioPageSize; page >= 1 && i < std::min(count, page * kMediaAudioPageSize); ++i)
    items.push_back({{"audioRzid", rzid}, {"rzid", rzid + "-" + std::to_string(i + 1)},
                     {"audioAddr", mediaContentUrl(context, kMediaSampleAudio)}});
  return {{"audioItemList", items}, {"pageInfo", {{"cpage", page}, {"pages", pages}}}};
}

// A video source's episodes: the HLS sample, the MP4 sample, the HLS sample again.
Json mediaSourceItems(const ServiceContext& context, const std::string& rzid) {
  Json items = Json::array();
  const char* paths[] = {kMediaSampleHls, kMediaSampleMp4, kMediaSampleHls};
  int number = 0;
  for (const char* path : paths) {
    ++number;
    items.push_back({{"seriesId", std::stoll(rzid)}, {"videoId", std::stoll(rzid) * 100 + number},
                     {"rzid", rzid + "-" + std::to_string(number)}, {"m3u8Addre", mediaContentUrl(context, path)},
                     {"item", 1}});
  }
  return items;
}

// The sample open-class lessons: id, name, summary, lecturer's introduction, lecture
// names, and for the catalogue the category, lecturer and college.
struct MediaLesson {
  std::string id;
  std::string name;
  std::string summary;
  std::string instructors;
  std::vector<std::string> lectures;
  std::string category;
  std::string lecturer;
  std::string college;
};

// The catalogue's categories: 18 of them, so that they come in two pages of 15.
const std::vector<std::pair<std::string, std::string>>& mediaLessonCategories() {
  static const std::vector<std::pair<std::string, std::string>> categories = {
      {"801", "文学"}, {"802", "历史"}, {"803", "哲学"}, {"804", "计算机"}, {"805", "数学"}, {"806", "物理"},
      {"807", "化学"}, {"808", "生物"}, {"809", "经济"}, {"810", "管理"}, {"811", "法学"}, {"812", "教育"},
      {"813", "艺术"}, {"814", "医学"}, {"815", "农学"}, {"816", "外语"}, {"817", "心理"}, {"818", "体育"}};
  return categories;
}

const std::vector<MediaLesson>& mediaLessons() {
  static const std::vector<MediaLesson> lessons = [] {
    std::vector<MediaLesson> list = {
        {"9101", "古典诗词十讲", "从诗经到元曲，细读古典诗词的名篇。", "周明远，中文系教授。",
         {"第一讲 诗经与楚辞", "第二讲 汉魏乐府", "第三讲 盛唐气象"}, "801", "周明远", "青川大学"},
        {"9102", "数据结构入门", "线性表、树与图的基本算法。", "林启航，计算机学院副教授。",
         {"第一讲 线性表", "第二讲 栈与队列"}, "804", "林启航", "青川大学"},
        {"9103", "宋代的城市与生活", "从《清明上河图》看宋代城市的街市、行会与日常。", "陈素心，历史系教授。",
         {"第一讲 汴京的街市", "第二讲 行会与商旅"}, "802", "陈素心", "江南师范大学"},
        {"9104", "算法设计与分析", "分治、动态规划与贪心，配合经典例题讲解。", "林启航，计算机学院副教授。",
         {"第一讲 分治", "第二讲 动态规划"}, "804", "林启航", "青川大学"},
        {"9105", "西方哲学史导论", "从古希腊到近代，哲学问题的来龙去脉。", "",
         {"第一讲 苏格拉底", "第二讲 笛卡尔"}, "803", "", ""},
    };
    // Further lessons of the sample categories, so that all lessons fill two pages.
    const char* topics[] = {"线性代数", "大学物理", "有机化学", "细胞生物学", "宏观经济学", "管理学原理",
                            "民法总论", "教育心理学", "中国美术史", "人体解剖学", "作物栽培", "英语写作",
                            "社会心理学", "运动生理学", "概率论", "唐宋文学", "近代史纲要", "数据库系统",
                            "微观经济学", "量子力学"};
    const char* categories[] = {"805", "806", "807", "808", "809", "810", "811", "812", "813", "814",
                                "815", "816", "817", "818", "805", "801", "802", "804", "809", "806"};
    int number = 9106;
    for (size_t i = 0; i < std::size(topics); ++i, ++number)
      list.push_back({std::to_string(number), topics[i], std::string(topics[i]) + "的基本概念与方法。",
                      "青川大学教师。", {"第一讲 绪论", "第二讲 基础"}, categories[i], "王老师", "青川大学"});
    return list;
  }();
  return lessons;
}

// A lesson's sample cover ("lesson-<id>"), in the lists and on the lesson.
std::string mediaLessonCover(const ServiceContext& context, const MediaLesson& lesson) {
  return sampleCoverAddress(context, "lesson-" + lesson.id);
}

// A lesson as the catalogue lists it ("videobigcover" for the recommended ones).
Json mediaLessonItem(const ServiceContext& context, const MediaLesson& lesson) {
  const std::string cover = mediaLessonCover(context, lesson);
  return {{"videoid", std::stoll(lesson.id)}, {"videoname", lesson.name},  {"lecturer", lesson.lecturer},
          {"instructors", lesson.instructors}, {"college", lesson.college}, {"period", lesson.lectures.size()},
          {"summary", lesson.summary},         {"videocover", cover},      {"videobigcover", cover}};
}

// The query value `name` as a page number of at least 1.
int64_t mediaQueryNumber(const ServiceRequest& request, const char* name, int64_t fallback) {
  try {
    return std::max<int64_t>(1, std::stoll(request.queryValue(name)));
  } catch (const std::exception&) {
    return fallback;
  }
}

// One page of a list in the open-class envelope, with its page count.
template <class Item, class Make>
Json mediaCataloguePage(const std::vector<Item>& all, int64_t page, int64_t size, Make make) {
  size = std::clamp<int64_t>(size, 1, 100);
  const int64_t count = static_cast<int64_t>(all.size());
  Json list = Json::array();
  for (int64_t i = (page - 1) * size; i >= 0 && i < std::min(count, page * size); ++i)
    list.push_back(make(all[static_cast<size_t>(i)]));
  return {{"result", 1}, {"msg", {{"list", list}, {"pageCount", (count + size - 1) / size}}}};
}

Json mediaLessonAnswer(const ServiceContext& context, const MediaLesson& lesson) {
  Json lectures = Json::array();
  int number = 0;
  for (const std::string& title : lesson.lectures) {
    ++number;
    lectures.push_back({{"rzid", lesson.id + "0" + std::to_string(number)},
                        {"itemname", title},
                        {"muepath", mediaContentUrl(context, number % 2 ? kMediaSampleHls : kMediaSampleMp4)},
                        {"mpepath", mediaContentUrl(context, kMediaSampleMp4)}});
  }
  return {{"result", 1},
          {"msg",
           {{"video", {{"videoid", lesson.id}, {"videoname", lesson.name}, {"summary", lesson.summary},
                       {"instructors", lesson.instructors}, {"videocover", mediaLessonCover(context, lesson)}}},
            {"itemList", lectures}}}};
}

ServiceAnswer mediaFileAnswer(const ServiceRequest& request, ServiceContext& context) {
  const std::string_view name = std::string_view(request.path).substr(kMediaRoutePrefix.size());
  const auto type = mediaContentType(name);
  const auto file = context.booksFolder.empty() ? std::nullopt : mediaFileOf(context.booksFolder + "/videos", name);
  std::error_code ec;
  if (!type || !file || !std::filesystem::is_regular_file(*file, ec)) return ServiceAnswer::refusal(404, "没有这个视频");
  return ServiceAnswer::file(*file, *type);
}

}  // namespace

void addMediaRoutes(ServiceRoutes& routes) {
  routes.add("content", std::string(kMediaRoutePrefix), ServiceRoutes::Signing::None, mediaFileAnswer);
  // A streaming source that reaches the service by its loopback address names no
  // host of a role: the sample videos answer it too (they are public samples).
  routes.add("", std::string(kMediaRoutePrefix), ServiceRoutes::Signing::None, mediaFileAnswer);
  routes.add("user", "/apis/scribe/getScribeVideoItems", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               const std::string rzid = request.queryValue("rzid");
               if (!mediaSourceSubscribed(uid, rzid)) return ServiceAnswer::refusal(200, "您没有订阅这个视频");
               return ServiceAnswer::json(mediaSourceItems(context, rzid));
             });
  routes.add("user", "/apis/scribe/getScribeAudioItems", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               const auto source = mediaSubscribedSource(uid, request.queryValue("rzid"), "audio");
               if (!source) return ServiceAnswer::refusal(200, "您没有订阅这个有声读物");
               int64_t page = 1;
               try {
                 page = std::stoll(request.queryValue("cpage"));
               } catch (const std::exception&) {
                 page = 1;
               }
               return ServiceAnswer::json(mediaAudioItems(context, *source, page));
             });
  routes.add("mobile", "/apis/video/videoVo.jspx", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string rzid = request.queryValue("rzid");
               for (const MediaLesson& lesson : mediaLessons())
                 if (rzid == lesson.id) return ServiceAnswer::json(mediaLessonAnswer(context, lesson));
               return ServiceAnswer::json({{"result", 0}, {"msg", Json::object()}});
             });
  // The open-class catalogue.
  routes.add("mobile", "/apis/video/videoRecoms.jspx", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               std::vector<MediaLesson> recommended(mediaLessons().begin(), mediaLessons().begin() + 3);
               return ServiceAnswer::json(mediaCataloguePage(recommended, mediaQueryNumber(request, "page", 1),
                                                             mediaQueryNumber(request, "pageSize", 100),
                                                             [&context](const MediaLesson& lesson) {
                                                               return mediaLessonItem(context, lesson);
                                                             }));
             });
  routes.add("mobile", "/apis/video/videoCatas.jspx", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               return ServiceAnswer::json(mediaCataloguePage(
                   mediaLessonCategories(), mediaQueryNumber(request, "page", 1),
                   mediaQueryNumber(request, "pageSize", 15), [](const std::pair<std::string, std::string>& category) {
                     return Json{{"cataId", category.first}, {"catename", category.second}};
                   }));
             });
  routes.add("mobile", "/apis/video/videos.jspx", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string category = request.queryValue("cataid");
               std::vector<MediaLesson> found;
               for (const MediaLesson& lesson : mediaLessons())
                 if (category.empty() || lesson.category == category) found.push_back(lesson);
               return ServiceAnswer::json(mediaCataloguePage(found, mediaQueryNumber(request, "page", 1),
                                                             mediaQueryNumber(request, "pageSize", 20),
                                                             [&context](const MediaLesson& lesson) {
                                                               return mediaLessonItem(context, lesson);
                                                             }));
             });
  routes.add("mobile", "/apis/video/searchVideos.jspx", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string words = request.queryValue("sw");
               std::vector<MediaLesson> found;
               for (const MediaLesson& lesson : mediaLessons())
                 if (!words.empty() && (lesson.name.find(words) != std::string::npos ||
                                        lesson.summary.find(words) != std::string::npos ||
                                        lesson.lecturer.find(words) != std::string::npos))
                   found.push_back(lesson);
               return ServiceAnswer::json(mediaCataloguePage(found, mediaQueryNumber(request, "page", 1),
                                                             mediaQueryNumber(request, "pageSize", 20),
                                                             [&context](const MediaLesson& lesson) {
                                                               return mediaLessonItem(context, lesson);
                                                             }));
             });
}

/*
 * Builds the addresses of the open-class lists, fetches one into a Page and opens the player for a
 * lesson. The address functions only format text; their result goes to fetch, which sorts the
 * mixed reply into lessons and categories. categoryField reads single fields of those category
 * entries.
 */
#include "app/openclass/screens/OpenClassRequests.h"

#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/player/screens/movie/MoviePlayerEpisodes.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Format.h"

namespace {

// Expects a path whose arguments are already filled in; the host is looked up on each call.
std::string openClassUrl(const std::string& path) {
  return MoviePlayerEpisodes::urlForKey(MoviePlayerEpisodes::kMobileApiHostKey, path);
}

}  // namespace

std::string OpenClassRequests::recommendedAddress() {
  return openClassUrl(stringWithFormat(kRecommendedPath, 1, kRecommendedPageSize));
}

// The words are encoded before they enter the path, so characters such as & can't split the query.
// If encoding yields nothing, an empty text is sent.
std::string OpenClassRequests::searchAddress(const std::string& words, int64_t page) {
  return openClassUrl(stringWithFormat(kSearchPath, GlobalEncoder::URLEncodedString(words).value_or(""), page,
                                       kLessonPageSize));
}

std::string OpenClassRequests::categoriesAddress(int64_t page) {
  return openClassUrl(stringWithFormat(kCategoriesPath, page, kCategoryPageSize));
}

std::string OpenClassRequests::lessonsAddress(const std::string& categoryId, int64_t page) {
  return openClassUrl(stringWithFormat(kLessonsPath, GlobalEncoder::URLEncodedString(categoryId).value_or(""), page,
                                       kLessonPageSize));
}

OpenClassRequests::Page OpenClassRequests::fetch(const std::string& address) {
  Page page;
  jsonParser parser;
  parser.setRequestUrl(address);
  page.result = parser.parse();
  // On failure the caller gets the code in result and both lists empty.
  if (page.result != 0) return page;
  page.pageCount = parser.totalResultPages();
  for (const ParsedItem& item : parser.infoArray()) {
    if (const auto* lesson = std::get_if<std::shared_ptr<VideoLessonModel>>(&item)) {
      page.lessons.push_back(*lesson);
    } else if (const auto* value = std::get_if<Json>(&item)) {
      // Items of other kinds, and objects without "catename", are dropped; the rest keep the
      // reply's order.
      if (value->is_object() && value->contains("catename")) page.categories.push_back(*value);
    }
  }
  return page;
}

// Missing and null fields read as "". Strings are returned directly because dump would add quotes;
// a number 12 becomes "12".
std::string OpenClassRequests::categoryField(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end() || found->is_null()) return "";
  return found->is_string() ? found->get<std::string>() : found->dump();
}

// Does nothing without a lesson; the episode is passed on unchecked and may be null.
void OpenClassRequests::play(UIViewController& from, std::shared_ptr<VideoLessonModel> lesson, std::string introduce,
                             std::shared_ptr<videoInfo> episode) {
  if (!lesson) return;
  MoviePlayerRequest request;
  request.openClassInfo = std::move(lesson);
  request.currVideoInfo = std::move(episode);
  request.canDownload = true;
  request.courseIntroduce = std::move(introduce);
  from.presentViewController(ScreenMakers::make(request), true);
}

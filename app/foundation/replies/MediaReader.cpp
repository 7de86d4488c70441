/*
 * Fills a ParsedReply from three shapes of reply: a bare array (categories, video episodes), an
 * object with a named list beside "pageInfo" (series, audio episodes), and the open-class envelope
 * with its data under "msg". The public parsers are thin where formats agree, passing a list key,
 * a record type or a cover key to the shared helpers above them. Those helpers append to infoArray
 * and set totalResultPages where the format is paged. When an expected node is not found, a parser
 * returns quietly with whatever was stored up to then.
 */
#include "app/foundation/replies/MediaReader.h"

#include "app/foundation/LegacyReplyFields.h"
#include "app/resource/data/records/RssSiteDictInfoParser.h"

namespace {

using F = LegacyReplyFields;

// Takes the number as shown to the user, counted from 1: 7 gives "第7集".
std::string episodeName(int64_t number) { return "第" + std::to_string(number) + "集"; }

void readCategories(const Json& reply, ParsedReply& result, int32_t type) {
  // The reply itself must be the array. The items are read alike for video and audio, so the type
  // comes from the caller.
  if (!reply.is_array()) return;
  for (const Json& item : reply) {
    auto category = result.add<rssCatagoryInfo>();
    category->cataID = F::text(item, "cataid");
    category->cataName = F::text(item, "cataName");
    category->cateType = type;
  }
}

// A paged list of series under `listKey`, each item read by `parse`, with the
// page count from "pageInfo".
template <class Parse>
void readSeriesList(const Json& reply, ParsedReply& result, const char* listKey, Parse parse) {
  // Without the list key the page count is left alone. With the key present but no array under it,
  // no series are added, yet the page count is still read.
  const Json* list = F::member(reply, listKey);
  if (list == nullptr) return;
  if (list->is_array()) {
    // The parser's return value goes straight into the list, so it must be a type that ParsedItem
    // can hold.
    for (const Json& item : *list) result.infoArray.emplace_back(parse(item));
  }
  const Json* pageInfo = F::member(reply, "pageInfo");
  result.totalResultPages = pageInfo ? F::integer(*pageInfo, "pages") : 0;
}

void readAudioBooks(const Json& reply, ParsedReply& result) {
  readSeriesList(reply, result, "audioList", RssSiteDictInfoParser::parserRssAudioInfoInDictInfo);
}

// The open-class envelope: a non-zero "result" and "msg" an object.
const Json* openClassMessage(const Json& reply) {
  // Looser than the photo contest's check: any non-zero "result" passes, not just 1.
  if (F::integer(reply, "result") == 0) return nullptr;
  return F::object(reply, "msg");
}

// The "list" of an open-class reply, with the page count from "msg" where the
// list is paged.
const Json* openClassList(const Json& reply, ParsedReply& result, bool paged) {
  const Json* msg = openClassMessage(reply);
  if (msg == nullptr) return nullptr;
  // Stored before "list" is looked up, so the page count remains even when the caller gets nullptr
  // and adds no items.
  if (paged) result.totalResultPages = F::integer(*msg, "pageCount");
  return F::list(*msg, "list");
}

// One lesson of a list, with the cover under `coverKey`.
void readLesson(const Json& item, VideoLessonModel& lesson, const char* coverKey) {
  // Covers only the fields the paged and the recommended lists share; the teacher's description is
  // left to readLessons.
  lesson.lessonName = F::text(item, "videoname");
  lesson.lessonTeacherName = F::text(item, "lecturer");
  lesson.lessonSchool = F::text(item, "college");
  lesson.lessonCount = F::integer(item, "period");
  lesson.lessonDescription = F::text(item, "summary");
  lesson.lessonID = F::text(item, "videoid");
  lesson.coverImageURL = F::text(item, coverKey);
}

void readLessons(const Json& reply, ParsedReply& result) {
  const Json* list = openClassList(reply, result, true);
  if (list == nullptr) return;
  for (const Json& item : *list) {
    auto lesson = result.add<VideoLessonModel>();
    readLesson(item, *lesson, "videocover");
    lesson->lessonTeacherDescription = F::text(item, "instructors");
  }
}

}  // namespace

void MediaReader::parseVideoCategory(const Json& reply, ParsedReply& result) {
  readCategories(reply, result, rssCatagoryInfo::kVideo);
}

void MediaReader::parseAudioCategory(const Json& reply, ParsedReply& result) {
  readCategories(reply, result, rssCatagoryInfo::kAudioBook);
}

void MediaReader::parseVideoSeries(const Json& reply, ParsedReply& result) {
  readSeriesList(reply, result, "videoList", RssSiteDictInfoParser::parserRssVideoInfoInDictInfo);
}

void MediaReader::parseAudioSeries(const Json& reply, ParsedReply& result) {
  readAudioBooks(reply, result);
}

void MediaReader::parseAudioSearchList(const Json& reply, ParsedReply& result) {
  readAudioBooks(reply, result);
}

void MediaReader::parserVideoList(const Json& reply, ParsedReply& result) {
  if (!reply.is_array()) return;
  int64_t position = 0;
  for (const Json& item : reply) {
    // Counts every item, named or not, so that a number always matches the place in the array.
    // With "item" values 1, 0, 1 the names are "第1集", none, "第3集".
    ++position;
    auto video = result.add<videoInfo>();
    video->m_series_id = F::integerText(item, "seriesId");
    video->m_video_id = F::integerText(item, "videoId");
    video->m_rzid = F::text(item, "rzid");
    video->m_m3u8_url = F::text(item, "m3u8Addre");
    if (F::integer(item, "item") != 0) video->m_video_name = episodeName(position);
  }
}

void MediaReader::parseAudioList(const Json& reply, ParsedReply& result) {
  const Json* list = F::list(reply, "audioItemList");
  if (list == nullptr) return;
  const Json* pageInfo = F::member(reply, "pageInfo");
  const int64_t page = pageInfo ? F::integer(*pageInfo, "cpage") : 0;
  // Pages count from 1, so page 1 starts at 0 and page 2 at 25. The first episode of page 2 thus
  // gets index 25 and the name "第26集". This holds only while the request uses a page size of
  // kAudioPageSize.
  int64_t number = kAudioPageSize * (page - 1);
  for (const Json& item : *list) {
    auto episode = result.add<videoInfo>();
    episode->m_series_id = F::text(item, "audioRzid");
    episode->m_video_id = F::text(item, "rzid");
    // Audio episodes have one identifier, which serves as both the video id and the rzid.
    episode->m_rzid = episode->m_video_id;
    episode->m_m3u8_url = F::text(item, "audioAddr");
    // The name counts from 1 and the index from 0, hence the + 1 here and not in the line below.
    episode->m_video_name = episodeName(number + 1);
    episode->index = number;
    ++number;
  }
  result.totalResultPages = pageInfo ? F::integer(*pageInfo, "pages") : 0;
}

void MediaReader::getOpenClassVideoCategory(const Json& reply, ParsedReply& result) {
  const Json* list = openClassList(reply, result, true);
  if (list == nullptr) return;
  for (const Json& item : *list) {
    Json category = Json::object();
    if (const Json* name = F::member(item, "catename")) {
      category["catename"] = *name;
      // "cataId" is handed on under the key "id", and only together with a name. An item without
      // "catename" still adds an empty object, so the values stay in step with the server's list.
      if (const Json* id = F::member(item, "cataId")) category["id"] = *id;
    }
    result.addValue(std::move(category));
  }
}

void MediaReader::getOpenClassOfCategory(const Json& reply, ParsedReply& result) {
  readLessons(reply, result);
}

void MediaReader::searchOpenClassVideo(const Json& reply, ParsedReply& result) {
  readLessons(reply, result);
}

void MediaReader::getOpenClassHotVideos(const Json& reply, ParsedReply& result) {
  // This list is not paged, so totalResultPages is left as it was.
  const Json* list = openClassList(reply, result, false);
  if (list == nullptr) return;
  // Binding to the dereferenced pointer is sound because infoArray holds a second owner of the
  // record. The cover comes from "videobigcover", not from the "videocover" of the paged lists.
  for (const Json& item : *list) readLesson(item, *result.add<VideoLessonModel>(), "videobigcover");
}

void MediaReader::getOpenClassVideos(const Json& reply, ParsedReply& result) {
  const Json* msg = openClassMessage(reply);
  if (msg == nullptr) return;
  // Static so that the reference below can refer to it without a copy. It lets the lectures be
  // read even when "video" is absent.
  static const Json kNoLesson = Json::object();
  const Json* found = F::member(*msg, "video");
  const Json& lesson = found ? *found : kNoLesson;
  // Set before the lectures are looked up, so the description is kept when there is no "itemList".
  result.content = lessonText(F::text(lesson, "summary"), F::text(lesson, "instructors"));
  const Json* lectures = F::list(*msg, "itemList");
  if (lectures == nullptr) return;
  for (const Json& lecture : *lectures) {
    auto video = result.add<videoInfo>();
    // The series fields come from the lesson and repeat on every lecture, so each record can be
    // used without the others.
    video->m_series_id = F::text(lesson, "videoid");
    video->m_series_name = F::text(lesson, "videoname");
    video->m_remote_cover_url = F::text(lesson, "videocover");
    video->m_video_id = F::text(lecture, "rzid");
    video->m_video_name = F::text(lecture, "itemname");
    video->m_m3u8_url = F::text(lecture, "muepath");
    video->m_download_url = F::text(lecture, "mpepath");
  }
}

std::string MediaReader::lessonText(const std::string& summary, const std::string& instructors) {
  std::string text;
  // With both parts given, "A" and "B" become "课程简介：\nA\n讲师简介：\nB". With instructors alone the
  // text starts with a line break, and with neither it is empty.
  if (!summary.empty()) text = "课程简介：\n" + summary;
  if (!instructors.empty()) text += "\n讲师简介：\n" + instructors;
  return text;
}

/*
 * Fetches one page of class members on a background queue, then builds the Student entries in the
 * main-queue reply and ends in one of two callbacks. The offset and limit are passed on as decimal
 * text, and the caller moves the offset to get further pages.
 */
#include "app/course/data/TongClazzInfo.h"

#include "app/course/data/records/Student.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseReplies.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/MainQueueReply.h"

void TongClazzInfo::getTongClazzMemberList(const std::string& clazzId, int64_t offset, int64_t limit, Success onSucc,
                                           Failure onFail) {
  if (clazzId.empty()) return;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [clazzId, offset, limit] {
        return CourseApi::getClazzPersonList(clazzId, std::to_string(offset), std::to_string(limit));
      },
      [onSucc = std::move(onSucc), onFail = std::move(onFail)](std::optional<Json> page) {
        // Only an absent page counts as failure; an empty one goes on to onSucc.
        if (!page) {
          onFail();
          return;
        }
        // Created at the first element, so a page of three gives a list of three and an empty page
        // leaves the pointer null, which onSucc must test.
        std::shared_ptr<Members> members;
        for (const Json& element : *page) {
          if (!members) members = std::make_shared<Members>();
          auto student = std::make_shared<Student>();
          student->userid = CourseReplies::text(element, "userid");
          student->username = CourseReplies::text(element, "username");
          student->avatarurl = CourseReplies::text(element, "avatarurl");
          members->push_back(std::move(student));
        }
        onSucc(members);
      });
}

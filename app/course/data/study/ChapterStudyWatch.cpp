/*
 * Runs requests on the global queue and handles their answers in reply closures that hold the
 * watch weakly, so a pending request doesn't keep it alive. startWatch obtains the version and
 * arms a repeating timer, whose ticks pass that version to watchTick. Both use shared_from_this,
 * so a shared_ptr must already own the object.
 */
#include "app/course/data/study/ChapterStudyWatch.h"

#include <utility>

#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"

ChapterStudyWatch::ChapterStudyWatch(Host host) : host_(std::move(host)) {}

ChapterStudyWatch::~ChapterStudyWatch() {
  if (studySateTimer_) studySateTimer_->invalidate();
}

void ChapterStudyWatch::startWatch() {
  if (versionRunning_ || getVersionFailedNum_.load() > 2 || host_.left()) return;
  versionRunning_ = true;
  const std::weak_ptr<ChapterStudyWatch> weak = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(),
      [] {
        auto answer = CourseApi::getRefreshVersion();
        return answer;
      },
      [weak](auto answer) {
        auto watch = weak.lock();
        if (!watch || watch->host_.left()) return;
        watch->versionRunning_ = false;
        // A captcha demand ends this attempt without counting as a failure or retrying; startWatch
        // has to be called again.
        if (const auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          watch->host_.captcha(**demand);
          return;
        }
        const auto* reply = std::get_if<Json>(&answer);
        if (reply && reply->is_object() && JsonValues::flag(reply->value("status", Json(false)))) {
          // A second start keeps the running timer and its version.
          if (watch->studySateTimer_) return;
          const std::string version = DictionaryValues::text(*reply, "version");
          std::weak_ptr<ChapterStudyWatch> again = watch;
          watch->studySateTimer_ =
              NSTimer::scheduledTimerWithTimeInterval(kWatchSeconds, true, [again, version](NSTimer&) {
                if (auto living = again.lock()) living->watchTick(version);
              });
          return;
        }
        // Failures 1 and 2 retry at once; the third leaves the count at 3, which the guard at the
        // top refuses from then on.
        if (watch->getVersionFailedNum_.fetch_add(1) + 1 <= 2) watch->startWatch();
      });
}

void ChapterStudyWatch::watchTick(const std::string& version) {
  const uint64_t generation = ++watchGeneration_;  // an earlier request's answer is dropped
  if (host_.teacher()) return;
  const std::weak_ptr<ChapterStudyWatch> weak = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(),
      [version] {
        auto answer = CourseApi::getStudyRefreshState(version);
        return answer;
      },
      [weak, generation](auto answer) {
        auto watch = weak.lock();
        if (!watch || watch->host_.left() || generation != watch->watchGeneration_) return;
        if (const auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          watch->host_.captcha(**demand);
          return;
        }
        const auto* state = std::get_if<bool>(&answer);
        // An answer that holds no bool counts as true, so a failed request isn't reported as a
        // login elsewhere.
        watch->host_.state(!state || *state);
      });
}

void ChapterStudyWatch::clearTimerAndThread() {
  // Makes a state answer still on the way fail watchTick's generation comparison.
  ++watchGeneration_;
  if (studySateTimer_) studySateTimer_->invalidate();
  studySateTimer_.reset();
}

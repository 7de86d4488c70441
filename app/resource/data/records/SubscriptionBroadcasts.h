#pragma once

#include "app/resource/data/records/ResModel.h"
#include "platform/core/NSNotificationCenter.h"

class QMResInfo;

// The broadcasts of subscriptions made or dropped outside the my-subscriptions
// screens, and what each carries. The my-subscriptions side is their one owner: it
// writes the store and tells the server once per broadcast, whoever listens.
//   "didAddRssSite", "didRemoveRssSite": `object` is a `const ResModel*`, the
//     concrete model (app, source, group ...) that was subscribed or dropped; for
//     an app the user info also holds its object (`WebAppRecordNotice`);
//   "didCreateResSite", "didRemoveResSite": `object` is a `const QMResInfo*`, the
//     resource (a new folder, a subscription a page made or dropped);
//   "didExitCourse": `userInfo` is the course resource's `resUID` text.
struct SubscriptionBroadcasts {
  static constexpr const char* kDidAddRssSite = "didAddRssSite";
  static constexpr const char* kDidRemoveRssSite = "didRemoveRssSite";
  static constexpr const char* kDidCreateResSite = "didCreateResSite";
  static constexpr const char* kDidRemoveResSite = "didRemoveResSite";
  static constexpr const char* kDidExitCourse = "didExitCourse";

  // Posted at once (observers run before it returns, so the model outlives them);
  // `userInfo` carries what observers that keep no model read (a bound app's object).
  static void postModel(const char* name, const ResModel& model, const Json& userInfo = Json()) {
    NSNotificationCenter::defaultCenter().postNotificationName(name, &model, userInfo);
  }
  static const ResModel* modelOf(const NSNotification& note) { return static_cast<const ResModel*>(note.object); }
  static const QMResInfo* resourceOf(const NSNotification& note) { return static_cast<const QMResInfo*>(note.object); }
};

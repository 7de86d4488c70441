/*
 * Keeps a course's lesson plans and serves them as table rows: a header, one row per plan, and a
 * last row for adding one. Loading and deleting run in the background, and their replies change
 * the list and then reload the table. Pages, alerts and the busy sign go through the host's
 * callbacks. Swiped or otherwise displaced cells are put back by canShowEditStatus, which also
 * decides whether a tap may open a plan. The object must be owned by a shared pointer, since its
 * replies and cells take pointers from it.
 */
#include "app/course/screens/homes/TeacherLessonPlans.h"

#include <algorithm>

#include "app/course/data/records/LessonPlanModel.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "app/course/data/service/LessonPlanApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UITableView.h"

namespace {

// No reply, a reply that isn't an object and a false status all count as failure.
bool lessonPlanSuccess(const std::optional<Json>& reply) {
  return reply && reply->is_object() && DictionaryValues::flag(*reply, "status");
}

std::string lessonPlanMessages(const std::optional<Json>& reply) {
  return reply && reply->is_object() ? DictionaryValues::text(*reply, "messages") : std::string();
}

}  // namespace

TeacherLessonPlans::TeacherLessonPlans(std::string courseId, Host host)
    : courseId_(std::move(courseId)), host_(std::move(host)) {}

void TeacherLessonPlans::load() {
  host_.busy(true);
  // User and course ids are copied here, so the background call touches no member. The shared
  // pointer keeps this object alive until the reply.
  const std::string uid = VeldoUserConfigInfo::getUserUID().value_or("");
  const std::string courseId = courseId_;
  auto plans = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, courseId] { return LessonPlanApi::getTeacherLessonPlanList(uid, courseId); },
      [plans](std::optional<Json> reply) {
        ++plans->answers_;
        // Cleared before the status is tested, so the busy sign also ends on failure.
        plans->host_.busy(false);
        if (!lessonPlanSuccess(reply)) {
          plans->host_.alert(lessonPlanMessages(reply));
          return;
        }
        // A successful reply without a "data" array keeps the present plans, yet the table is
        // still shown.
        if (const auto data = reply->find("data"); data != reply->end() && data->is_array()) {
          plans->plans_.clear();
          for (const Json& item : *data) {
            auto plan = std::make_shared<LessonPlanModel>();
            // An item that isn't an object still becomes a plan with empty fields, and so takes up
            // a row.
            plan->lessonPlanID = item.is_object() ? DictionaryValues::text(item, "id") : "";
            // A list asked for before a deletion's answer may still hold the plan.
            if (!plan->lessonPlanID.empty() && plans->deletedPlanIds_.count(plan->lessonPlanID)) continue;
            plan->lessonPlanName = item.is_object() ? DictionaryValues::text(item, "name") : "";
            plan->lessonPlanUrl = item.is_object() ? DictionaryValues::text(item, "url") : "";
            plans->plans_.push_back(std::move(plan));
          }
        }
        plans->shown_ = true;
        if (auto table = plans->table_.lock()) {
          table->setHidden(false);
          table->reloadData();
        }
      });
}

// An empty planId leaves "tpid=" without a value; the add row uses the link in that form.
std::string TeacherLessonPlans::lessonPlanLink(const std::string& planId) const {
  return CourseServiceSettings::lessonPlanHost() + "/teachingPlanAPI/jumptp?courseId=" + courseId_ +
         "&uid=" + VeldoUserConfigInfo::getUserUID().value_or("") + "&fid=" + BaseUserConfigInfo::getppFidString() +
         "&tpid=" + planId;
}

// Row 0 is the header, so plans start at row 1. With three plans, row 3 gives plans_[2], while
// rows 0 and 4 give null.
std::shared_ptr<LessonPlanModel> TeacherLessonPlans::planAt(int64_t row) const {
  if (row <= 0 || row > static_cast<int64_t>(plans_.size())) return nullptr;
  return plans_[static_cast<size_t>(row - 1)];
}

// More than a query: it resets each visible cell that can be reset, and returns true only if there
// was none. Without a table it returns true.
bool TeacherLessonPlans::canShowEditStatus() {
  bool noneOpen = true;
  auto table = table_.lock();
  if (!table) return noneOpen;
  for (const auto& cell : table->visibleCells()) {
    auto* row = dynamic_cast<lessonPlanTableViewCell*>(cell.get());
    if (!row || !row->canReset()) continue;
    noneOpen = false;
    row->reSetCellFrame();
  }
  return noneOpen;
}

void TeacherLessonPlans::cellDidSelected(int64_t row) {
  // Called before the plan is looked up, so a tap on the header or the add row also resets open
  // cells. If one was open, the tap does just that and opens no page.
  const bool noneOpen = canShowEditStatus();
  const auto plan = planAt(row);
  if (!noneOpen || !plan) return;
  host_.openPage("", plan->lessonPlanUrl + "&clazzid=" + host_.currentClazzId(), 2);
}

void TeacherLessonPlans::cellDidEdit(int64_t row) {
  if (const auto plan = planAt(row)) host_.openPage("编辑教案", lessonPlanLink(plan->lessonPlanID), 2);
}

void TeacherLessonPlans::cellDidDelete(int64_t row) {
  // Deleted as soon as asked: the plan, not its index, is what goes.
  const auto plan = planAt(row);
  // The header and the add row have no plan, so nothing is sent for them.
  if (!plan) return;
  const std::string planId = plan->lessonPlanID;
  auto plans = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [planId] { return LessonPlanApi::deleteLessonPlan(planId); },
      [plans, plan](std::optional<Json> reply) {
        ++plans->deleteAnswers_;
        if (!lessonPlanSuccess(reply)) {
          plans->host_.alert(lessonPlanMessages(reply));
          return;
        }
        // Recorded so that load skips this plan if an older list arrives later. An empty id is
        // left out, as it could not tell one plan from another.
        if (!plan->lessonPlanID.empty()) plans->deletedPlanIds_.insert(plan->lessonPlanID);
        auto& list = plans->plans_;
        list.erase(std::remove(list.begin(), list.end(), plan), list.end());
        if (auto table = plans->table_.lock()) table->reloadData();
      });
}

void TeacherLessonPlans::cellResetFrame() { canShowEditStatus(); }

std::shared_ptr<UITableViewCell> TeacherLessonPlans::cellForRow(UITableView& table, int64_t row) {
  auto cell = std::dynamic_pointer_cast<lessonPlanTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = lessonPlanTableViewCell::create(kCellIdentifier);
    // Set once at creation; a reused cell came from here and already has it.
    cell->setDelegate(std::static_pointer_cast<cellSelected>(shared_from_this()));
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  const auto subs = cell->contentView().subviews();
  for (const auto& sub : subs)
    if (sub->tag() == lessonPlanTableViewCell::kBottomLineTag) sub->removeFromSuperview();
  cell->setCellRow(row);
  // With two plans, row 0 is the header, rows 1 and 2 are plans, and row 3 falls through to the
  // add row.
  if (row == 0) {
    cell->setTitleWithSTInteractionBlock(kHeader, nullptr);
  } else if (const auto plan = planAt(row)) {
    cell->setTitle(plan->lessonPlanName);
  } else {
    // The cell keeps this closure, so a weak pointer stops a cell from holding the plans alive.
    std::weak_ptr<TeacherLessonPlans> weak = shared_from_this();
    cell->setTitleWithAddLessonPlanBlock("", [weak] {
      if (auto plans = weak.lock()) plans->host_.openPage("添加教案", plans->lessonPlanLink(""), 2);
    });
  }
  cell->resetFlagForFrame();
  return cell;
}

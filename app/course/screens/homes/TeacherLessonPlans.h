#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/course/screens/homes/lessonPlanTableViewCell.h"

class LessonPlanModel;
class UITableView;

// The lesson-plan section of the teacher's course home: the teacher's plans of the
// course as the lesson-plan host lists them, the section's rows (the header, one row
// per plan, the add row) and what the rows ask for: open, edit, delete, add. A
// deleted plan stays gone whatever a list asked for before the deletion says. The
// home lends its table, spinner, alert and page opening through a `Host`.
class TeacherLessonPlans : public cellSelected, public std::enable_shared_from_this<TeacherLessonPlans> {
 public:
  static constexpr const char* kHeader = "教案";
  static constexpr const char* kCellIdentifier = "LessonPlanCell";

  struct Host {
    std::function<void(bool)> busy;  // the home's spinner runs while a list is asked for
    std::function<std::string()> currentClazzId;
    std::function<void(const std::string& title, const std::string& link, int64_t toolbarType)> openPage;
    std::function<void(const std::string& message)> alert;
  };

  TeacherLessonPlans(std::string courseId, Host host);

  // The table the section's rows are in: shown and reloaded once a list arrived.
  void attach(const std::shared_ptr<UITableView>& table) { table_ = table; }
  // Asks for the list; on success the plans are replaced and the table shown.
  void load();
  // The section's rows: the header, the plans, the add row.
  int64_t rowCount() const { return static_cast<int64_t>(plans_.size()) + 2; }
  std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, int64_t row);

  // cellSelected, with the row number in the section (the plans from 1).
  void cellDidSelected(int64_t row) override;
  void cellDidEdit(int64_t row) override;
  void cellDidDelete(int64_t row) override;
  void cellResetFrame() override;
  // Closes every open row; true when none was open.
  bool canShowEditStatus();

  const std::vector<std::shared_ptr<LessonPlanModel>>& plans() const { return plans_; }
  // Whether a list has been shown.
  bool shown() const { return shown_; }
  // Answers handled so far: lists and deletions.
  int64_t answers() const { return answers_; }
  int64_t deleteAnswers() const { return deleteAnswers_; }

 private:
  // The lesson-plan page of a plan; of a new one for "".
  std::string lessonPlanLink(const std::string& planId) const;
  std::shared_ptr<LessonPlanModel> planAt(int64_t row) const;

  std::string courseId_;
  Host host_;
  std::weak_ptr<UITableView> table_;
  std::vector<std::shared_ptr<LessonPlanModel>> plans_;
  std::set<std::string> deletedPlanIds_;  // gone on the service, whatever a late list says
  bool shown_ = false;
  int64_t answers_ = 0;
  int64_t deleteAnswers_ = 0;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/webapp/data/records/WebAppPageRequest.h"
#include "platform/core/Json.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

class NewPetalModel;
class UIButton;
class UIImageView;

// A student's course scores as a flower: four petals (sign-ins, classroom,
// homework, task points) whose size and picture follow the stage rule each score
// falls into ("NewPetalConfig.data", read at every layout). A tap hands the scores
// to the owner.
class NewPetalFrmeView : public UIControl {
 public:
  using Scores = std::vector<std::shared_ptr<NewPetalModel>>;
  explicit NewPetalFrmeView(CGRect frame);

  std::function<void(const Scores&, int32_t uid)> newPetalViewCallBack;
  Scores dataArray;

  // The petals' sizes in percent of a full petal; nothing without scores.
  std::optional<std::vector<int64_t>> getNewPetalPercentArray() const;
  // Places petal `index` (0 above the centre, then clockwise) at `percent` of a
  // full petal of 24 points.
  static void accordIndexGiveImageViewFrameImageVeiw(UIView& petal, size_t index, double percent, CGPoint center);

  void layoutSubviews() override;
};

class NewPetalView : public NewPetalFrmeView {
 public:
  explicit NewPetalView(CGRect frame);
  UIImageView& petal(size_t index) const { return *petals_[index]; }
  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<UIImageView>> petals_;
};

// The rules of the four score positions, as the start-up refresh archived them;
// empty lists without configuration.
class NewPetalStages {
 public:
  static std::vector<std::vector<std::shared_ptr<class NewpetalConfigModel>>> rules();
  // The stage of each of the four positions (a missing score counts as 0).
  static std::vector<int64_t> stagesOf(const NewPetalFrmeView::Scores& scores);
  static int64_t scoreAt(const NewPetalFrmeView::Scores& scores, size_t position);
  static std::string flowerImageOfStage(int64_t stage);
  static std::string rowIconOfStage(int64_t stage);
};

// A score row of the course score pop-up: icon, text and the teacher's add button.
class NewPetalResultCell : public UITableViewCell {
 public:
  NewPetalResultCell();
  static std::shared_ptr<NewPetalResultCell> cellWithNewPetalResultTableCell(UITableView& table);
  UIButton& addScoreBtn() const { return *addScoreBtn_; }
  std::function<void(long tag)> addScoreBtnClick;
  void layoutSubviews() override;

 private:
  std::shared_ptr<UIButton> addScoreBtn_;
};

// The pop-up's list: an explanation row and the four scores in words.
class NewPetalUIResultView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  explicit NewPetalUIResultView(CGRect frame);
  // Table data sources are held weakly: call once the view is owned.
  void attachTable();

  bool isTeacher = false;
  const NewPetalFrmeView::Scores& dataArray() const { return dataArray_; }
  void setDataArray(NewPetalFrmeView::Scores scores);
  UITableView& tableView() const { return *tableView_; }
  const std::vector<std::string>& photoImageArray() const { return photoImageArray_; }
  const std::vector<std::string>& textArray() const { return textArray_; }
  // The four stages, or nothing for no scores.
  static std::optional<std::vector<int64_t>> getNewPetalStageArray(const NewPetalFrmeView::Scores& scores);

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 52; }
  void layoutSubviews() override;

 protected:
  NewPetalFrmeView::Scores dataArray_;
  std::shared_ptr<UITableView> tableView_;
  std::vector<std::string> photoImageArray_;
  std::vector<std::string> textArray_;
};

// The rows with the explanation button and the add buttons, which open the
// bonus score picker.
class NewPetalDLResultView : public NewPetalUIResultView {
 public:
  using NewPetalUIResultView::NewPetalUIResultView;
  std::function<void()> clickExplain;
  std::function<void(const std::optional<Json>& answer)> reloadData;
  std::function<void(const std::optional<Json>& answer, int64_t row, int64_t points)> reloadNewPetalViewData;

  int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void addScoreTapped(long tag);
};

// The course score pop-up over the whole screen; a tap around the list closes it.
class NewPetalResult : public NewPetalDLResultView {
 public:
  static constexpr const char* kExplanationTitle = "说明";
  static constexpr const char* kExplanationPath = "/views/wisdom/xiaohuaPage.vm";
  // The page that explains the scores, on the score host, which the result's
  // explanation button opens wherever the result is shown.
  static WebAppPageRequest explanationPage();
  static std::shared_ptr<NewPetalResult> make(CGRect frame);
  void removeSuperView();
  void layoutSubviews() override;

 private:
  using NewPetalDLResultView::NewPetalDLResultView;
  std::shared_ptr<UIButton> cover_;
};

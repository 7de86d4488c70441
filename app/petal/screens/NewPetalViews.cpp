/*
 * Draws a student's scores as a four-petal flower and lists them in a pop-up where a teacher can
 * add points. Scores meet the rules from NewPetalArchives by position: the score at index i is
 * tested against rule list i, which gives a percentage for the petal's size and a stage for its
 * picture. A tap on the flower hands its scores to a callback. The pop-up turns scores into row
 * texts and icons, and a row's button opens a ChooseScoreView whose answer goes back through the
 * owner's callbacks.
 */
#include "app/petal/screens/NewPetalViews.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ServiceHosts.h"
#include "app/petal/screens/ChooseScoreView.h"
#include "app/petal/data/NewPetalArchives.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "app/petal/data/records/NewpetalConfigModel.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace new_petal_views_detail {

// Side of a petal at 100 percent, in points; a rule with percentage 50 draws it 12 points wide.
constexpr CGFloat kFullPetal = 24;
// The row formats and the placement cases further down also assume four positions, so this number
// cannot change alone.
constexpr size_t kPositions = 4;

// The last rule of the list that holds the score.
const NewpetalConfigModel* lastMatching(const std::vector<std::shared_ptr<NewpetalConfigModel>>& rules, int64_t score) {
  // The search runs to the end of the list, so with rules 0 to 10 and 10 to 20 a score of 10 takes
  // the second. The pointer is owned by the list and must not outlive it.
  const NewpetalConfigModel* found = nullptr;
  for (const auto& rule : rules)
    if (rule && rule->matchesScore(score)) found = rule.get();
  return found;
}

double radians(double degrees) { return degrees * M_PI / 180; }

}  // namespace new_petal_views_detail

// --- the stage rules ---

std::vector<std::vector<std::shared_ptr<NewpetalConfigModel>>> NewPetalStages::rules() {
  // With no stored configuration this gives an empty list, so callers can loop without a null
  // test.
  auto rules = NewPetalArchives::loadConfig();
  return rules ? *rules : NewPetalArchives::Rules{};
}

// A position past the end or a null entry counts as score 0, which may still match a rule that
// starts at 0.
int64_t NewPetalStages::scoreAt(const NewPetalFrmeView::Scores& scores, size_t position) {
  return position < scores.size() && scores[position] ? scores[position]->score : 0;
}

// Gives four stages however many rule lists there are. A position without a list or a match stays
// 0, which the image functions turn into "kong".
std::vector<int64_t> NewPetalStages::stagesOf(const NewPetalFrmeView::Scores& scores) {
  std::vector<int64_t> stages(new_petal_views_detail::kPositions, 0);
  // The local copy keeps the rules alive while lastMatching's result points into them.
  const auto all = rules();
  for (size_t i = 0; i < all.size() && i < stages.size(); ++i)
    if (auto* rule = new_petal_views_detail::lastMatching(all[i], scoreAt(scores, i))) stages[i] = rule->stage;
  return stages;
}

std::string NewPetalStages::flowerImageOfStage(int64_t stage) {
  if (stage >= 1 && stage <= 6) return "new_petal_person_01";
  if (stage == 7) return "new_petal_person_02";
  if (stage == 8) return "new_petal_person_03";
  if (stage == 9) return "new_petal_person_04";
  return "kong";
}

// Uses the same stage bands as flowerImageOfStage; change both together, or the flower and its
// list will show different colours for one score.
std::string NewPetalStages::rowIconOfStage(int64_t stage) {
  if (stage >= 1 && stage <= 6) return "new_petalView_person_01";
  if (stage == 7) return "new_petalView_person_02";
  if (stage == 8) return "new_petalView_person_03";
  if (stage == 9) return "new_petalView_person_04";
  return "kong";
}

// --- the flower ---

NewPetalFrmeView::NewPetalFrmeView(CGRect frame) : UIControl(frame) {
  addTarget(
      [this](UIControl&, UIEvent*) {
        if (!newPetalViewCallBack) return;
        // The uid comes from the first score, or is 0 when the list is empty or starts with a null
        // entry; the callback runs in both cases.
        const int32_t uid = !dataArray.empty() && dataArray.front() ? dataArray.front()->uid : 0;
        newPetalViewCallBack(dataArray, uid);
      },
      UIControlEventTouchUpInside, this);
}

// Nothing when there are no scores, which tells layoutSubviews to leave the petals as they are.
// Otherwise one percentage per position, with the last matching rule winning as in stagesOf.
std::optional<std::vector<int64_t>> NewPetalFrmeView::getNewPetalPercentArray() const {
  namespace d = new_petal_views_detail;
  if (dataArray.empty()) return std::nullopt;
  const auto all = NewPetalStages::rules();
  int64_t start = 0;
  // Positions without a match take the percentage of the last rule in the last list. If that rule
  // says 40, an unmatched petal is drawn at 40; without such a rule it gets 0 and vanishes.
  if (!all.empty() && !all.back().empty() && all.back().back()) start = all.back().back()->percentage;
  std::vector<int64_t> percents(d::kPositions, start);
  for (size_t i = 0; i < all.size() && i < percents.size(); ++i)
    for (const auto& rule : all[i])
      if (rule && rule->matchesScore(NewPetalStages::scoreAt(dataArray, i))) percents[i] = rule->percentage;
  return percents;
}

// Here percent is a fraction. With 0.5 the side is 12, and around the centre (50, 50) index 0
// starts at (44, 38), so its lower edge touches the centre. Index 1 lies to the right, 2 below and
// the rest to the left.
void NewPetalFrmeView::accordIndexGiveImageViewFrameImageVeiw(UIView& petal, size_t index, double percent, CGPoint c) {
  const CGFloat side = new_petal_views_detail::kFullPetal * percent;
  const CGAffineTransform turned = petal.transform();
  // A frame is not reliable on a turned view, so the turn is taken off, the frame set and the turn
  // put back. The petal turns about its own centre and stays in its square.
  petal.setTransform(CGAffineTransformIdentity);
  CGPoint origin;
  switch (index) {
    case 0:
      origin = CGPointMake(c.x - side / 2, c.y - side);
      break;
    case 1:
      origin = CGPointMake(c.x, c.y - side / 2);
      break;
    case 2:
      origin = CGPointMake(c.x - side / 2, c.y);
      break;
    default:
      origin = CGPointMake(c.x - side, c.y - side / 2);
      break;
  }
  petal.setFrame(CGRectMake(origin.x, origin.y, side, side));
  petal.setTransform(turned);
}

void NewPetalFrmeView::layoutSubviews() {
  UIControl::layoutSubviews();
  const auto percents = getNewPetalPercentArray();
  if (!percents) return;
  const CGPoint centre = CGPointMake(bounds().size.width / 2, bounds().size.height / 2);
  // Petals are found by their place among the subviews, so a view inserted before them would be
  // sized as a petal and shift the others.
  const auto& children = subviews();
  for (size_t i = 0; i < children.size() && i < percents->size(); ++i)
    accordIndexGiveImageViewFrameImageVeiw(*children[i], i, static_cast<double>((*percents)[i]) / 100, centre);
}

NewPetalView::NewPetalView(CGRect frame) : NewPetalFrmeView(frame) {
  for (size_t k = 0; k < new_petal_views_detail::kPositions; ++k) {
    auto petal = std::make_shared<UIImageView>(CGRectZero);
    // Petal k is turned by 90 × k degrees, so one upright picture serves up, right, down and left,
    // in the order used when the petals are placed.
    petal->setTransform(CGAffineTransformMakeRotation(new_petal_views_detail::radians(90.0 * k)));
    // Touches have to reach the flower control itself, whose handler reports the tap.
    petal->setUserInteractionEnabled(false);
    addSubview(petal);
    petals_.push_back(petal);
  }
}

void NewPetalView::layoutSubviews() {
  NewPetalFrmeView::layoutSubviews();
  // There are as many stages as petals made by the constructor, so the loop's index fits both
  // lists.
  const auto stages = NewPetalStages::stagesOf(dataArray);
  for (size_t i = 0; i < petals_.size(); ++i)
    petals_[i]->setImage(UIImage::imageNamed(NewPetalStages::flowerImageOfStage(stages[i])));
}

// --- the pop-up's row ---

NewPetalResultCell::NewPetalResultCell() : UITableViewCell(UITableViewCellStyleDefault, "newPetalCellIdentifer") {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  textLabel()->setFont(getDefaultFontWithSize(14));
  imageView()->setContentMode(UIViewContentModeScaleToFill);
  imageView()->setClipsToBounds(false);
  addScoreBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addScoreBtn_->setImage(UIImage::imageNamed("add_score"), UIControlStateNormal);
  addScoreBtn_->addTarget(
      [this](UIControl& button, UIEvent*) {
        // The tag names the row, so whoever fills the cell must set it on each display.
        if (addScoreBtnClick) addScoreBtnClick(button.tag());
      },
      UIControlEventTouchUpInside, this);
  contentView().addSubview(addScoreBtn_);
}

// The identifier must equal the one given in the constructor, or the queue would find no cell to
// reuse.
std::shared_ptr<NewPetalResultCell> NewPetalResultCell::cellWithNewPetalResultTableCell(UITableView& table) {
  auto cell =
      std::dynamic_pointer_cast<NewPetalResultCell>(table.dequeueReusableCellWithIdentifier("newPetalCellIdentifer"));
  return cell ? cell : std::make_shared<NewPetalResultCell>();
}

void NewPetalResultCell::layoutSubviews() {
  // The base class arranges the image and text first; the frames set below then replace its
  // layout.
  UITableViewCell::layoutSubviews();
  const CGSize size = bounds().size;
  // The icon may carry its row's turn, so its frame is set without it, as for the flower's petals.
  const CGAffineTransform turned = imageView()->transform();
  imageView()->setTransform(CGAffineTransformIdentity);
  imageView()->setFrame(CGRectMake(15, (size.height - 16) / 2, 17, 16));
  imageView()->setTransform(turned);
  textLabel()->setFrame(CGRectMake(15 + 17 + 10, (size.height - 20) / 2, 130, 20));
  addScoreBtn_->setFrame(CGRectMake(size.width - 34, (size.height - 24) / 2, 24, 24));
}

// --- the pop-up's list ---

NewPetalUIResultView::NewPetalUIResultView(CGRect frame) : UIView(frame) {
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, 0, 240, 260), UITableViewStylePlain);
  // The table starts scaled to nothing and stays invisible until the scale is reset, which
  // NewPetalResult::make does with an animation.
  tableView_->setTransform(CGAffineTransformMakeScale(0, 0));
  tableView_->layer().setCornerRadius(5);
  tableView_->setScrollEnabled(false);
  tableView_->setScrollsToTop(true);
  tableView_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  addSubview(tableView_);
}

// Call this once a shared_ptr owns the view; the constructor is too early for sharedView. The
// table gets weak references because the view owns the table.
void NewPetalUIResultView::attachTable() {
  std::weak_ptr<NewPetalUIResultView> weak = std::static_pointer_cast<NewPetalUIResultView>(sharedView());
  tableView_->setDataSource(weak);
  tableView_->setDelegate(weak);
}

std::optional<std::vector<int64_t>> NewPetalUIResultView::getNewPetalStageArray(
    const NewPetalFrmeView::Scores& scores) {
  if (scores.empty()) return std::nullopt;
  return NewPetalStages::stagesOf(scores);
}

void NewPetalUIResultView::setDataArray(NewPetalFrmeView::Scores scores) {
  static const char* const kFormats[] = {"签到: %d次", "课堂: %d分", "作业: %d分", "任务点: %d个"};
  dataArray_ = std::move(scores);
  textArray_.clear();
  photoImageArray_.clear();
  for (size_t i = 0; i < dataArray_.size() && i < 4; ++i) {
    char text[64];
    // A null entry prints as 0. In UTF-8 the longest text, the last format with an 11-character
    // number, takes 25 bytes and fits the buffer.
    std::snprintf(text, sizeof text, kFormats[i], dataArray_[i] ? dataArray_[i]->score : 0);
    textArray_.push_back(text);
  }
  // Any nonempty list gives four icons, so two scores still make four rows, the last two without
  // text.
  if (auto stages = getNewPetalStageArray(dataArray_))
    for (int64_t stage : *stages) photoImageArray_.push_back(NewPetalStages::rowIconOfStage(stage));
  // The reload comes last because the row count and the cells read the arrays rebuilt above.
  tableView_->reloadData();
}

// Section 0 is the single row of the explanation button; other sections have one row per icon.
int64_t NewPetalUIResultView::numberOfRowsInSection(UITableView&, int64_t section) {
  return section == 0 ? 1 : static_cast<int64_t>(photoImageArray_.size());
}

std::shared_ptr<UITableViewCell> NewPetalUIResultView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
  return NewPetalResultCell::cellWithNewPetalResultTableCell(table);
}

void NewPetalUIResultView::layoutSubviews() {
  UIView::layoutSubviews();
  // Layout can run while the table is still scaled to 0, where a frame could not be set properly,
  // so the scale is removed for the moment and then restored.
  const CGAffineTransform scaled = tableView_->transform();
  tableView_->setTransform(CGAffineTransformIdentity);
  const CGSize size = bounds().size;
  tableView_->setFrame(CGRectMake((size.width - 240) / 2, (size.height - 260) / 2, 240, 260));
  tableView_->setTransform(scaled);
}

// --- the rows with their buttons ---

std::shared_ptr<UITableViewCell> NewPetalDLResultView::cellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& path) {
  auto cell = NewPetalResultCell::cellWithNewPetalResultTableCell(table);
  std::weak_ptr<NewPetalDLResultView> weak = std::static_pointer_cast<NewPetalDLResultView>(sharedView());
  // Rows are reused: every part is set on every display.
  if (path.section == 0) {
    cell->textLabel()->setText("");
    cell->imageView()->setImage(nullptr);
    auto explain = UIButton::buttonWithType(UIButtonTypeCustom);
    explain->setFrame(CGRectMake(0, 0, 44, 44));
    explain->setImage(UIImage::imageNamed("iiii"), UIControlStateNormal);
    explain->setTitle("说明", UIControlStateNormal);
    explain->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
    explain->titleLabel()->setFont(getDefaultFontWithSize(12));
    explain->setImageEdgeInsets(UIEdgeInsetsMake(0, -7, 0, 0));
    explain->addTarget(
        [weak](UIControl&, UIEvent*) {
          auto me = weak.lock();
          if (me && me->clickExplain) me->clickExplain();
        },
        UIControlEventTouchUpInside, explain.get());
    cell->setAccessoryView(explain);
    cell->addScoreBtn().setHidden(true);
    cell->addScoreBtnClick = nullptr;
    return cell;
  }
  const size_t row = static_cast<size_t>(path.row);
  cell->setAccessoryView(nullptr);
  // Each icon gets the turn of its petal in the flower: row 2 is turned by 180 degrees, like the
  // lower petal.
  cell->imageView()->setTransform(CGAffineTransformMakeRotation(new_petal_views_detail::radians(90.0 * row)));
  cell->imageView()->setImage(row < photoImageArray_.size() ? UIImage::imageNamed(photoImageArray_[row]) : nullptr);
  cell->textLabel()->setText(row < textArray_.size() ? textArray_[row] : "");
  // Row 2 gets tag 102, and addScoreTapped takes the 100 off again.
  cell->addScoreBtn().setTag(100 + static_cast<long>(row));
  cell->addScoreBtn().setHidden(!isTeacher);
  // The view owns the table, so a strong pointer kept in a cell would form a cycle.
  cell->addScoreBtnClick = [weak](long tag) {
    if (auto me = weak.lock()) me->addScoreTapped(tag);
  };
  return cell;
}

void NewPetalDLResultView::addScoreTapped(long tag) {
  const int64_t row = tag - 100;
  // There can be more rows than scores, so a tap on a row without a score is dropped here.
  if (row < 0 || row >= static_cast<int64_t>(dataArray_.size())) return;
  auto picker = ChooseScoreView::make(UIScreen::mainScreen().bounds());
  picker->petalModel = dataArray_[static_cast<size_t>(row)];
  picker->type = row + 1;
  std::weak_ptr<NewPetalDLResultView> weak = std::static_pointer_cast<NewPetalDLResultView>(sharedView());
  // The answer may come after the pop-up has gone, and is then ignored. A failed request also
  // reaches both callbacks, with an empty answer, so they must test it before use.
  picker->enterBtnClick = [weak, row](const std::optional<Json>& answer, int64_t points) {
    auto me = weak.lock();
    if (!me) return;
    if (me->reloadData) me->reloadData(answer);
    if (me->reloadNewPetalViewData) me->reloadNewPetalViewData(answer, row, points);
  };
  // The picker goes into the window so that it lies over the pop-up, and the window keeps it
  // alive. Without a key window it is released here and nothing appears.
  if (UIWindow* window = UIApplication::sharedApplication().keyWindow()) window->addSubview(picker);
}

// --- the pop-up ---

WebAppPageRequest NewPetalResult::explanationPage() {
  WebAppPageRequest request;
  // The path is appended as it stands, so any slash between host and path must come from one of
  // the two.
  request.link = ServiceHosts::scoreHost() + kExplanationPath;
  request.title = kExplanationTitle;
  request.toolbarType = 1;
  request.webscaleEnabled = true;
  return request;
}

std::shared_ptr<NewPetalResult> NewPetalResult::make(CGRect frame) {
  std::shared_ptr<NewPetalResult> view(new NewPetalResult(frame));
  view->attachTable();
  view->cover_ = UIButton::buttonWithType(UIButtonTypeCustom);
  view->cover_->setFrame(view->bounds());
  view->cover_->setBackgroundColor(UIColor::clearColor());
  std::weak_ptr<NewPetalResult> weak = view;
  view->cover_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto me = weak.lock()) me->removeSuperView();
      },
      UIControlEventTouchUpInside, view.get());
  // The cover lies below the table, so touches on the table reach its rows and touches beside it
  // close the pop-up.
  view->insertSubviewBelow(view->cover_, view->tableView_.get());
  // In a quarter of a second the table grows to full size while the cover darkens to 40 percent
  // black.
  UIView::animateWithDuration(0.25, [raw = view.get()] {
    raw->tableView_->setTransform(CGAffineTransformIdentity);
    raw->cover_->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
  });
  return view;
}

void NewPetalResult::layoutSubviews() {
  NewPetalDLResultView::layoutSubviews();
  // cover_ is null until make has set it, so a layout before that must skip it.
  if (cover_) cover_->setFrame(bounds());
}

void NewPetalResult::removeSuperView() {
  // The completion block holds this pointer, which keeps the view alive until it has been taken
  // off the screen.
  auto me = sharedView();
  UIView::animateWithDuration(
      0.25, 0, 0, [this] { tableView_->setTransform(CGAffineTransformIdentity); },
      [me](bool) { me->removeFromSuperview(); });
}

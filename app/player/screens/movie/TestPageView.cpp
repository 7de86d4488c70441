/*
 * Lays out a quiz question with its options, records the choice and checks it, with `kind_`
 * steering the differences between question kinds. `build` makes the fixed parts and must run
 * before `setData`, which replaces the question and options and can be called again. Each option
 * button carries a tag, and the tags of the right options are kept as text in `rightAnswers_`.
 * `optionTapped` records the choice, and `submit` compares it with that list. After a right answer
 * the submit button turns into a continue button, whose tap tells the delegate.
 */
#include "app/player/screens/movie/TestPageView.h"

#include <algorithm>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "app/foundation/GlobalEncoder.h"

namespace test_page_detail {

constexpr CGFloat kQuizTopStrip = 64;
constexpr CGFloat kQuizBottomStrip = 44;
constexpr CGFloat kQuizOptionX = 80;

UIColor quizGreen() { return UIColor::colorWithRGB255(123, 158, 49); }

// Serves both as the shown name and as the sort key. An option that is no object, or whose name is
// missing, null or not convertible to text, yields "(null)".
std::string quizNameOf(const Json& option) {
  const Json* name = option.is_object() ? DictionaryValues::member(option, "name") : nullptr;
  return name && !name->is_null() ? JsonValues::text(*name).value_or("(null)") : "(null)";
}

}  // namespace test_page_detail

TestPageView::TestPageView(CGRect frame, const Kind& kind) : UIView(frame), kind_(kind) {}

TestPageView::~TestPageView() = default;

std::string TestPageView::URLDecodedString(const std::string& text) {
  // Text that cannot be decoded comes back unchanged.
  return GlobalEncoder::URLDecodedString(text).value_or(text);
}

bool TestPageView::optionIsRight(const Json& option) {
  const Json* right = option.is_object() ? DictionaryValues::member(option, "isRight") : nullptr;
  // An option without an `isRight` member counts as wrong.
  return right && JsonValues::flag(*right);
}

// An option named "A" with the description "Paris" reads "A 、Paris", or just "Paris" when the kind
// is `descriptionOnly`. A missing description is shown as "(null)".
std::string TestPageView::optionText(const Json& option) const {
  const Json* description = option.is_object() ? DictionaryValues::member(option, "description") : nullptr;
  const std::string text =
      description && !description->is_null() ? JsonValues::text(*description).value_or("(null)") : "(null)";
  if (kind_.descriptionOnly) return text;
  return test_page_detail::quizNameOf(option) + " 、" + text;
}

std::shared_ptr<UIView> TestPageView::makeMark(const char* image, const char* text, const UIColor& color,
                                               CGFloat width) {
  auto mark = std::make_shared<UIView>(CGRectMake(0, 0, width, 20));
  auto icon = std::make_shared<UIImageView>(CGRectMake(0, 0, 20, 20));
  icon->setImage(UIImage::imageNamed(image));
  mark->addSubview(icon);
  auto label = std::make_shared<UILabel>(CGRectMake(25, 0, width - 25, 20));
  label->setText(text);
  label->setFont(getDefaultFontWithSize(15));
  label->setTextColor(color);
  mark->addSubview(label);
  // Marks start hidden; `submit` reveals the one that fits the answer.
  mark->setHidden(true);
  return mark;
}

void TestPageView::build() {
  using namespace test_page_detail;
  setBackgroundColor(UIColor::clearColor());
  const CGFloat width = bounds().size.width;
  const CGFloat height = bounds().size.height;
  // The view owns its buttons, so their handlers hold it weakly to avoid a cycle.
  // `shared_from_this` needs an existing `shared_ptr`, which is why this work is not done in the
  // constructor.
  std::weak_ptr<TestPageView> weak = std::static_pointer_cast<TestPageView>(shared_from_this());

  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(10, 22, 80, 40));
  backButton_->setImage(UIImage::imageNamed("media_goback.png"), UIControlStateNormal);
  backButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock())
      if (auto d = view->delegate()) d->goBackButtonClicked();
  }, UIControlEventTouchUpInside);
  addSubview(backButton_);

  // The scroll area lies between the two strips: in a view 768 high it starts at 64 and is 768 -
  // 64 - 44 = 660 high.
  scroll_ = std::make_shared<UIScrollView>(
      CGRectMake(0, kQuizTopStrip, width, height - kQuizTopStrip - kQuizBottomStrip));
  scroll_->setBackgroundColor(UIColor::whiteColor());
  scroll_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scroll_->setShowsVerticalScrollIndicator(true);
  scroll_->setShowsHorizontalScrollIndicator(true);
  addSubview(scroll_);

  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(getDefaultFontWithSize(18));
  titleLabel_->setTextColor(UIColor::blackColor());
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setText(kind_.title);
  const CGFloat titleWidth = static_cast<CGFloat>(TextMetrics::width(kind_.title, getDefaultFontWithSize(18), 22));
  titleLabel_->setFrame(CGRectMake(20, 5, titleWidth, 22));
  scroll_->addSubview(titleLabel_);
  // The line sits at 5 + 22 + 10 = 37, below the title. `setData` measures the question's top from
  // it, so moving the line moves the question and options too.
  hairline_ = std::make_shared<UIView>(CGRectMake(0, 5 + 22 + 10, width, 0.5));
  hairline_->setBackgroundColor(UIColor::colorWithRGB255(234, 234, 234));
  hairline_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  scroll_->addSubview(hairline_);

  submitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  submitButton_->setFrame(CGRectMake(0, 0, 50, 20));
  submitButton_->setTitle(std::string(kSubmitTitle), UIControlStateNormal);
  submitButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  submitButton_->setTitleColor(quizGreen(), UIControlStateNormal);
  submitButton_->layer().setBorderWidth(0.5);
  submitButton_->layer().setBorderColor(quizGreen());
  submitButton_->layer().setCornerRadius(5);
  submitButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->submit();
  }, UIControlEventTouchUpInside);

  // The icon and its gap take 25 of the extra 30 points, which leaves the label 5 more than the
  // measured text. Both marks get this width and lie in the same place, so one must be hidden when
  // the other shows.
  const CGFloat markWidth = 30 + static_cast<CGFloat>(TextMetrics::width(kRightText, getDefaultFontWithSize(15), 20));
  rightMark_ = makeMark("testPageImages.bundle/test_page_answer_ok.png", kRightText, quizGreen(), markWidth);
  wrongMark_ = makeMark("testPageImages.bundle/test_page_answer_err.png", kWrongText, UIColor::colorWithRGB255(220, 50, 40),
                        markWidth);
  // The extra 60 points hold a gap of 10 and the 50-point submit button to the right of the marks.
  const CGFloat barWidth = markWidth + 60;
  resultBar_ = std::make_shared<UIView>(
      CGRectMake(width - 10 - barWidth, height - kQuizBottomStrip - 10 - 20, barWidth, 20));
  resultBar_->setBackgroundColor(UIColor::clearColor());
  resultBar_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  resultBar_->addSubview(rightMark_);
  resultBar_->addSubview(wrongMark_);
  submitButton_->setFrame(CGRectMake(barWidth - 50, 0, 50, 20));
  resultBar_->addSubview(submitButton_);
  // The bar belongs to the page and not to the scroll view, so it stays in place while long
  // questions scroll.
  addSubview(resultBar_);
}

void TestPageView::setData(const TestDataModel& model) {
  using namespace test_page_detail;
  // Sorting and repairs below work on this copy and leave the caller's model as it was.
  data_ = model;
  for (auto& b : optionButtons_) b->removeFromSuperview();
  for (auto& l : optionLabels_) l->removeFromSuperview();
  optionButtons_.clear();
  optionLabels_.clear();
  rightAnswers_.clear();
  // `chosen_` is a plain pointer to one of the buttons just released, so it must be cleared along
  // with them.
  chosen_ = nullptr;
  chosenTags_.clear();
  // `get_ref` throws when the value is not an array. An empty array instead leads to the "no
  // options" text further down.
  if (!data_.questionData.is_array()) data_.questionData = Json::array();
  auto& options = data_.questionData.get_ref<Json::array_t&>();
  // Orders options by name whatever order they came in. The comparison is by characters, so "10"
  // comes before "2"; options with equal names keep their given order.
  std::stable_sort(options.begin(), options.end(),
                   [](const Json& a, const Json& b) { return quizNameOf(a) < quizNameOf(b); });

  const CGFloat width = bounds().size.width;
  const CGFloat questionTop = hairline_->frame().origin.y + 20;
  const std::string question = data_.questionDesc + " (   )";
  const CGFloat questionWidth = width - 140;
  const CGFloat questionHeight = static_cast<CGFloat>(BaseApi::getStringHeight(question, 18, false, questionWidth));
  if (!questionLabel_) {
    questionLabel_ = std::make_shared<UILabel>(CGRectZero);
    questionLabel_->setFont(getDefaultFontWithSize(18));
    questionLabel_->setTextColor(UIColor::blackColor());
    questionLabel_->setNumberOfLines(0);
    scroll_->addSubview(questionLabel_);
  }
  questionLabel_->setText(question);
  questionLabel_->setFrame(CGRectMake(kQuizOptionX, questionTop, questionWidth, questionHeight));

  std::weak_ptr<TestPageView> weak = std::static_pointer_cast<TestPageView>(shared_from_this());
  // With a question 22 points high, the question starts at 37 + 20 = 57 and the first option at 57
  // + 22 + 40 = 119.
  CGFloat y = questionTop + questionHeight + 40;
  const CGFloat textWidth = width - 200;
  for (size_t i = 0; i < options.size(); ++i) {
    const Json& option = options[i];
    // The tag comes from the position after sorting, so the sort has to be finished before tags
    // are given out.
    const int64_t tag = kind_.tagBase + static_cast<int64_t>(i);
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(kQuizOptionX, y + (kind_.multiple ? 3 : 1), 17, 17));
    button->setImage(UIImage::imageNamed(kind_.unselectedImage), UIControlStateNormal);
    button->setTag(static_cast<long>(tag));
    button->addTarget([weak](UIControl& sender, UIEvent*) {
      if (auto view = weak.lock()) view->optionTapped(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    scroll_->addSubview(button);
    optionButtons_.push_back(button);
    const std::string text = optionText(option);
    const CGFloat textHeight = static_cast<CGFloat>(BaseApi::getStringHeight(text, 15, false, textWidth));
    auto label = std::make_shared<UILabel>(CGRectMake(112, y, textWidth, textHeight));
    label->setFont(getDefaultFontWithSize(15));
    label->setTextColor(UIColor::colorWithWhite(0.2));
    label->setNumberOfLines(0);
    label->setText(text);
    scroll_->addSubview(label);
    optionLabels_.push_back(label);
    // With options A, B and C and B right, the list holds the text of `tagBase` + 1.
    if (optionIsRight(option)) rightAnswers_.push_back(std::to_string(tag));
    // The next row starts 15 points below the measured text, so an option 36 points high moves `y`
    // from 119 to 170.
    y += textHeight + 15;
  }
  // Data without options: say so, so the user knows to leave by the back button.
  if (options.empty()) {
    if (!emptyLabel_) {
      emptyLabel_ = std::make_shared<UILabel>(CGRectZero);
      emptyLabel_->setFont(getDefaultFontWithSize(15));
      emptyLabel_->setTextColor(UIColor::colorWithWhite(0.6));
      emptyLabel_->setText(kNoOptionsText);
      scroll_->addSubview(emptyLabel_);
    }
    emptyLabel_->setFrame(CGRectMake(kQuizOptionX, y, width - 160, 20));
    emptyLabel_->setHidden(false);
    // Counts the label as a row: 20 points of height and the usual gap of 15.
    y += 35;
  } else if (emptyLabel_) {
    emptyLabel_->setHidden(true);
  }
  // The size follows the last row, so the page scrolls once question and options outgrow the
  // visible area.
  scroll_->setContentSize(CGSizeMake(width, y + kind_.bottomMargin));
  rightMark_->setHidden(true);
  wrongMark_->setHidden(true);
  // The title is also the state that `submit` reads, so a new question must put it back or the
  // next tap would count as "continue".
  submitButton_->setTitle(std::string(kSubmitTitle), UIControlStateNormal);
}

void TestPageView::optionTapped(UIButton& button) {
  const auto selected = UIImage::imageNamed(kind_.selectedImage);
  const auto unselected = UIImage::imageNamed(kind_.unselectedImage);
  if (kind_.multiple) {
    // Tapping a chosen option again removes it. A tag is therefore in `chosenTags_` at most once,
    // which `answerIsRight` relies on.
    const std::string tag = std::to_string(static_cast<int64_t>(button.tag()));
    auto found = std::find(chosenTags_.begin(), chosenTags_.end(), tag);
    if (found != chosenTags_.end()) {
      chosenTags_.erase(found);
      button.setImage(unselected, UIControlStateNormal);
    } else {
      chosenTags_.push_back(tag);
      button.setImage(selected, UIControlStateNormal);
    }
    return;
  }
  // The new choice replaces the old one, and tapping the chosen option again keeps it. The pointer
  // stays valid as long as `optionButtons_` holds the button.
  chosen_ = &button;
  for (auto& option : optionButtons_) option->setImage(option.get() == &button ? selected : unselected, UIControlStateNormal);
}

bool TestPageView::answerIsRight() const {
  if (kind_.multiple) {
    // Equal counts plus every choice found among the right ones mean equal sets, since no tag
    // repeats. With B and D right, choosing D then B passes, B alone fails on the count, and B
    // with C fails because C is not found.
    if (chosenTags_.size() != rightAnswers_.size()) return false;
    return std::all_of(chosenTags_.begin(), chosenTags_.end(), [this](const std::string& tag) {
      return std::find(rightAnswers_.begin(), rightAnswers_.end(), tag) != rightAnswers_.end();
    });
  }
  // `front` needs a non-empty list; `submit` makes sure of that before calling. No choice counts
  // as a wrong answer.
  return chosen_ && std::to_string(static_cast<int64_t>(chosen_->tag())) == rightAnswers_.front();
}

void TestPageView::submit() {
  // After a right answer the same button means "continue", so this check comes first and the
  // answer is not judged again.
  if (submitButton_->titleForState(UIControlStateNormal).value_or("") == kContinueTitle) {
    if (auto d = delegate()) d->CorrectAnswerSelected(kind_.name);
    return;
  }
  // A question that takes one answer cannot be judged with no right option or with several, so the
  // tap is ignored and neither mark appears.
  if (!kind_.multiple && rightAnswers_.size() != 1) return;
  if (answerIsRight()) {
    rightMark_->setHidden(false);
    wrongMark_->setHidden(true);
    // Freezes the options so that the accepted answer can't be changed. `setData` makes new
    // buttons for the next question.
    for (auto& option : optionButtons_) option->setEnabled(false);
    submitButton_->setTitle(std::string(kContinueTitle), UIControlStateNormal);
  } else {
    // The options stay enabled and the title stays the same, so the user can choose again and
    // resubmit.
    wrongMark_->setHidden(false);
    rightMark_->setHidden(true);
  }
}

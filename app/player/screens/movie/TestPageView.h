#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/player/data/TestDataModel.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIImage;
class UILabel;
class UIScrollView;

// The player that shows the quiz views.
class testPageDelegate {
 public:
  virtual ~testPageDelegate() = default;
  // Answered right and "继续" tapped; the view's kind name.
  virtual void CorrectAnswerSelected(const std::string& kind) = 0;
  virtual void goBackButtonClicked() = 0;
};

// The family of quiz views laid over the player: the question, its options
// sorted by name, "提交" checking the choice against the options marked right,
// the right or wrong mark, and after a right answer only "继续", which tells the
// delegate. The kinds differ in title, images, option text, tag base and check.
class TestPageView : public UIView {
 public:
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr const char* kContinueTitle = "继续";
  static constexpr const char* kRightText = "回答正确";
  static constexpr const char* kWrongText = "回答错误";
  static constexpr const char* kNoOptionsText = "本题暂无选项";

  struct Kind {
    const char* name;
    const char* title;
    const char* unselectedImage;
    const char* selectedImage;
    int64_t tagBase;
    bool multiple;
    bool descriptionOnly;
    CGFloat bottomMargin;
  };

  TestPageView(CGRect frame, const Kind& kind);
  ~TestPageView() override;

  void setDelegate(std::weak_ptr<testPageDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<testPageDelegate> delegate() const { return delegate_.lock(); }
  void setData(const TestDataModel& model);
  static std::string URLDecodedString(const std::string& text);

  void optionTapped(UIButton& button);
  void submit();
  const Kind& kind() const { return kind_; }
  // An option's display text ("A 、text", or the text alone for true/false).
  std::string optionText(const Json& option) const;
  static bool optionIsRight(const Json& option);

  const std::vector<std::shared_ptr<UIButton>>& optionButtons() const { return optionButtons_; }
  const std::vector<std::shared_ptr<UILabel>>& optionLabels() const { return optionLabels_; }
  UIButton& submitButton() const { return *submitButton_; }
  UIButton& backButton() const { return *backButton_; }
  UIView& rightMark() const { return *rightMark_; }
  UIView& wrongMark() const { return *wrongMark_; }
  const std::vector<std::string>& rightAnswers() const { return rightAnswers_; }
  const TestDataModel& data() const { return data_; }

 protected:
  void build();

 private:
  std::shared_ptr<UIView> makeMark(const char* image, const char* text, const UIColor& color, CGFloat width);
  bool answerIsRight() const;

  Kind kind_;
  TestDataModel data_;
  std::weak_ptr<testPageDelegate> delegate_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIView> hairline_;
  std::shared_ptr<UILabel> questionLabel_;
  std::shared_ptr<UILabel> emptyLabel_;
  std::shared_ptr<UIButton> submitButton_;
  std::shared_ptr<UIView> rightMark_;
  std::shared_ptr<UIView> wrongMark_;
  std::shared_ptr<UIView> resultBar_;
  std::vector<std::shared_ptr<UIButton>> optionButtons_;
  std::vector<std::shared_ptr<UILabel>> optionLabels_;
  UIButton* chosen_ = nullptr;
  std::vector<std::string> chosenTags_;
  std::vector<std::string> rightAnswers_;
};

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

class Clazz;
class Course;
struct NSNotification;
class ProgressHUD;
class UILabel;

// What the discussion and notice composers build alike: the title field, the title
// bar, the separator, the text view with its placeholder, the grey space strip and
// the bottom bar, all kept above the keyboard; the cut texts; the overlay while a
// publication runs. Each composer adds its own buttons and publication.
class DiscussComposerScreen : public QMViewController, public UITextFieldDelegate, public UITextViewDelegate {
 public:
  ~DiscussComposerScreen() override;

  void viewDidLoad() override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  void setCourse(std::shared_ptr<Course> course) { course_ = std::move(course); }
  void setClazz(std::shared_ptr<Clazz> clazz) { clazz_ = std::move(clazz); }

  virtual void publishAction() = 0;
  virtual void backAction();
  void hideKeyboard();

  // UITextFieldDelegate / UITextViewDelegate
  bool textFieldShouldReturn(UITextField&) override;
  void textViewDidBeginEditing(UITextView&) override;
  void textViewDidEndEditing(UITextView&) override;

  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);

  UITextField& titleField() const { return *titleField_; }
  UITextView& contentView() const { return *contentView_; }
  UILabel& placeholderLabel() const { return *placeholder_; }
  UIView& bottomBar() const { return *bottomBar_; }
  ProgressHUD* hud() const { return hud_.get(); }
  bool succeed() const { return succeed_; }

 protected:
  // The bar's title, the text view's placeholder.
  virtual std::string screenTitle() const = 0;
  virtual std::string contentPlaceholder() const = 0;
  // Adds the composer's buttons to the title bar and the bottom bar.
  virtual void createButtons(UIView& titleBar, UIView& bottomBar) = 0;
  // The title and text with blanks and line breaks cut from both ends.
  std::string cutTitle() const;
  std::string cutContent() const;
  // The cut title and text of a publication when both are typed; otherwise an alert
  // names the one missing (`noTitleText` the title) and there is nothing.
  struct TypedTexts {
    std::string title;
    std::string content;
  };
  std::optional<TypedTexts> typedTexts(const char* noTitleText) const;
  void showOverlay();
  void hideOverlay();
  // Starts observing the keyboard (the composers differ in when).
  void addKeyBoardObserver();
  void removeKeyBoardObserver();
  void layoutForKeyboard(CGFloat keyboardHeight, double duration);

  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  bool succeed_ = false;

 private:
  std::shared_ptr<UITextField> titleField_;
  std::shared_ptr<UITextView> contentView_;
  std::shared_ptr<UILabel> placeholder_;
  std::shared_ptr<UIView> spaceView_;
  std::shared_ptr<UIView> bottomBar_;
  std::shared_ptr<ProgressHUD> hud_;
  bool observing_ = false;
};

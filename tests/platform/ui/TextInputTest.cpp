/*
 * Drives text fields and text views through the shared keyboard, touches and edit actions, and
 * checks the text, the delegate calls and the keyboard notifications that follow. The fixture puts
 * a field with a recording delegate into a key window and collects the notifications in order.
 * Time is virtual, so a test moves the keyboard's animation on by running the main run loop. The
 * keyboard, pasteboard, input language and run loop are shared, so tests must put back what they
 * change in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"

namespace {

// Logs the questions and reports of a field in the order they arrive, and answers from flags a
// test can switch. A refused question is logged too, so the log shows what was asked and not what
// was done.
class FieldDelegate : public UITextFieldDelegate {
 public:
  std::vector<std::string> calls;
  bool allowBegin = true, allowEnd = true, allowReturn = true;
  size_t maxUnits = 100;
  bool textFieldShouldBeginEditing(UITextField&) override { calls.push_back("shouldBegin"); return allowBegin; }
  void textFieldDidBeginEditing(UITextField&) override { calls.push_back("didBegin"); }
  bool textFieldShouldEndEditing(UITextField&) override { calls.push_back("shouldEnd"); return allowEnd; }
  void textFieldDidEndEditing(UITextField&) override { calls.push_back("didEnd"); }
  bool shouldChangeCharactersInRange(UITextField& f, NSRange r, const std::string& s) override {
    calls.push_back("change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
    // Judges the length the text would have after the change. With a limit of 4, adding "cde" to
    // "ab" gives 2 - 0 + 3 = 5 and is refused.
    return f.text().size() - r.length + s.size() <= maxUnits;
  }
  bool textFieldShouldReturn(UITextField&) override { calls.push_back("return"); return allowReturn; }
};

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Chosen before the window and field exist, so that nothing here starts on the real clock.
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    field = std::make_shared<UITextField>(CGRectMake(10, 100, 200, 30));
    field->setDelegate(delegate);
    window->addSubview(field);
    auto& center = NSNotificationCenter::defaultCenter();
    for (const char* name : {UIKeyboard::kWillShowNotification, UIKeyboard::kDidShowNotification,
                             UIKeyboard::kWillHideNotification, UIKeyboard::kDidHideNotification}) {
      // The block holds a bare this, so its observer must be removed before the fixture goes away.
      // TearDown does that through the tokens.
      tokens.push_back(center.addObserverForName(name, nullptr, [this](const NSNotification& n) {
        keyboard.push_back(n);
      }));
    }
  }
  void TearDown() override {
    // Removed first, so the hiding of the keyboard that follows is no longer recorded.
    for (auto& t : tokens) NSNotificationCenter::defaultCenter().removeObserver(t);
    // Forced, because a test may have left a delegate that refuses to end editing.
    window->endEditing(true);
    // The shared keyboard's window outlives the test: its slide ends here, on this
    // test's clock, so that no animation of it is left for a later test's clock.
    RunLoop::main().runFor(1);
    UIKeyboard::shared().reset();
    UITextInputMode::setCurrentPrimaryLanguage("zh-Hans");
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    RunLoop::main().reset();
    // Comes last, as the steps above still run on the virtual clock.
    Clock::useReal();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& n : keyboard) out.push_back(n.name);
    return out;
  }

  std::shared_ptr<UIWindow> window;
  std::shared_ptr<UITextField> field;
  // Created with the fixture, before SetUp hands it to the field.
  std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();
  std::vector<NSNotificationCenter::ObserverToken> tokens;
  std::vector<NSNotification> keyboard;
};

TEST_F(TextInputTest, KeyboardNotificationsCarryEndFrameDurationAndCurve) {
  ASSERT_TRUE(field->becomeFirstResponder());
  // Only the will-show notice arrives at once; did-show waits for the animation's duration to
  // pass.
  ASSERT_EQ(names(), (std::vector<std::string>{UIKeyboard::kWillShowNotification}));
  // This refers into the keyboard vector, so it must not be read after the run loop runs: another
  // notification may move the elements.
  const Json& info = keyboard[0].userInfo;
  // The keyboard is 216 high in a window of 568, so its top ends at 568 - 216 = 352. It begins at
  // 568, just below the window.
  EXPECT_EQ(UIKeyboardFrameFromUserInfo(info, UIKeyboard::kFrameEndUserInfoKey), CGRectMake(0, 352, 320, 216));
  EXPECT_EQ(UIKeyboardFrameFromUserInfo(info, UIKeyboard::kFrameBeginUserInfoKey), CGRectMake(0, 568, 320, 216));
  EXPECT_DOUBLE_EQ(info[UIKeyboard::kAnimationDurationUserInfoKey].get<double>(), UIKeyboard::kAnimationDuration);
  EXPECT_EQ(info[UIKeyboard::kAnimationCurveUserInfoKey].get<int>(), UIKeyboard::kAnimationCurve);
  RunLoop::main().runFor(UIKeyboard::kAnimationDuration);
  EXPECT_EQ(names().back(), UIKeyboard::kDidShowNotification);
  EXPECT_TRUE(UIKeyboard::shared().isVisible());

  // Moving to another input keeps the keyboard up.
  auto other = std::make_shared<UITextView>(CGRectMake(10, 200, 200, 80));
  window->addSubview(other);
  // Emptied so that an unwanted hide or show during the move between inputs would stand out.
  keyboard.clear();
  ASSERT_TRUE(other->becomeFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_TRUE(names().empty());

  EXPECT_TRUE(window->endEditing(false));
  EXPECT_EQ(names(), (std::vector<std::string>{UIKeyboard::kWillHideNotification}));
  EXPECT_EQ(UIKeyboardFrameFromUserInfo(keyboard[0].userInfo, UIKeyboard::kFrameEndUserInfoKey),
            CGRectMake(0, 568, 320, 216));
  RunLoop::main().runFor(1);
  EXPECT_EQ(names().back(), UIKeyboard::kDidHideNotification);
}

TEST_F(TextInputTest, ComposingInSimplifiedChineseCommitsNothingUntilCommitted) {
  UITextInputMode::setCurrentPrimaryLanguage("zh-Hans");
  int changed = 0;
  field->addTarget([&](UIControl&, UIEvent*) { ++changed; }, UIControlEventEditingChanged);
  ASSERT_TRUE(field->becomeFirstResponder());
  auto& keys = UIKeyboard::shared();
  keys.setMarkedText("n");
  keys.setMarkedText("ni");
  keys.setMarkedText("ni'hao");
  EXPECT_TRUE(field->hasMarkedText());
  EXPECT_EQ(field->markedText(), "ni'hao");
  // The composition is six characters long and starts at 0, as nothing has been committed yet.
  EXPECT_EQ(field->markedTextRange(), NSMakeRange(0, 6));
  // Marked text is displayed but is not part of text(), and it raises no editing-changed event.
  // The placeholder must hide all the same, or it would lie under the composition.
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(field->displayedText(), "ni'hao");
  EXPECT_TRUE(field->placeholderLabel()->isHidden());

  keys.typeText("你好");  // choosing the candidate commits it
  EXPECT_FALSE(field->hasMarkedText());
  EXPECT_EQ(field->text(), "你好");
  // Three steps of composing and one commit count as a single change.
  EXPECT_EQ(changed, 1);

  keys.setMarkedText("shi");
  // Committing without a candidate keeps the letters as they were typed.
  keys.commitMarkedText();
  EXPECT_EQ(field->text(), "你好shi");
  EXPECT_EQ(field->markedTextRange().location, NSNotFound);
}

TEST_F(TextInputTest, DelegateGatesEditingChangesAndReturn) {
  delegate->allowBegin = false;
  EXPECT_FALSE(field->becomeFirstResponder());
  EXPECT_FALSE(UIKeyboard::shared().isVisible());
  delegate->allowBegin = true;
  delegate->calls.clear();

  // A tap starts editing.
  auto& fingers = UITouchInjector::shared();
  // The field covers x 10 to 210 and y 100 to 130, so this point lies inside it.
  int id = fingers.touchDown(CGPointMake(50, 115));
  fingers.touchUp(id, CGPointMake(50, 115));
  ASSERT_TRUE(field->isFirstResponder());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "didBegin"}));

  delegate->calls.clear();
  delegate->maxUnits = 4;
  UIKeyboard::shared().typeText("ab");
  UIKeyboard::shared().typeText("cde");  // refused: too long
  UIKeyboard::shared().deleteBackward();
  EXPECT_EQ(field->text(), "a");
  // The refused "cde" left "ab" in place, so the deletion takes the character at 1.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"change 0,0 'ab'", "change 2,0 'cde'", "change 1,1 ''"}));

  delegate->calls.clear();
  delegate->allowEnd = false;
  EXPECT_FALSE(field->resignFirstResponder());
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(window->endEditing(true));  // forced
  EXPECT_FALSE(field->isEditing());
  // The one "shouldEnd" comes from the refused resign. The forced end skips the question but still
  // reports "didEnd".
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldEnd", "didEnd"}));
}

TEST_F(TextInputTest, ReturnEndsEditingOnlyWithAnEndOnExitTarget) {
  int exits = 0;
  ASSERT_TRUE(field->becomeFirstResponder());
  // The delegate allows the return here, but without an end-on-exit target the field keeps
  // editing.
  UIKeyboard::shared().pressReturn();
  EXPECT_TRUE(field->isFirstResponder());
  field->addTarget([&](UIControl&, UIEvent*) { ++exits; }, UIControlEventEditingDidEndOnExit);
  // With a target in place the delegate still has the first word: its refusal stops both the event
  // and the end of editing.
  delegate->allowReturn = false;
  UIKeyboard::shared().pressReturn();
  EXPECT_EQ(exits, 0);
  delegate->allowReturn = true;
  UIKeyboard::shared().pressReturn();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(TextInputTest, SecureEntryClearButtonAndRects) {
  field->setSecureTextEntry(true);
  field->setText("密码ab");
  // Bullets are counted by character and not by byte: two Chinese characters and two letters make
  // four.
  EXPECT_EQ(field->displayedText(), "••••");
  field->setClearButtonMode(UITextFieldViewModeAlways);
  field->setBorderStyle(UITextBorderStyleRoundedRect);
  CGRect text = field->textRectForBounds(field->bounds());
  EXPECT_LE(CGRectGetMaxX(text), CGRectGetMinX(field->clearButtonRectForBounds(field->bounds())));
  field->clearText();
  EXPECT_EQ(field->text(), "");
}

// Eight characters of a password in a Chinese face fit a login-sized field as eight
// narrow bullets, none cut; the composition keeps the field's own font.
TEST_F(TextInputTest, SecureTextIsOneNarrowBulletACharacter) {
  field->setFont(UIFont::fontWithName("PingFangSC-Light", 14));
  field->setSecureTextEntry(true);
  field->setFrame(CGRectMake(0, 0, 110, 44));
  field->setText("read2026");
  window->layoutIfNeeded();
  ASSERT_EQ(field->displayedText(), "••••••••");
  UILabel* label = nullptr;
  for (auto& sub : field->subviews()) {
    // The cast skips subviews that are not labels, and the text tells the label with the bullets
    // from any other.
    if (auto* l = dynamic_cast<UILabel*>(sub.get()); l && l->displayedText() == "••••••••") label = l;
  }
  ASSERT_NE(label, nullptr);
  TextLayout::Options options;
  auto layout = TextLayout::make(label->attributedText(), options);
  // The limit is 8 * 14 * 0.7 = 78.4 points. Full-em bullets would need 112, more than the whole
  // field of 110.
  EXPECT_LT(layout->size().width, 8 * 14 * 0.7) << "a Chinese face's bullets take a full em each";
  EXPECT_LE(layout->size().width, label->bounds().size.width);
  ASSERT_TRUE(field->becomeFirstResponder());
  UIKeyboard::shared().setMarkedText("m");
  // The letter being composed is shown plainly after the bullets.
  EXPECT_EQ(field->displayedText(), "••••••••m");
}

// The edit menu's text actions, as Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V of the desktop
// window send them: changes are offered to the delegate as typing is.
TEST_F(TextInputTest, EditActionsCopyCutPasteAndSelectAll) {
  UIPasteboard& board = UIPasteboard::generalPasteboard();
  // The pasteboard is shared, so it is emptied here for the first paste check and again at the end
  // of the test.
  board.clear();
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_FALSE(field->canPerformAction("paste:", nullptr)) << "nothing on the pasteboard";
  EXPECT_FALSE(field->canPerformAction("copy:", nullptr)) << "nothing selected";
  UIKeyboard::shared().typeText("青川abc");
  EXPECT_TRUE(field->performAction("selectAll:", nullptr));
  // Ranges count characters: two Chinese ones and three letters make 5.
  EXPECT_EQ(field->selectedRange(), NSMakeRange(0, 5));
  EXPECT_FALSE(field->canPerformAction("selectAll:", nullptr)) << "all selected already";
  field->setSelectedRange(NSMakeRange(1, 3));
  EXPECT_TRUE(field->performAction("copy:", nullptr));
  EXPECT_EQ(board.string(), std::optional<std::string>("川ab"));
  EXPECT_EQ(field->text(), "青川abc");
  delegate->calls.clear();
  EXPECT_TRUE(field->performAction("cut:", nullptr));
  EXPECT_EQ(field->text(), "青c");
  // A cut is offered as replacing the selection with an empty string, the same form a deletion
  // takes.
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"change 1,3 ''"});
  EXPECT_TRUE(field->performAction("paste:", nullptr));
  EXPECT_EQ(field->text(), "青川abc");
  // The cut left the caret at 1, and three pasted characters move it to 4.
  EXPECT_EQ(field->selectedRange(), NSMakeRange(4, 0));
  // A paste the delegate refuses changes nothing.
  delegate->maxUnits = 3;
  EXPECT_FALSE(field->performAction("paste:", nullptr));
  EXPECT_EQ(field->text(), "青川abc");
  // Secure text is never copied out; other actions go up the responder chain.
  field->setSecureTextEntry(true);
  // Text is selected, so the refusals below come from secure entry and not from an empty
  // selection.
  field->setSelectedRange(NSMakeRange(0, 2));
  EXPECT_FALSE(field->canPerformAction("copy:", nullptr));
  EXPECT_FALSE(field->canPerformAction("cut:", nullptr));
  EXPECT_FALSE(field->performAction("copy:", nullptr));
  EXPECT_EQ(board.string(), std::optional<std::string>("川ab"));
  EXPECT_FALSE(field->canPerformAction("delete:", nullptr));

  // A text view that is not editable copies but takes no cut or paste.
  auto view = std::make_shared<UITextView>(CGRectMake(0, 0, 200, 100));
  window->addSubview(view);
  view->setText("山居随笔");
  view->setEditable(false);
  view->setSelectedRange(NSMakeRange(0, 2));
  EXPECT_TRUE(view->performAction("copy:", nullptr));
  EXPECT_EQ(board.string(), std::optional<std::string>("山居"));
  EXPECT_FALSE(view->canPerformAction("cut:", nullptr));
  // The pasteboard holds text at this point, so it is the view not being editable that refuses the
  // paste.
  EXPECT_FALSE(view->performAction("paste:", nullptr));
  EXPECT_EQ(view->text(), "山居随笔");
  board.clear();
}

TEST_F(TextInputTest, TextViewOffersChangesAndReportsThem) {
  class ViewDelegate : public UITextViewDelegate {
   public:
    int changes = 0;
    // Refuses exactly "x", so one keystroke can be turned down while the others pass.
    bool shouldChangeTextInRange(UITextView&, NSRange, const std::string& s) override { return s != "x"; }
    void textViewDidChange(UITextView&) override { ++changes; }
  };
  auto d = std::make_shared<ViewDelegate>();
  auto view = std::make_shared<UITextView>(CGRectMake(0, 0, 200, 100));
  view->setDelegate(d);
  window->addSubview(view);
  ASSERT_TRUE(view->becomeFirstResponder());
  UIKeyboard::shared().typeText("第一行");
  UIKeyboard::shared().pressReturn();
  UIKeyboard::shared().typeText("x");
  // Return inserts a line break in a text view, where in the field it asks the delegate instead.
  EXPECT_EQ(view->text(), "第一行\n");
  // The first line and the line break count; the refused "x" reports no change.
  EXPECT_EQ(d->changes, 2);
  view->setEditable(false);
  // Turning editing off while the view is first responder makes it give that up, and it cannot
  // take it back.
  EXPECT_FALSE(view->isFirstResponder());
  EXPECT_FALSE(view->becomeFirstResponder());
}

}  // namespace

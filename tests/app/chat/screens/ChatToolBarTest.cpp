/*
 * Plays typing and touches against a DXMessageToolBar in a test window and checks the bar's
 * geometry, the field's text and the order of what the delegates are told. One recorder is the
 * delegate of both the bar and its more panel, so their events fall into one list. Touches start
 * animations and timers, so a test moves the time on with ui.advance before it reads a settled
 * layout. The keyboard is shared by the process and its height counts into the bar's frame, which
 * is why the fixture dismisses it at the end. The last test looks at the recording overlay alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/screens/bar/DXChatBarMoreView.h"
#include "app/chat/screens/bar/DXFaceView.h"
#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/chat/screens/bar/DXRecordView.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace chat_tool_bar_test {

// The chat screen's side of the bar: what it was told, in order.
class BarRecorder : public DXMessageToolBarDelegate, public DXChatBarMoreViewDelegate {
 public:
  void didChangeFrameToHeight(CGFloat height) override { heights.push_back(height); }
  void inputTextViewDidChange(const std::string& draft) override { drafts.push_back(draft); }
  void didStyleChangeToRecord(bool voice) override { events.push_back(voice ? "voice" : "text"); }
  void didSendText(const std::string& text) override { sent.push_back(text); }
  void didStartRecordingVoiceAction(DXRecordView&) override { events.push_back("start"); }
  void didCancelRecordingVoiceAction(DXRecordView&) override { events.push_back("cancel"); }
  void didFinishRecoingVoiceAction(DXRecordView&) override { events.push_back("finish"); }
  void moreViewTakePicAction(DXChatBarMoreView&) override { events.push_back("camera"); }
  void moreViewPhotoAction(DXChatBarMoreView&) override { events.push_back("photo"); }
  void moreViewNoteAction(DXChatBarMoreView&) override { events.push_back("note"); }
  void moreViewCollectionAction(DXChatBarMoreView&) override { events.push_back("collection"); }
  void moreViewDiscussAction(DXChatBarMoreView&) override { events.push_back("discuss"); }
  void moreViewVoteAction(DXChatBarMoreView&) override { events.push_back("vote"); }
  void moreViewAqAction(DXChatBarMoreView&) override { events.push_back("aq"); }

  std::vector<CGFloat> heights;
  // Drafts and sent texts are kept out of events, so typing does not disturb the checks on the
  // order of button and recording events.
  std::vector<std::string> drafts, sent, events;
};

// A bar at the bottom of a 320 x 568 screen with the chat screen's 225-point
// more panel, as the chat screen sets it up.
class ChatToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One 50-point row on the bottom edge of the screen: its top is at 518 and its bottom at 568.
    bar = std::make_shared<DXMessageToolBar>(CGRectMake(0, 568 - 50, 320, 50));
    // The panel's frame is in the bar's own coordinates; y 50 puts it right under the row.
    auto panel = std::make_shared<DXChatBarMoreView>(CGRectMake(0, 50, 320, 225), 0);
    panel->delegate = recorder;
    bar->setMoreView(panel);
    bar->delegate = recorder;
    ui.window().addSubview(bar);
    ui.advance(0.1);
  }
  void TearDown() override { UIKeyboard::shared().dismiss(); }

  void type(const std::string& text) {
    // Text goes to the first responder, so the field has to be that before typing. The advance
    // afterwards lets the keyboard finish sliding in, so that the heights read next are final.
    ASSERT_TRUE(bar->inputTextView().isFirstResponder() || bar->inputTextView().becomeFirstResponder());
    UIKeyboard::shared().typeText(text);
    ui.advance(0.3);
  }
  CGFloat bottom() const { return CGRectGetMaxY(bar->frame()); }
  // The cast holds because SetUp put a DXChatBarMoreView in as the more view.
  DXChatBarMoreView& panel() const { return static_cast<DXChatBarMoreView&>(*bar->moreView()); }

  UIDriver ui;
  std::shared_ptr<BarRecorder> recorder = std::make_shared<BarRecorder>();
  std::shared_ptr<DXMessageToolBar> bar;
};

TEST_F(ChatToolBarTest, TheBarIsNeverLowerThanItsRowAndTheFieldGrowsFrom36To200) {
  // Both ways in are held to the 50-point row: the constructor given 30 here and setFrame given 10
  // below.
  EXPECT_EQ(DXMessageToolBar(CGRectMake(0, 0, 320, 30)).frame().size.height, 50);
  bar->setFrame(CGRectMake(0, 500, 320, 10));
  EXPECT_EQ(bar->frame().size.height, 50);
  bar->setFrame(CGRectMake(0, 518, 320, 50));
  EXPECT_EQ(bar->inputTextView().frame().size.height, 36);
  // A limit of 300 is cut to 200, so a caller cannot let the field grow beyond that.
  bar->setMaxTextInputViewHeight(300);
  EXPECT_EQ(bar->maxTextInputViewHeight(), 200);

  // Growing lines move the top up and keep the bottom; the buttons keep to the row's bottom.
  const CGFloat faceToBottom = 50 - bar->faceButton().frame().origin.y;
  type("a");
  EXPECT_EQ(bar->inputTextView().frame().size.height, 36) << "one short line needs less";
  type("\n");  // sends; never a line break
  std::string lines;
  // Forty long lines need far more than 200 points, so the field stops at its limit and scrolls.
  // It has grown by 200 - 36 = 164, and the row grows by the same amount, from 50 to 214.
  for (int i = 0; i < 40; ++i) lines += "第" + std::to_string(i) + "行很长很长很长很长很长很长很长很长很长 ";
  type(lines);
  EXPECT_EQ(bar->inputTextView().frame().size.height, 200);
  EXPECT_EQ(bar->toolbarView().frame().size.height, 50 + 200 - 36);
  EXPECT_EQ(bar->frame().size.height, 50 + 200 - 36 + UIKeyboard::kHeight) << "over the keyboard";
  EXPECT_EQ(bottom(), 568);
  EXPECT_EQ(bar->toolbarView().frame().size.height - bar->faceButton().frame().origin.y, faceToBottom);
  // The delegate is told the full height of the bar, with the room for the keyboard in it, not the
  // height of the row alone.
  EXPECT_EQ(recorder->heights.back(), bar->frame().size.height);
  EXPECT_TRUE(bar->inputTextView().isScrollEnabled());
}

TEST_F(ChatToolBarTest, SendReportsTheTextEmptiesTheFieldAndShrinksTheRow) {
  type("abc");
  EXPECT_EQ(recorder->drafts.back(), "abc");
  EXPECT_TRUE(UIKeyboard::shared().pressReturn());
  ASSERT_EQ(recorder->sent, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(bar->inputTextView().text(), "") << "no newline went in";
  ui.advance(0.1);
  EXPECT_TRUE(bar->inputTextView().isShowingPlaceHolder());
  EXPECT_FALSE(UIKeyboard::shared().isReturnKeyEnabled()) << "Send stays off while the field is empty";

  std::string lines;
  for (int i = 0; i < 6; ++i) lines += "一二三四五六七八九十一二三四五六七八九十 ";
  type(lines);
  EXPECT_GT(bar->toolbarView().frame().size.height, 50);
  UIKeyboard::shared().pressReturn();
  // Read without an advance in between: the row is back to 50 as soon as the return key has sent
  // the text.
  EXPECT_EQ(bar->toolbarView().frame().size.height, 50);
  EXPECT_EQ(recorder->sent.size(), 2u);
}

TEST_F(ChatToolBarTest, TheMorePanelOverTheKeyboardSwallowsTheHideNotice) {
  type("x");
  EXPECT_EQ(bar->frame().size.height, 50 + UIKeyboard::kHeight) << "the keyboard's room";
  // The tap hides the keyboard, and handling that as an ordinary hide would lower the bar to its
  // bare row. The height of 50 + 225 = 275 shows that the panel has taken the keyboard's place
  // instead.
  ui.tap(bar->moreButton());
  ui.advance(0.5);
  EXPECT_FALSE(UIKeyboard::shared().isVisible());
  EXPECT_EQ(bar->frame().size.height, 50 + 225);
  EXPECT_EQ(bottom(), 568);
  EXPECT_EQ(bar->activityButtomView(), bar->moreView());
  EXPECT_EQ(bar->moreView()->frame().origin.y, 50);
  EXPECT_TRUE(bar->moreButton().isSelected());

  // Its items reach the screen; vote and questions can be hidden in place.
  ui.tap(panel().photoButton());
  ui.advance(0.3);
  ui.tap(panel().aqButton());
  ui.advance(0.3);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"photo", "aq"}));
  const CGRect discuss = panel().discussButton().frame();
  // Four 59-point buttons share 320 points with five equal gaps: (320 - 236) / 5 = 16.8. The first
  // column starts at 16.8 and the fourth at 4 * 16.8 + 3 * 59 = 244.2.
  const CGFloat gap = (320 - 4 * 59) / 5.0;
  EXPECT_DOUBLE_EQ(discuss.origin.x, gap);
  EXPECT_EQ(discuss.origin.y, 120);
  EXPECT_DOUBLE_EQ(panel().collectionButton().frame().origin.x, 4 * gap + 3 * 59);
  bar->setHideVoteAndAq(true);
  EXPECT_TRUE(panel().voteButton().isHidden() && panel().aqTitleLabel().isHidden());
  EXPECT_EQ(panel().discussButton().frame(), discuss);

  // Switching to the face panel swaps the bottom view; tapping the field brings the keyboard back.
  ui.tap(bar->faceButton());
  ui.advance(0.5);
  EXPECT_EQ(bar->activityButtomView(), bar->faceView());
  EXPECT_FALSE(bar->moreButton().isSelected());
  // The face panel is 200 points high against the more panel's 225, so the swap lowers the bar
  // from 275 to 250.
  EXPECT_EQ(bar->frame().size.height, 50 + 200);
  // A second tap on the face button closes its panel and gives the field the keyboard, which
  // leaves no bottom view.
  ui.tap(bar->faceButton());
  ui.advance(0.5);
  EXPECT_TRUE(UIKeyboard::shared().isVisible());
  EXPECT_EQ(bar->activityButtomView(), nullptr);
  EXPECT_EQ(bar->frame().size.height, 50 + UIKeyboard::kHeight);
  bar->endEditing(true);
  ui.advance(0.5);
  EXPECT_EQ(bar->frame().size.height, 50);
  EXPECT_EQ(bottom(), 568);
}

TEST_F(ChatToolBarTest, VoiceModeKeepsTheDraftAsideAndEmoticonsDeleteWhole) {
  type("hello");
  ui.tap(bar->styleChangeButton());
  ui.advance(0.5);
  EXPECT_EQ(recorder->drafts.back(), "hello");
  EXPECT_FALSE(bar->recordButton().isHidden());
  EXPECT_TRUE(bar->inputTextView().isHidden());
  // While the field is hidden its text is held in saveMessage, and the way back to text mode puts
  // it into the field again.
  EXPECT_EQ(bar->saveMessage(), "hello");
  ui.tap(bar->styleChangeButton());
  ui.advance(0.5);
  EXPECT_EQ(bar->inputTextView().text(), "hello");
  EXPECT_TRUE(bar->recordButton().isHidden());
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"voice", "text"}));

  // Voice, then straight to emoticons: an empty field, the draft still the stored text.
  ui.tap(bar->styleChangeButton());
  ui.advance(0.5);
  ui.tap(bar->faceButton());
  ui.advance(0.5);
  EXPECT_FALSE(bar->inputTextView().isHidden());
  EXPECT_EQ(bar->inputTextView().text(), "");
  // A single code point of four bytes in UTF-8; the cases below check that one delete takes all
  // four.
  const std::string face = "\U0001F603";
  ASSERT_TRUE(DXFaceView::stringIsFace(face));
  bar->selectedFacialView(face, false);
  EXPECT_EQ(recorder->drafts.back(), "hello") << "the stored text stays the draft";
  EXPECT_EQ(bar->inputTextView().text(), face);

  struct Case {
    std::string before, after;
  };
  // One delete takes one character, whatever its length in bytes: four for the face, three for 中,
  // one for c. An empty field stays empty but still reports.
  for (const Case& c : {Case{"ab" + face, "ab"}, Case{"abc", "ab"}, Case{"", ""}, Case{"a中", "a"}}) {
    bar->inputTextView().setText(c.before);
    const size_t reported = recorder->drafts.size();
    bar->selectedFacialView("", true);
    EXPECT_EQ(bar->inputTextView().text(), c.after) << c.before;
    EXPECT_EQ(recorder->drafts.size(), reported + 1) << "every delete reports the draft";
  }
}

TEST_F(ChatToolBarTest, HoldingSixtySecondsFinishesOnceAndLiftingOutsideCancels) {
  ui.tap(bar->styleChangeButton());
  ui.advance(0.5);
  // The switch to voice was recorded too; without it the list holds the events of the hold alone.
  recorder->events.clear();
  bar->recordButtonTouchDown();
  EXPECT_TRUE(bar->recordView()->isMetering());
  EXPECT_EQ(bar->recordView()->textLabel().text(),
            NSBundle::mainBundle().localizedStringForKey("message.toolBar.record.upCancel"));
  // Nothing has happened at 59 seconds and the recording is finished at 60.5, although no finger
  // was lifted: the timer ended it.
  ui.advance(59);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"start"}));
  ui.advance(1.5);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_FALSE(bar->recordView()->isMetering());
  bar->recordButtonTouchUpInside();
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"})) << "no second finish";

  recorder->events.clear();
  bar->recordButtonTouchDown();
  bar->recordButtonDragOutside();
  EXPECT_EQ(bar->recordView()->textLabel().text(),
            NSBundle::mainBundle().localizedStringForKey("message.toolBar.record.loosenCancel"));
  bar->recordButtonTouchUpOutside();
  // Goes past the limit of sixty seconds, so a timer still running after the cancel would add a
  // finish here.
  ui.advance(61);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "cancel"})) << "a cancelled hold never finishes";
}

TEST(ChatRecordViewTest, TheMeterPicksOneOfSevenPictures) {
  struct Case {
    double meter;
    const char* image;
  };
  // The higher the reading, the lower the picture's number: 0.04 gives 07 and 0.9 gives 01, with
  // one reading for each picture.
  for (const Case& c : {Case{0.04, "press_speak_icon_07"}, Case{0.1, "press_speak_icon_06"},
                        Case{0.2, "press_speak_icon_05"}, Case{0.49, "press_speak_icon_04"},
                        Case{0.64, "press_speak_icon_03"}, Case{0.7, "press_speak_icon_02"},
                        Case{0.9, "press_speak_icon_01"}}) {
    EXPECT_EQ(DXRecordView::imageNameForMeter(c.meter), c.image) << c.meter;
  }
  UIDriver ui;
  auto overlay = std::make_shared<DXRecordView>(CGRectMake(0, 0, 140, 140));
  overlay->showMeter(0.9);
  EXPECT_EQ(overlay->imageName(), "press_speak_icon_01");
  // In the 140-point overlay the label keeps 5 points on either side (5 + 130 + 5) and 5 below
  // (110 + 25 = 135).
  EXPECT_EQ(overlay->textLabel().frame(), CGRectMake(5, 110, 130, 25));
}

}  // namespace chat_tool_bar_test

/*
 * Puts real chat views into a test window, taps them and checks what reaches the other side. One
 * test taps the face panel and reads what its delegate received; the other taps a link in a text
 * bubble and reads the event that arrives at the view around it. Both receivers simply record
 * calls in order. Tap points come from tags, from a visible text or from a text layout worked out
 * again by the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"
#include "app/chat/screens/bar/DXFaceView.h"
#include "app/chat/screens/rows/EMChatTextBubbleView.h"
#include "app/chat/data/MessageModel.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace chat_face_panel_test {

// The input bar's side: what the panel hands on.
class FaceRecorder : public DXFaceDelegate {
 public:
  // Deleting and sending are noted as markers in the same list as the faces, so one comparison
  // checks the order of all taps.
  void selectedFacialView(const std::string& face, bool isDelete) override {
    picks.push_back(isDelete ? "<delete>" : face);
  }
  void sendFace() override { picks.push_back("<send>"); }
  std::vector<std::string> picks;
};

// The screen above a bubble, taking its row events.
class FaceTestScreenView : public UIView, public ChatEventHandler {
 public:
  FaceTestScreenView() : UIView(CGRectMake(0, 0, 320, 568)) { setBackgroundColor(UIColor::whiteColor()); }
  void routerEventWithName(const ChatRowEvent& event) override { events.push_back(event); }
  std::vector<ChatRowEvent> events;
};

TEST(ChatFacePanelTest, TappedFacesDeleteAndSendReachTheInputBar) {
  UIDriver ui;
  auto panel = std::make_shared<DXFaceView>(CGRectMake(0, 368, 320, 200));
  panel->setBackgroundColor(UIColor::colorWithWhite(0.95));
  FaceRecorder bar;
  panel->delegate = &bar;
  ui.window().addSubview(panel);
  ui.advance(0.1);

  // The grid lies 5 points inside the 320 by 200 panel on every side, which leaves 310 by 190.
  EXPECT_EQ(panel->facialView().frame(), CGRectMake(5, 5, 310, 190));
  const auto& faces = panel->facialView().faces();
  ASSERT_EQ(faces.size(), 35u);
  ASSERT_TRUE(panel->facialView().viewWithTag(FacialView::kDeleteTag));
  // The grid has 8 columns and 5 rows, so a cell is 38.75 by 38. Four full rows hold 32 faces and
  // the last row the other three, in columns 0 to 2. The delete key is in column 5, at x 193.75
  // and y 152.
  EXPECT_EQ(panel->facialView().viewWithTag(FacialView::kDeleteTag)->frame(),
            CGRectMake(5 * 310.0 / 8, 4 * 190.0 / 5, 310.0 / 8, 190.0 / 5));
  EXPECT_FALSE(panel->facialView().viewWithTag(35)) << "the last row's fourth and fifth cells stay empty";

  // A face's tag is its index, so tags 1 and 34 must deliver the second and the last face.
  ui.tap(*panel->facialView().viewWithTag(1));
  ui.advance(0.5);
  ui.tap(*panel->facialView().viewWithTag(34));
  ui.advance(0.5);
  ui.tap(*panel->facialView().viewWithTag(FacialView::kDeleteTag));
  ui.advance(0.5);
  auto sends = ui.findViewsByText("发送");
  ASSERT_FALSE(sends.empty()) << "the send key";
  ui.tap(*sends[0]);
  ui.advance(0.5);
  EXPECT_EQ(bar.picks, (std::vector<std::string>{faces[1], faces[34], "<delete>", "<send>"}));
  EXPECT_TRUE(ui.screenshot(screenshotPath("chat-face-panel.png"), panel.get()));

  // Only exactly one face counts: a bracket code, two faces together and an empty text are all
  // refused.
  EXPECT_TRUE(DXFaceView::stringIsFace(faces[3]));
  EXPECT_FALSE(DXFaceView::stringIsFace("[:D]"));
  EXPECT_FALSE(DXFaceView::stringIsFace(faces[0] + faces[1]));
  EXPECT_FALSE(DXFaceView::stringIsFace(""));
  panel->removeFromSuperview();
}

TEST(ChatFacePanelTest, ATapOnALinkInAShownBubbleSendsItsAddress) {
  UIDriver ui;
  auto screen = std::make_shared<FaceTestScreenView>();
  ui.window().addSubview(screen);
  auto bubble = std::make_shared<EMChatTextBubbleView>();
  auto model = std::make_shared<MessageModel>();
  model->type = 1;
  // Two links on separate lines, so that a tap giving the wrong link can be told from a right one.
  model->content = "see https://a.example/one\nor https://b.example/two";
  bubble->setModel(model);
  // The size has to be worked out first, since the frame set next takes its width and height from
  // it.
  bubble->sizeToFit();
  bubble->setFrame(CGRectMake(55, 100, bubble->frame().size.width, bubble->frame().size.height));
  screen->addSubview(bubble);
  ui.advance(0.1);

  const CGRect label = bubble->textLabel().frame();
  // Lays the text out again with the label's own width, font and line breaking. If any of these
  // differed, the computed point could miss the link.
  TextLayout::Options options;
  options.width = label.size.width;
  options.font = EMChatTextBubbleView::textLabelFont();
  options.lineBreakMode = EMChatTextBubbleView::textLabelLineBreakModel();
  const auto layout = TextLayout::make(bubble->textLabel().attributedText(), options);
  // A byte offset, which fits the layout's positions because the text is plain ASCII.
  const size_t inLink = model->content.find("b.example");
  size_t line = 0;
  // Goes on while the offset lies at or past the line's end. The line number is searched for and
  // not assumed, because the first link may wrap.
  while (line < layout->lineCount() &&
         inLink >= layout->lines()[line].range.location + layout->lines()[line].range.length)
    ++line;
  // Has to stop the test here, as the next line reads the entry at this index.
  ASSERT_LT(line, layout->lineCount());
  const auto& box = layout->lines()[line].rect;
  // Halfway between the carets before and after the "b", so the tap lands inside the letter and
  // not on its edge.
  const CGFloat x = (layout->caretOffset(line, inLink) + layout->caretOffset(line, inLink + 1)) / 2;
  const CGPoint inBubble{label.origin.x + x, label.origin.y + box.origin.y + box.size.height / 2};
  // A null target view means window coordinates, which the tap needs.
  ui.tap(bubble->convertPointToView(inBubble, nullptr));
  ui.advance(0.5);
  // One tap must give exactly one event, carrying the whole address although only one letter was
  // touched.
  ASSERT_EQ(screen->events.size(), 1u);
  EXPECT_EQ(screen->events[0].name, "kRouterEventTextURLTapEventName");
  EXPECT_EQ(screen->events[0].url, "https://b.example/two");
  screen->removeFromSuperview();
}

}  // namespace chat_face_panel_test

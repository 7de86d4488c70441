/*
 * Tests the controller that sits between a note view and its owner. Page, tool and delegate are
 * set on the controller, which hands them to the view it makes; calls then run from the view to
 * the host and from the controller to the view. Changes to notes are saved on a queue and reported
 * on the main thread, so the test has to let both run before it looks at the host.
 */
#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/note_controller.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"

namespace note_controller_test {

// Keeps every call in order. The pages are held as shared pointers, so a test sees their content
// at the time it looks, not at the time of the call.
class NoteControllerHost : public note_control_delegate {
 public:
  void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) override {
    pages.emplace_back(page, info);
  }
  void note_undobutton_state_changed(bool enabled) override { undo.push_back(enabled); }
  void disappear_notepaper_content_view() override { ++closes; }
  void note_view_new_note_paper(CGPoint point) override { newNotes.push_back(point); }

  std::vector<std::pair<int64_t, std::shared_ptr<note_page>>> pages;
  std::vector<bool> undo;
  std::vector<CGPoint> newNotes;
  int closes = 0;
};

TEST(note_controller, MakesItsNoteViewWithWhatItHoldsAndPassesCallsBothWays) {
  auto controller = std::make_shared<note_controller>();
  auto host = std::make_shared<NoteControllerHost>();
  auto book = std::make_shared<book_info>();
  auto page = std::make_shared<note_page>();
  auto tool = std::make_shared<note_types>();
  controller->setM_book_info(book);
  controller->setM_note_page(page);
  controller->setM_note_type(tool);
  controller->setDelegate(host);

  // Asked for only after the setters, so the checks below show that a new view takes over what the
  // controller already held.
  note_view* layer = controller->m_note_view();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(controller->view(), layer);
  EXPECT_EQ(layer->m_note_page(), page);
  EXPECT_EQ(layer->annotationType(), tool);
  EXPECT_EQ(layer->frame(), CGRectZero);

  // The view's calls reach the controller's delegate unchanged.
  auto layerDelegate = layer->delegate();
  ASSERT_NE(layerDelegate, nullptr);
  layerDelegate->note_page_change(4, page);
  layerDelegate->note_undobutton_state_changed(true);
  layerDelegate->disappear_notepaper_content_view();
  layerDelegate->note_view_new_note_paper(CGPoint{3, 4});
  RunLoop::main().runFor(0.01);  // saves reach the owner on the main thread
  ASSERT_EQ(host->pages.size(), 1u);
  EXPECT_EQ(host->pages[0].first, 4);
  EXPECT_EQ(host->undo, (std::vector<bool>{true}));
  EXPECT_EQ(host->closes, 1);
  ASSERT_EQ(host->newNotes.size(), 1u);
  EXPECT_EQ(controller->screenModeForAnnotationContent(), 0);

  // Sticky notes go to the view, which saves each change of its page.
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  controller->add_note_paper(note);
  controller->modify_note_paper(1, note, 2);
  // An empty block run with sync returns once the work queued before it is done. Only then does
  // the run loop have the reports to deliver; with the two steps swapped they could be missed.
  note_view::saveQueue().sync([] {});
  RunLoop::main().runFor(0.01);
  // One page from the direct call above and one for each of the two changes.
  ASSERT_EQ(host->pages.size(), 3u);
  EXPECT_EQ(host->pages[1].second->m_notes_array.size(), 1u);
  // Both saved pages are read after the second change. One still has its note and the other has
  // none, so each save must hand over a page of its own, not the live one.
  EXPECT_TRUE(host->pages[2].second->m_notes_array.empty());
  auto next = std::make_shared<note_page>();
  // The view already exists here, so a new page has to reach that same view and not a fresh one.
  controller->setM_note_page(next);
  controller->reLayoutNoteView();
  EXPECT_EQ(layer->m_note_page(), next);
  EXPECT_TRUE(controller->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
  EXPECT_EQ(controller->supportedInterfaceOrientations(), static_cast<unsigned>(UIInterfaceOrientationMaskAll));
  controller->set_note_view_screen_mode(true);
  EXPECT_TRUE(controller->m_screen_mode());
}

}  // namespace note_controller_test

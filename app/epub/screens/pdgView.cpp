/*
 * Drives one reader page from its bitmap to its touches. viewDidLoad builds the views and starts
 * the spinner; resetImage then sends a bitmap through a background job and back to the main queue,
 * where it is shown and the note layer is laid over it. Touches go to the sticky notes first, and
 * what they do not take may become a tap for the delegate. The book and the note tool have to be
 * set before the view loads, because the note layer and the labels are built from them there.
 * Screen width and zoom factors are static, so pages share the last values written.
 */
#include "app/epub/screens/pdgView.h"

#include "app/epub/screens/PageStickyNotes.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/ImageCategory.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/PrivateFile.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

namespace {
constexpr CGFloat kPdgViewSpinnerSide = 20;
// All four margins stretch while the size stays fixed, so a view that starts centred remains
// centred when its parent is resized.
constexpr int kPdgViewAllMargins = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                   UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;

// Every other value, the unknown orientation included, counts as landscape, and rotateContentView
// then takes the window's height as its width.
bool pdgViewIsPortrait(UIInterfaceOrientation o) {
  return o == UIInterfaceOrientationPortrait || o == UIInterfaceOrientationPortraitUpsideDown;
}

// Work of other threads lets go of the page view on the main thread.
// The reply of work that held its view: the view is let go here, on the main thread.
void pdgViewLetGo(std::shared_ptr<pdgView>) {}
}  // namespace

std::shared_ptr<pdgView> pdgView::create(std::shared_ptr<UIImage> image, CGSize size) {
  return std::make_shared<pdgView>(std::move(image), size);
}

pdgView::pdgView(std::shared_ptr<UIImage> image, CGSize size) : sourceImage_(std::move(image)), contentViewSize_(size) {}

pdgView::~pdgView() = default;

// Without a book the page is treated as an image page: no labels, a white background and rotation
// allowed.
bool pdgView::isTextBook() const {
  if (!book_) return false;
  const int32_t type = book_->m_n_bookType;
  return type == book_info::kTypeEpub || type == book_info::kTypeTxt || type == book_info::kTypePdzx;
}

void pdgView::loadView() { setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds())); }

void pdgView::viewDidLoad() {
  // The page must already be owned by a shared_ptr, as create arranges, because the note layer and
  // the reload box receive it as their delegate.
  auto self = std::static_pointer_cast<pdgView>(sharedController());
  UIView& root = *view();
  const CGRect bounds = root.bounds();
  scaleRate_ = 1.0f;
  noteLayer_ = NoteLayer::make(book_, notePage_, noteType_, std::static_pointer_cast<note_control_delegate>(self));
  // This follows the note layer because the host copies that pointer. contentView_ does not exist
  // yet, so the contentHeight closure must not be called before it is created below.
  makeStickyNotes();

  contentView_ = std::make_shared<UIImageView>(bounds);
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  contentView_->setContentMode(UIViewContentModeScaleAspectFill);
  contentView_->setBackgroundColor(UIColor::clearColor());
  root.addSubview(contentView_);

  activeView_ = std::make_shared<DOVezuruZevoduvIred>(
      CGRectMake(bounds.size.width / 2, bounds.size.height / 2, kPdgViewSpinnerSide, kPdgViewSpinnerSide));
  contentView_->addSubview(activeView_);

  refreshView_ = FVRefreshView::create(CGRectMake((bounds.size.width - FVRefreshView::kWidth) / 2,
                                                  (bounds.size.height - FVRefreshView::kHeight) / 2,
                                                  FVRefreshView::kWidth, FVRefreshView::kHeight));
  refreshView_->setBackgroundColor(UIColor::clearColor());
  refreshView_->setAutoresizingMask(kPdgViewAllMargins);
  refreshView_->setHidden(true);
  refreshView_->setDelegate(std::static_pointer_cast<FVRefreshViewDelegate>(self));
  root.addSubview(refreshView_);

  const UIColor spinnerGrey = UIColor::darkGrayColor();
  if (isTextBook()) {
    titleLabel_ = std::make_shared<UILabel>(CGRectMake((bounds.size.width - 260) / 2, 34, 260, 15));
    titleLabel_->setText(book_->m_book_name);
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    titleLabel_->setTextColor(UIColor::grayColor());
    titleLabel_->setFont(getDefaultFontWithSize(14));
    titleLabel_->setBackgroundColor(UIColor::clearColor());
    root.addSubview(titleLabel_);
    pageLabel_ = std::make_shared<UILabel>(CGRectMake((bounds.size.width - 150) / 2, bounds.size.height - 35, 150, 15));
    // A page count of 999999 is not known yet: the page number alone.
    pageLabel_->setText(book_->m_n_pages == kUnknownPageCount ? stringWithFormat("%d", m_index_)
                                                              : stringWithFormat("%d/%d", m_index_, book_->m_n_pages));
    pageLabel_->setTextAlignment(NSTextAlignmentCenter);
    pageLabel_->setTextColor(UIColor::grayColor());
    pageLabel_->setFont(getDefaultFontWithSize(13));
    pageLabel_->setBackgroundColor(UIColor::clearColor());
    // A current page of 0 hides the label too, although its text is already set;
    // setPageLabelHidden can show it later.
    pageLabel_->setHidden(book_->m_n_current_page == 0 || book_->m_n_pages == kUnknownPageCount);
    root.addSubview(pageLabel_);
    root.setBackgroundColor(UIColor::clearColor());
    activeView_->setLineColor(isNightMode_ ? UIColor::colorWithRGB255(87, 87, 87) : spinnerGrey);
  } else {
    activeView_->setLineColor(spinnerGrey);
    root.setBackgroundColor(UIColor::whiteColor());
  }
  // The spinner runs from here until loadImageView or the owner stops it.
  startActive();
}

void pdgView::makeStickyNotes() {
  // The closures hold the page weakly because the page owns stickyNotes_; strong references kept
  // in there would form a cycle and neither object would be freed.
  std::weak_ptr<pdgView> weak = std::static_pointer_cast<pdgView>(sharedController());
  PageStickyNotes::Host host;
  host.view = view()->sharedView();
  host.layer = noteLayer_;
  host.zoom = [weak] {
    // The factors are static and another page may have written them last, so they are worked out
    // anew for this page on each request. If the page is gone, the last values are returned.
    if (auto self = weak.lock()) self->get_zoom_type();
    return std::make_pair(zoom_in_scale, zoom_out_scale);
  };
  host.notePage = [weak] {
    auto self = weak.lock();
    return self ? self->notePage_ : nullptr;
  };
  host.contentHeight = [weak] {
    auto self = weak.lock();
    return self ? self->contentView_->frame().size.height : CGFloat(0);
  };
  host.noteMoved = [weak] {
    auto self = weak.lock();
    // Without a book there is no page number to report, so the move is not passed on.
    if (!self || !self->book_) return;
    auto delegate = self->delegate_.lock();
    if (delegate) delegate->note_page_change(self->book_->m_n_current_page, self->notePage_);
  };
  stickyNotes_ = PageStickyNotes::make(std::move(host));
}

void pdgView::viewDidAppear(bool) {
  CGRect frame = activeView_->frame();
  // viewDidLoad put the spinner's left edge on the middle line; this centres it for the width the
  // view has now. A width of 320 gives (320 - 20) / 2 = 150.
  frame.origin.x = (view()->bounds().size.width - kPdgViewSpinnerSide) / 2;
  activeView_->setFrame(frame);
}

// ---------------------------------------------------------------- bitmaps

void pdgView::resetImage(std::shared_ptr<UIImage> image, bool needScale) {
  // A null image brings up the reload box and any other hides it. The view must be loaded, since
  // the box is made in viewDidLoad.
  refreshView_->setHidden(image != nullptr);
  // needScale marks a source bitmap that is still to be scaled; without it the image is taken as
  // already scaled and sourceImage_ is left alone.
  if (needScale) sourceImage_ = image;
  else scaledImage_ = image;
  std::weak_ptr<pdgView> weak = std::static_pointer_cast<pdgView>(sharedController());
  DispatchQueue::main().sync(
      [weak, image, needScale] {
        MainQueueReply::run(
            DispatchQueue::global(),
            [weak, image, needScale] {
              // The page is locked for the whole job and handed back as its result. If the job
              // dropped the last reference itself, the page and its views would be destroyed on
              // the worker thread.
              auto self = weak.lock();
              if (self) self->loadImageView(image, needScale);
              return self;
            },
            pdgViewLetGo);
      });
}

void pdgView::loadImageView(std::shared_ptr<UIImage> image, bool needScale) {
  std::weak_ptr<pdgView> weak = std::static_pointer_cast<pdgView>(sharedController());
  // The two synchronous hops fix the order: the spinner stops, the scaling runs outside the main
  // queue, and then the result is shown.
  DispatchQueue::main().sync(
      [weak] {
        if (auto self = weak.lock()) self->stopActive();
      });
  std::shared_ptr<UIImage> shown = needScale && image ? scaleImage(image) : image;
  DispatchQueue::main().sync(
      [weak, shown, needScale] {
        auto self = weak.lock();
        if (!self) return;
        // This is stored before the null test, so a null result also clears the earlier scaled
        // image, while the picture on screen stays as it was.
        if (needScale) self->scaledImage_ = shown;
        if (!shown) return;
        self->contentView_->setImage(shown);
        UIView* layer = self->noteLayer_->m_note_view();
        // The note layer joins the page with the first bitmap and takes the picture's frame; later
        // bitmaps find it in place and leave its frame alone.
        if (!layer->superview()) {
          layer->setFrame(self->contentView_->frame());
          self->view()->addSubview(self->noteLayer_->layerView());
        }
        // The layer may just have been added on top, and the reload box would otherwise lie
        // beneath it when it is next shown.
        self->view()->bringSubviewToFront(self->refreshView_.get());
      });
}

std::shared_ptr<UIImage> pdgView::scaleImage(const std::shared_ptr<UIImage>& source) const {
  // Screens with a scale above 1 get twice the point size, whatever their exact scale. A 320 × 480
  // page at rate 1 is then scaled to 640 × 960.
  const CGFloat extra = UIScreen::mainScreen().scale() > 1 ? 2 : 1;
  return scaleToSize(*source, CGSizeMake(contentViewSize_.width * scaleRate_ * extra,
                                         contentViewSize_.height * scaleRate_ * extra));
}

void pdgView::setBlankImage() {
  sourceImage_ = nullptr;
  scaledImage_ = nullptr;
  contentView_->setImage(nullptr);
}

// The picture is now centred at its own size instead of filling the page. No method of this class
// goes back to aspect fill after viewDidLoad.
void pdgView::displayShadowImage() { contentView_->setContentMode(UIViewContentModeCenter); }

bool pdgView::write_image(const std::shared_ptr<UIImage>& image) {
  if (!image || filepath_.empty()) return false;
  const std::vector<uint8_t> png = UIImagePNGRepresentation(*image);
  return PrivateFile::writeAtomically(filepath_, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

void pdgView::setPageNum(int32_t n) {
  // The label exists only for text books and only once the view is loaded; an earlier call is
  // dropped, not remembered.
  if (!pageLabel_ || !book_) return;
  pageLabel_->setText(stringWithFormat("%d/%d", n, book_->m_n_pages));
}

void pdgView::setPageLabelHidden(bool hidden) {
  if (pageLabel_) pageLabel_->setHidden(hidden);
}

void pdgView::startActive() {
  contentView_->bringSubviewToFront(activeView_.get());
  activeView_->setHidden(false);
  activeView_->startAnimating();
}

void pdgView::stopActive() {
  activeView_->stopAnimating();
  activeView_->setHidden(true);
}

void pdgView::get_zoom_type() {
  // A width of 320, also the starting value, means no zoom. Otherwise the factors are reciprocals:
  // a base height of 480 shown at 720 gives 1.5 in and about 0.67 out.
  if (g_screen_width == 320) {
    zoom_in_scale = zoom_out_scale = 1.0f;
    return;
  }
  const CGFloat base = contentViewSize_.height > 0 ? contentViewSize_.height : view()->bounds().size.height;
  const CGFloat shown = contentView_->frame().size.height;
  // A height of zero would make one of the divisions below fail, so the previous factors stay in
  // force.
  if (base <= 0 || shown <= 0) return;
  zoom_in_scale = static_cast<float>(shown / base);
  zoom_out_scale = static_cast<float>(base / shown);
}

// ---------------------------------------------------------------- notes

void pdgView::set_note_enabled(bool enabled) {
  // The sticky notes and the note layer each have their own switch, so both are set together.
  // Switching off also closes an open editor.
  stickyNotes_->setNoteEnabled(enabled);
  noteLayer_->m_note_view()->setM_bNote_enabled(enabled);
  if (!enabled) stickyNotes_->closeEditor();
}

// The sticky notes are made in viewDidLoad; before that the answer is false.
bool pdgView::note_enabled() const { return stickyNotes_ && stickyNotes_->noteEnabled(); }

void pdgView::note_type_changed(const note_types& tool) {
  note_paper_content_view& editor = stickyNotes_->m_note_paper_content_view();
  // Having a superview is the sign that the editor is open. Picking any tool but the sticky note
  // ends the edit: a note without text is deleted, one with text is saved.
  if (tool.m_note_type == note_types::kNotePaper || !editor.superview()) return;
  if (editor.text().empty()) editor.delete_note();
  else editor.save_changes();
}

void pdgView::clearAllNotePaper() {
  // Only the icons and this page's pointer are cleared; the note layer is given the empty page
  // when refreshNoteView runs.
  stickyNotes_->clearIcons();
  notePage_ = nullptr;
}

void pdgView::refreshNoteView() {
  // The page is handed over before the layout, which would otherwise run with the page set
  // earlier.
  noteLayer_->setM_note_page(notePage_);
  noteLayer_->reLayoutNoteView();
}

void pdgView::note_page_display_note_paper(
    const std::vector<std::vector<std::shared_ptr<base_note_object>>>& shapes) {
  for (const auto& list : shapes) {
    // The first object decides for its whole list: empty lists, a null first entry and other
    // shapes are skipped, and a sticky note list yields one icon.
    if (list.empty() || !list.front() || list.front()->m_note_shape_id != base_note_object::kNotePaper) continue;
    stickyNotes_->new_note_paper_icon(std::dynamic_pointer_cast<note_notepaper>(list.front()));
  }
}

void pdgView::note_view_new_note_paper(CGPoint point) { stickyNotes_->note_view_new_note_paper(point); }

void pdgView::note_page_change(int64_t page, const std::shared_ptr<note_page>& info) {
  // The new page is stored first, so a delegate that reads m_note_page during the call already
  // sees it.
  notePage_ = info;
  if (auto delegate = delegate_.lock()) delegate->note_page_change(page, info);
}

void pdgView::note_undobutton_state_changed(bool enabled) {
  if (auto delegate = delegate_.lock()) delegate->note_undobutton_state_changed(enabled);
}

void pdgView::refreshPage() {
  refreshView_->setHidden(true);
  startActive();
  // The page only asks for a new bitmap, by page number. The spinner goes on until the owner
  // answers with resetImage or stops it.
  if (auto delegate = delegate_.lock(); delegate && book_) delegate->refreshPage(book_->m_n_current_page);
}

// ---------------------------------------------------------------- touches

void pdgView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  // The answer is kept until the finger lifts, because pageTap ignores a tap whose start gave true
  // here.
  disappearNotePaperContentView_ = stickyNotes_->touchBegan(
      touches.empty() ? std::nullopt : std::optional<CGPoint>(touches.front()->locationInView(view())));
}

void pdgView::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (!touches.empty()) stickyNotes_->touchMoved(touches.front()->locationInView(view()));
}

void pdgView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  if (!stickyNotes_->touchEnded()) pageTap(touches, event);
}

void pdgView::pageTap(const UITouchSet& touches, UIEvent* event) {
  // The event also counts fingers outside this set, so a second finger resting elsewhere cancels
  // the tap. Without an event the set itself is counted.
  const size_t fingers = event ? event->allTouches().size() : touches.size();
  if (touches.size() != 1 || fingers != 1 || touches.front()->tapCount() != 1) return;
  if (note_enabled() || disappearNotePaperContentView_) return;
  auto delegate = delegate_.lock();
  if (!delegate || g_screen_width <= 0) return;
  const int32_t w = g_screen_width;
  // The remainder folds x into one screen width. With a width of 320, integer division makes 0 to
  // 53 the left field, 266 and above the right one, and the rest the middle; an x of 330 becomes
  // 10 and counts as left.
  const auto d = static_cast<int32_t>(touches.front()->locationInView(view()).x) % w;
  if (d <= w / 6) delegate->touch_left_field();
  else if (d >= 5 * w / 6) delegate->touch_right_field();
  else delegate->touch_middle_field();
}

// ---------------------------------------------------------------- rotation

unsigned pdgView::supportedInterfaceOrientations() const {
  if (isTextBook()) return UIInterfaceOrientationMaskPortrait;
  // Called for its side effect, with the answer ignored: a query for the supported orientations is
  // also a moment at which an image page notices that the status bar has turned.
  shouldAutorotateToInterfaceOrientation(UIApplication::sharedApplication().statusBarOrientation());
  return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeLeft |
         UIInterfaceOrientationMaskLandscapeRight;
}

bool pdgView::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const {
  if (isTextBook()) return true;
  // Repeated queries for the same orientation stop here, so one turn queues one layout. The field
  // starts as unknown, which lets the first real orientation through.
  if (o == currentOrientation_) return false;
  currentOrientation_ = o;
  if (noteLayer_) noteLayer_->shouldAutorotateToInterfaceOrientation(o);
  // The page turns on the main thread once this call has returned.
  std::weak_ptr<pdgView> weak =
      std::const_pointer_cast<pdgView>(std::static_pointer_cast<const pdgView>(shared_from_this()));
  DispatchQueue::main().async(
      [weak, o] {
        if (auto self = weak.lock()) self->rotateContentView(o);
      });
  return true;
}

void pdgView::rotateContentView(UIInterfaceOrientation o) {
  if (!isViewLoaded()) return;
  // The shared copies must be taken before the view is resized below, as they describe the content
  // view before the turn.
  old_distance_to_left = static_cast<float>(contentView_->frame().origin.x);
  old_content_view_width = static_cast<float>(contentView_->frame().size.width);
  UIWindow* key = UIApplication::sharedApplication().keyWindow();
  const CGSize window = key ? key->bounds().size : UIScreen::mainScreen().bounds().size;
  // The window size is read as portrait, so landscape swaps the sides: 768 × 1024 gives a width of
  // 1024. The height then follows the page's proportions, so a 320 × 480 page becomes 1536 high.
  const CGFloat width = pdgViewIsPortrait(o) ? window.width : window.height;
  CGFloat height = contentViewSize_.width > 0 ? width * contentViewSize_.height / contentViewSize_.width
                                              : (pdgViewIsPortrait(o) ? window.height : window.width);
  height = static_cast<int64_t>(height);
  // Resizing the root also resizes contentView_ through its autoresizing mask. The note layer's
  // frame and the spinner's centre are taken from contentView_, so they have to come afterwards.
  view()->setFrame(CGRectMake(0, 0, static_cast<int64_t>(width), height));
  // From here on pageTap divides this width into its zones, and get_zoom_type compares it with
  // 320.
  g_screen_width = static_cast<int32_t>(width);
  noteLayer_->m_note_view()->setFrame(contentView_->frame());
  stickyNotes_->m_note_paper_content_view().endEditing(true);
  activeView_->setCenter(CGPointMake(contentView_->bounds().size.width / 2, contentView_->bounds().size.height / 2));
}

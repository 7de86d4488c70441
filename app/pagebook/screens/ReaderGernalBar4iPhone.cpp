/*
 * Builds a bottom toolbar of four buttons and, on a tap, the panel that covers them. A tap goes
 * through functionBarAction, which picks the panel by the button's tag and then tells the
 * delegate. Slider ranges and positions are read from the data source while a panel is being
 * built, so both the source and the delegate have to be set before the tap. The selected note tool
 * is not kept here but read from the shared AnnotationManager.
 */
#include "app/pagebook/screens/ReaderGernalBar4iPhone.h"

#include "app/pagebook/screens/content/AnnotationManager.h"
#include "app/pagebook/screens/reader/ReaderFade.h"
#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISlider.h"

namespace {

// With both margins flexible, a button keeps its width and shifts when the bar is resized.
constexpr int kReaderBarFlexibleMargins = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin;

struct ReaderBarTool {
  const char* image;
  const char* selectedImage;
};

// The position in this table is the tool's tag, and the tag plus 1 is its note kind, so reordering
// the rows changes what each button selects.
constexpr ReaderBarTool kReaderBarTools[] = {
    {"Folivant.bundle/note_icon.png", "Folivant.bundle/note_icon_click.png"},
    {"Folivant.bundle/pdg_note_line.png", "Folivant.bundle/pdg_note_line_click.png"},
    {"Folivant.bundle/pdg_note_freeline.png", "Folivant.bundle/pdg_note_freeline_click.png"},
    {"Folivant.bundle/pdg_note_highlight.png", "Folivant.bundle/pdg_note_highlight_click.png"},
    {"Folivant.bundle/pdg_note_rect.png", "Folivant.bundle/pdg_note_rect_click.png"}};
// Has to match the number of rows above: it bounds the table lookup and the loop that makes the
// tool buttons.
constexpr long kReaderBarToolCount = 5;

// Does nothing for a panel that was not made or is already off the bar. The bar's member pointers
// stay set after a removal, so the parent, not the pointer, tells whether a panel is showing.
void readerBarRemove(const std::shared_ptr<UIView>& panel, const UIView& bar) {
  if (panel && panel->superview() == &bar) panel->removeFromSuperview();
}

}  // namespace

std::shared_ptr<ReaderGernalBar4iPhone> ReaderGernalBar4iPhone::create(CGRect frame) {
  auto bar = std::make_shared<ReaderGernalBar4iPhone>(frame);
  // The targets need the shared pointer that owns the bar, which does not exist yet inside the
  // constructor.
  bar->wireButtons();
  return bar;
}

ReaderGernalBar4iPhone::ReaderGernalBar4iPhone(CGRect frame) : UIToolbar(frame) {
  setBackgroundColor(UIColor::clearColor());
  // Added first so that the buttons lie above it.
  addSubview(makeBackground(bounds()));
  // Four buttons leave five equal gaps. With a width of 320 the gap is (320 - 280) / 5 = 8, and
  // the buttons start at 8, 86, 164 and 242.
  const CGFloat g = (bounds().size.width - 4 * kButtonWidth) / 5;
  // The rows run from left to right, and each one points at the member that the loop fills.
  const struct {
    std::shared_ptr<UIButton>* button;
    long tag;
    const char* image;
  } buttons[] = {{&catalogueButton_, kCatalogueTag, "Folivant.bundle/pdg_catelogue.png"},
                 {&noteButton_, kNoteTag, "Folivant.bundle/pdg_note.png"},
                 {&brightButton_, kBrightnessTag, "Folivant.bundle/pdg_lightness.png"},
                 {&pageSliderButton_, kPageSliderTag, "Folivant.bundle/pdg_skippage.png"}};
  CGFloat x = g;
  for (const auto& b : buttons) {
    auto button = std::make_shared<UIButton>(CGRectMake(x, 7, kButtonWidth, kButtonHeight));
    button->setTag(b.tag);
    button->setImage(UIImage::imageNamed(b.image), UIControlStateNormal);
    button->setAutoresizingMask(kReaderBarFlexibleMargins);
    addSubview(button);
    *b.button = button;
    x += kButtonWidth + g;
  }
}

// The background picture is the whole look; the platform's bar is not drawn.
void ReaderGernalBar4iPhone::drawRect(CGRect rect) { (void)rect; }

void ReaderGernalBar4iPhone::wireButtons() {
  auto self = std::static_pointer_cast<ReaderGernalBar4iPhone>(sharedView());
  for (auto* button : {&catalogueButton_, &noteButton_, &brightButton_, &pageSliderButton_}) {
    (*button)->addTarget(self, &ReaderGernalBar4iPhone::functionBarAction, UIControlEventTouchUpInside);
  }
}

std::shared_ptr<UIView> ReaderGernalBar4iPhone::makeBackground(CGRect frame) {
  auto background = std::make_shared<UIImageView>(frame);
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // If the picture can't be loaded, the view is still returned, only without a background colour.
  if (auto image = UIImage::imageNamed(kBackgroundImage)) {
    background->setBackgroundColor(UIColor::colorWithPatternImage(image->stretchableImageWithLeftCapWidth(0, 0)));
  }
  return background;
}

// Takes the bar's bounds at the moment of the tap, so a panel fits the current width. Its own
// background hides the buttons beneath it.
std::shared_ptr<UIView> ReaderGernalBar4iPhone::makePanel() const {
  auto panel = std::make_shared<UIView>(bounds());
  panel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  panel->addSubview(makeBackground(bounds()));
  return panel;
}

void ReaderGernalBar4iPhone::lookLikeReaderSlider(UISlider& slider) {
  slider.setThumbImage(UIImage::imageNamed(kThumbImage), UIControlStateNormal);
  // The track pictures are made stretchable through the loaded image, so a missing one is skipped
  // and the slider keeps its own track on that side.
  if (auto left = UIImage::imageNamed(kTrackForegroundImage)) {
    slider.setMinimumTrackImage(left->resizableImageWithCapInsets(UIEdgeInsetsZero, UIImageResizingModeStretch), UIControlStateNormal);
  }
  if (auto right = UIImage::imageNamed(kTrackBackgroundImage)) {
    slider.setMaximumTrackImage(right->resizableImageWithCapInsets(UIEdgeInsetsZero, UIImageResizingModeStretch), UIControlStateNormal);
  }
}

UIButton* ReaderGernalBar4iPhone::buttonWithTag(long tag) const {
  for (UIButton* button : {catalogueButton_.get(), noteButton_.get(), brightButton_.get(), pageSliderButton_.get()}) {
    if (button->tag() == tag) return button;
  }
  return nullptr;
}

void ReaderGernalBar4iPhone::functionBarAction(UIControl& button) {
  // The contents button opens no panel here, so it falls to the default case and this starting
  // value is what the delegate hears.
  int32_t action = kActionCatalogue;
  switch (button.tag()) {
    case kNoteTag:
      createNoteView();
      action = kActionNotes;
      break;
    case kBrightnessTag:
      createBrightnessView();
      action = kActionBrightness;
      break;
    case kPageSliderTag:
      createPageSliderView();
      action = kActionPageSlider;
      break;
    default:
      break;
  }
  // Told last, so the delegate can already reach the new panel and its slider from inside the
  // call.
  if (auto delegate = delegate_.lock()) delegate->readerGernalBarAction(action);
}

void ReaderGernalBar4iPhone::createPageSliderView() {
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  pageSliderView_ = makePanel();
  auto slider = std::make_shared<UISlider>(CGRectMake(20, (h - 20) / 2, w - 40, 20));
  // pageSlider() finds the slider again by this tag.
  slider->setTag(kSliderTag);
  slider->layer().setCornerRadius(2);
  slider->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  lookLikeReaderSlider(*slider);
  slider->setMinimumValue(1);
  auto source = dataSource_.lock();
  // Without a data source the range is 1 to 1 and the thumb stays at page 1.
  slider->setMaximumValue(source ? static_cast<float>(source->maxSliderValue()) : 1);
  // Set after the limits, because a slider clamps its value to the range it has at that time: page
  // 50 would be cut to 1 under a maximum of 1.
  slider->setValue(source ? static_cast<float>(source->currentSliderValue()) : 1);
  // The handlers keep the delegate known at this moment; one set later is heard only from the next
  // panel built.
  std::weak_ptr<ReaderGernalBar4iPhoneDelegate> delegate = delegate_;
  slider->addTarget(
      [delegate](UIControl& sender, UIEvent*) {
        if (auto d = delegate.lock()) d->sliderdidMoveAction(static_cast<UISlider&>(sender));
      },
      UIControlEventValueChanged);
  // Lifting the finger away from the slider or losing the touch must end the drag too, or the
  // delegate would go on waiting for its end.
  slider->addTarget(
      [delegate](UIControl& sender, UIEvent*) {
        if (auto d = delegate.lock()) d->sliderTouchEndAction(static_cast<UISlider&>(sender));
      },
      UIControlEventTouchUpInside | UIControlEventTouchUpOutside | UIControlEventTouchCancel);
  pageSliderView_->addSubview(slider);
  addSubview(pageSliderView_);
}

void ReaderGernalBar4iPhone::createBrightnessView() {
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  brightnessSliderView_ = makePanel();
  auto low = std::make_shared<UIImageView>(CGRectMake(20, (h - 21) / 2, 21, 21));
  low->setImage(UIImage::imageNamed(kLowLightImage));
  brightnessSliderView_->addSubview(low);
  auto high = std::make_shared<UIImageView>(CGRectMake(w - 41, (h - 21) / 2, 21, 21));
  high->setImage(UIImage::imageNamed(kHighLightImage));
  // Keeps this picture at its distance from the right edge while the slider takes up any change of
  // width.
  high->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  brightnessSliderView_->addSubview(high);
  auto slider = std::make_shared<UISlider>(CGRectMake(61, (h - 22) / 2, w - 122, 22));
  slider->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  lookLikeReaderSlider(*slider);
  slider->setMinimumValue(kMinimumBrightness);
  slider->setMaximumValue(1);
  auto source = dataSource_.lock();
  // Full brightness stands in when there is no data source.
  slider->setValue(source ? source->currentBrightnessValue() : 1);
  // Drags, not value changes: the shade follows the thumb while the finger stays on it.
  std::weak_ptr<ReaderGernalBar4iPhoneDelegate> delegate = delegate_;
  slider->addTarget(
      [delegate](UIControl& sender, UIEvent*) {
        if (auto d = delegate.lock()) d->brightnessSliderValueChanged(static_cast<UISlider&>(sender));
      },
      UIControlEventTouchDragInside);
  brightnessSliderView_->addSubview(slider);
  addSubview(brightnessSliderView_);
}

const char* ReaderGernalBar4iPhone::toolImage(long tag, bool selected) {
  // Tags 0 to 4 pass; -1 or 5 gives an empty name instead of reading outside the table.
  if (tag < 0 || tag >= kReaderBarToolCount) return "";
  return selected ? kReaderBarTools[tag].selectedImage : kReaderBarTools[tag].image;
}

void ReaderGernalBar4iPhone::createNoteView() {
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  // Six items of 40 take 240, leaving seven gaps. With a width of 320 a gap is about 11.4.
  const CGFloat s = (w - 240) / 7, y = (h - 35) / 2;
  noteView_ = makePanel();
  auto self = std::static_pointer_cast<ReaderGernalBar4iPhone>(sharedView());
  auto exit = std::make_shared<UIButton>(CGRectMake(s, y, 40, 35));
  exit->setImage(UIImage::imageNamed(kNoteExitImage), UIControlStateNormal);
  exit->setContentMode(UIViewContentModeCenter);
  exit->addTarget(self, &ReaderGernalBar4iPhone::done, UIControlEventTouchUpInside);
  noteView_->addSubview(exit);
  // Turns a note kind back into a tag: kind 3 selects tag 2. A kind of 0 gives -1, so no tool is
  // marked.
  const long selectedTag = currentToolKind() - 1;
  for (long i = 0; i < kReaderBarToolCount; ++i) {
    // Skips the exit button and two gaps, then one tool and one gap per step. At width 320 the
    // first tool starts at about 62.9 and the last at about 268.6, ending one gap before the edge.
    const CGFloat x = 40 * static_cast<CGFloat>(i) + static_cast<CGFloat>(i + 2) * s + 40;
    auto tool = std::make_shared<UIButton>(CGRectMake(x, y, 40, 35));
    tool->setTag(i);
    tool->setAutoresizingMask(kReaderBarFlexibleMargins);
    tool->setImage(UIImage::imageNamed(toolImage(i, false)), UIControlStateNormal);
    // Both states get their pictures here, so later changes of tool only need setSelected.
    tool->setImage(UIImage::imageNamed(toolImage(i, true)), UIControlStateSelected);
    tool->setBackgroundImage(UIImage::imageNamed(kToolSelectedBackground), UIControlStateSelected);
    tool->imageView()->setContentMode(UIViewContentModeScaleAspectFit);
    tool->setSelected(i == selectedTag);
    tool->addTarget(self, &ReaderGernalBar4iPhone::styleButtonClicked, UIControlEventTouchUpInside);
    noteView_->addSubview(tool);
  }
  addSubview(noteView_);
}

void ReaderGernalBar4iPhone::styleButtonClicked(UIControl& button) {
  if (noteView_) {
    for (const auto& view : noteView_->subviews()) {
      auto tool = std::dynamic_pointer_cast<UIButton>(view);
      // The panel also holds its background, which fails the cast and is passed over.
      if (tool && tool->tag() <= kReaderBarToolCount - 1 && tool->tag() >= 0) tool->setSelected(false);
    }
  }
  // Comes after the clearing, so tapping the tool that is already selected leaves it selected.
  button.setSelected(true);
  auto type = std::make_shared<note_types>();
  type->setM_line_width(kToolLineWidth);
  const long tag = button.tag();
  // Tag 2 gives kind 3; a tag past the last tool gives the plain selection kind.
  type->setM_note_type(tag < kReaderBarToolCount ? static_cast<int32_t>(tag + 1) : note_types::kSelect);
  // The kind has to be set first because the colour is worked out from it. Each tap starts again
  // from red.
  type->setM_note_color(color_palette::colorForKind(color_palette::kRed, type->m_note_type));
  if (auto delegate = delegate_.lock()) delegate->noteTypeDidChange(type);
}

void ReaderGernalBar4iPhone::done() {
  // The panel comes off before the delegate is told, so the buttons are uncovered when it reacts.
  readerBarRemove(noteView_, *this);
  if (auto delegate = delegate_.lock()) delegate->notebarDidExit();
}

void ReaderGernalBar4iPhone::show() { ReaderFade::show(*this); }

void ReaderGernalBar4iPhone::hide() {
  // Held weakly, since the bar may be gone by the time the fade calls back.
  std::weak_ptr<UIResponder> weak = weak_from_this();
  ReaderFade::hide(*this, [weak] {
    auto bar = std::static_pointer_cast<ReaderGernalBar4iPhone>(weak.lock());
    if (!bar) return;
    // The parent is tested because the page slider pointer stays set after its panel is removed;
    // testing the pointer alone would keep the brightness panel from ever being taken down once a
    // page slider had been made.
    if (bar->pageSliderView_ && bar->pageSliderView_->superview() == bar.get()) {
      readerBarRemove(bar->pageSliderView_, *bar);
    } else {
      readerBarRemove(bar->brightnessSliderView_, *bar);
    }
  });
}

UISlider* ReaderGernalBar4iPhone::pageSlider() const {
  // Looks inside the panel, so the slider is found even after the panel has left the bar.
  return pageSliderView_ ? dynamic_cast<UISlider*>(pageSliderView_->viewWithTag(kSliderTag)) : nullptr;
}

UISlider* ReaderGernalBar4iPhone::brightnessSlider() const {
  if (!brightnessSliderView_) return nullptr;
  // The brightness slider has no tag of its own and is found by its type.
  for (const auto& view : brightnessSliderView_->subviews()) {
    if (auto slider = dynamic_cast<UISlider*>(view.get())) return slider;
  }
  return nullptr;
}

void ReaderGernalBar4iPhone::updatePageSlider(int64_t value) {
  // Before the first page slider panel there is nothing to move; a panel built later takes its
  // position from the data source.
  if (UISlider* slider = pageSlider()) slider->setValue(static_cast<float>(value));
}

int32_t ReaderGernalBar4iPhone::currentToolKind() const {
  // The kind is held outside the bar, so a reopened note panel marks whatever tool is current
  // there. The manager must hold a type, as the result is used without a null test.
  return AnnotationManager::sharedAnnotationType().AnnotationType()->m_note_type;
}

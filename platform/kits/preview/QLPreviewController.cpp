/*
 * Shows one item of a data source at a time, in the form that suits its file. reloadData picks the
 * item and showItem inspects it; showFile then tries a PDF, picture, text or office view and falls
 * back to a page of facts. They all go through setContent, which swaps the single content view and
 * keeps it below the bars. Office files are converted on a background queue meanwhile showing a
 * spinner, and generation_ tells a late result that another item has taken its place.
 */
#include "platform/kits/preview/QLPreviewController.h"

#include <fstream>

#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "platform/kits/document/CGPDFDocument.h"
#include "platform/kits/document/FileURL.h"
#include "platform/kits/preview/OfficeDocumentConverter.h"
#include "platform/kits/preview/PreviewFile.h"
#include "platform/kits/preview/PreviewPagesView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"

namespace ql_preview_controller {

constexpr int kFlexibleSize = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;

// The text of a file, cut to `limit` bytes at a character's start: UTF-8 as it is,
// else read as GB18030; nothing when it is neither.
std::optional<std::string> readText(const std::string& path, size_t limit) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // One buffer of limit bytes is allocated whatever the file's size, then cut to what was read.
  std::string bytes(limit, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<size_t>(file.gcount()));
  // Peeking one byte further tells a file of exactly limit bytes from a longer one.
  const bool cut = file.peek() != std::char_traits<char>::eof();
  std::string_view text(bytes);
  if (cut) {
    // Back to the start of the last, maybe unfinished, UTF-8 sequence.
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    // Drops the lead byte as well, so a complete multi-byte character at the very end goes too. A
    // cut after E4 BD steps back over BD, then over E4; a final ASCII byte is kept.
    if (end > 0 && static_cast<unsigned char>(text[end - 1]) >= 0xC0) --end;
    if (Strings::isValidUtf8(text.substr(0, end))) return std::string(text.substr(0, end));
  } else if (Strings::isValidUtf8(text)) {
    return bytes;
  }
  // GB18030 characters take one, two or four bytes: a cut one at the end is dropped.
  for (size_t drop = 0; drop <= (cut ? 3 : 0) && drop < text.size(); ++drop) {
    // A file read whole gets one try, with nothing dropped; a cut one may lose up to three bytes
    // before the conversion is given up.
    if (auto converted = TextEncoding::fromGB18030(text.substr(0, text.size() - drop))) return converted;
  }
  return std::nullopt;
}

std::shared_ptr<UILabel> label(const std::string& text, const UIFontPtr& font, const UIColor& color) {
  auto l = std::make_shared<UILabel>();
  l->setText(text);
  l->setFont(font);
  l->setTextColor(color);
  l->setTextAlignment(NSTextAlignmentCenter);
  // Zero means no limit on lines, so a long file name wraps.
  l->setNumberOfLines(0);
  return l;
}

// The page of facts: the file's name, kind and size, centred.
class FileFactsView : public UIView {
 public:
  explicit FileFactsView(const PreviewFile& file) {
    setBackgroundColor(UIColor::whiteColor());
    name_ = label(file.name, UIFont::boldSystemFontOfSize(17), UIColor::blackColor());
    kind_ = label(file.kindDescription(), UIFont::systemFontOfSize(14), UIColor::colorWithWhite(0.4, 1));
    // A file without a size gets an empty label, not a size of zero.
    size_ = label(file.size ? PreviewFile::sizeText(*file.size) : std::string(), UIFont::systemFontOfSize(14),
                  UIColor::colorWithWhite(0.4, 1));
    for (const auto& view : {name_, kind_, size_}) addSubview(view);
  }
  void layoutSubviews() override {
    const CGFloat width = std::max<CGFloat>(0, bounds().size.width - 40);
    // The labels are stacked from 50 above the middle, 8 apart, with 20 at each side: a view of
    // 400 by 800 gives labels 360 wide, the first at y 350. A name that wraps pushes the others
    // down.
    CGFloat y = bounds().size.height / 2 - 50;
    for (const auto& view : {name_, kind_, size_}) {
      const CGSize fit = view->sizeThatFits(CGSizeMake(width, 1000));
      view->setFrame(CGRectMake(20, y, width, fit.height));
      y += fit.height + 8;
    }
  }

 private:
  std::shared_ptr<UILabel> name_, kind_, size_;
};

}  // namespace ql_preview_controller

QLPreviewItem QLPreviewItem::fileItem(const std::string& path, std::string title) {
  return {FileURL::fromPath(path), std::move(title)};
}

std::optional<std::string> QLPreviewItem::filePath() const { return FileURL::path(previewItemURL); }

QLPreviewController::QLPreviewController() = default;
QLPreviewController::~QLPreviewController() = default;

// Asks just whether the item's URL yields a file path. The kind of file plays no part, since one
// that cannot be drawn still gets the page of facts.
bool QLPreviewController::canPreviewItem(const QLPreviewItem& item) { return item.filePath().has_value(); }

void QLPreviewController::setCurrentPreviewItemIndex(long index) {
  // Choosing the item already loaded does nothing, so its scroll position is kept; reloadData or
  // refreshCurrentPreviewItem shows it anew.
  if (index == currentIndex_ && loaded_) return;
  currentIndex_ = index;
  // Without a view just the index is kept, for the reload in viewWillAppear.
  if (isViewLoaded()) reloadData();
}

void QLPreviewController::reloadData() {
  // Set even when there is no source or no item, so viewWillAppear does not load again each time
  // the previewer comes back.
  loaded_ = true;
  auto source = dataSource();
  const long count = source ? source->numberOfPreviewItemsInPreviewController(*this) : 0;
  if (count <= 0) {
    item_.reset();
  } else {
    // The index may have been set before the count was known, or the list may have shrunk: index 7
    // of 3 items becomes 2.
    currentIndex_ = std::clamp<long>(currentIndex_, 0, count - 1);
    item_ = source->previewItemAtIndex(*this, currentIndex_);
  }
  showItem();
}

// Uses the item already held, without asking the data source; its file is inspected and read
// again.
void QLPreviewController::refreshCurrentPreviewItem() { showItem(); }

PreviewPagesView* QLPreviewController::pagesView() const {
  // The cast relies on setContent changing content_ and contentView_ together, and on showPdf
  // being the one place that passes PdfPages.
  return content_ == Content::PdfPages ? static_cast<PreviewPagesView*>(contentView_.get()) : nullptr;
}

void QLPreviewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  // contentFrame already leaves room for the bars; automatic insets would add that room a second
  // time inside a scroll view.
  setAutomaticallyAdjustsScrollViewInsets(false);
}

void QLPreviewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (!loaded_) reloadData();
  // Done at each appearance, because whether a navigation stack holds the previewer can differ
  // from the last time.
  updateOwnBar();
}

void QLPreviewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // The stack may have shown or hidden its bar meanwhile.
  if (contentView_) contentView_->setFrame(contentFrame());
}

void QLPreviewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Kept for viewDidDisappear, so that the delegate's two calls come as a pair. Disappearing under
  // another pushed screen sends neither.
  dismissing_ = isBeingDismissedWithAncestors();
  if (dismissing_) {
    if (auto d = delegate()) d->previewControllerWillDismiss(*this);
  }
}

void QLPreviewController::viewDidDisappear(bool animated) {
  UIViewController::viewDidDisappear(animated);
  if (!dismissing_) return;
  dismissing_ = false;
  if (auto d = delegate()) d->previewControllerDidDismiss(*this);
}

void QLPreviewController::viewDidLayoutSubviews() {
  UIViewController::viewDidLayoutSubviews();
  if (ownBar_) {
    ownBar_->setFrame(CGRectMake(0, UINavigationController::kStatusBarHeight, view()->bounds().size.width,
                                 UINavigationBar::kHeight));
  }
  if (contentView_) contentView_->setFrame(contentFrame());
}

bool QLPreviewController::isBeingDismissedWithAncestors() const {
  // When the previewer sits in a presented navigation controller, it is that parent that is being
  // dismissed, so the whole chain is asked.
  for (const UIViewController* c = this; c; c = c->parentViewController()) {
    if (c->isBeingDismissed()) return true;
  }
  return false;
}

void QLPreviewController::updateOwnBar() {
  // Presented on its own, the previewer has no stack to supply a bar, so it needs one with a Done
  // button.
  const bool own = presentingViewController() && !navigationController();
  if (!own) {
    if (ownBar_) ownBar_->removeFromSuperview();
    ownBar_.reset();
  } else if (!ownBar_) {
    ownBar_ = std::make_shared<UINavigationBar>(CGRectMake(0, UINavigationController::kStatusBarHeight,
                                                           view()->bounds().size.width, UINavigationBar::kHeight));
    ownBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The button is held by ownItem_, a member of this controller; a strong reference in its
    // action would keep the controller alive through itself.
    std::weak_ptr<UIViewController> weak = sharedController();
    ownItem_.setRightBarButtonItem(UIBarButtonItem::withSystemItem(UIBarButtonSystemItemDone, [weak](UIBarButtonItem&) {
      if (auto self = weak.lock()) self->dismissViewControllerAnimated(true);
    }));
    ownItem_.setTitle(title());
    ownBar_->setItems({&ownItem_});
    view()->addSubview(ownBar_);
  }
  // The bar's coming or going moves the top edge of the content.
  if (contentView_) contentView_->setFrame(contentFrame());
}

CGRect QLPreviewController::contentFrame() {
  // Below the status bar, and below the bar that shows: the previewer's own or its stack's.
  CGFloat top = UINavigationController::kStatusBarHeight;
  UINavigationController* stack = navigationController();
  if (ownBar_ || (stack && !stack->isNavigationBarHidden())) top += UINavigationBar::kHeight;
  CGRect frame = view()->bounds();
  frame.origin.y += top;
  // A view lower than the bars gives height 0 rather than a negative one.
  frame.size.height = std::max<CGFloat>(0, frame.size.height - top);
  return frame;
}

void QLPreviewController::setContent(Content content, std::shared_ptr<UIView> view) {
  if (contentView_) contentView_->removeFromSuperview();
  content_ = content;
  contentView_ = std::move(view);
  // A null view just clears the content, as for Content::None.
  if (!contentView_) return;
  contentView_->setFrame(contentFrame());
  contentView_->setAutoresizingMask(ql_preview_controller::kFlexibleSize);
  if (ownBar_) {
    // The bar stays in front even when content arrives after it. The parameter hides the method
    // view(), hence this->.
    this->view()->insertSubviewBelow(contentView_, ownBar_.get());
  } else {
    this->view()->addSubview(contentView_);
  }
}

void QLPreviewController::showItem() {
  // Makes the reply of a conversion still running stale, also when the same item is shown again.
  ++generation_;
  // Lets go of the previous office file's PDF; its temporary folder is removed with the last
  // reference.
  converted_.reset();
  if (!item_) {
    setTitle("");
    setContent(Content::None, nullptr);
    return;
  }
  const auto path = item_->filePath();
  // An address that is no file path is inspected as plain text, which still gives a name and kind
  // for the page of facts.
  const PreviewFile file = PreviewFile::inspect(path.value_or(item_->previewItemURL));
  setTitle(item_->previewItemTitle.empty() ? file.name : item_->previewItemTitle);
  ownItem_.setTitle(title());
  if (path) {
    showFile(file);
  } else {
    showFacts(file);
  }
}

void QLPreviewController::showFile(const PreviewFile& file) {
  const std::string& path = file.path;
  bool shown = false;
  switch (file.kind) {
    case PreviewFile::Kind::Pdf: shown = showPdf(path); break;
    case PreviewFile::Kind::Picture: shown = showPicture(path); break;
    case PreviewFile::Kind::Text: shown = showText(path); break;
    case PreviewFile::Kind::Office:
      // Size doubles as the test that the file exists. Without it or the converter, the facts are
      // shown at once.
      if (file.size && OfficeDocumentConverter::shared().isAvailable()) {
        convertOfficeFile(path);
        // The waiting view already counts as shown; if the conversion fails later, its reply puts
        // up the facts.
        shown = true;
      }
      break;
    case PreviewFile::Kind::Other: break;
  }
  if (!shown) showFacts(file);
}

bool QLPreviewController::showPdf(const std::string& path) {
  auto document = CGPDFDocumentCreateWithURL(path);
  // Nothing has been changed yet at this point, so the caller can fall back; showPicture and
  // showText keep to the same order.
  if (!document) return false;
  auto pages = std::make_shared<PreviewPagesView>(std::move(document));
  // The pages view belongs to this controller, so its handler holds the controller weakly to avoid
  // a cycle.
  std::weak_ptr<UIViewController> weak = sharedController();
  pages->setLinkHandler([weak](const std::string& url) {
    if (auto self = weak.lock()) static_cast<QLPreviewController*>(self.get())->openLink(url);
  });
  setContent(Content::PdfPages, pages);
  return true;
}

bool QLPreviewController::showPicture(const std::string& path) {
  auto image = UIImage::imageWithContentsOfFile(path);
  if (!image) return false;
  auto view = std::make_shared<UIImageView>(image);
  view->setContentMode(UIViewContentModeScaleAspectFit);
  view->setBackgroundColor(UIColor::blackColor());
  setContent(Content::Picture, view);
  return true;
}

bool QLPreviewController::showText(const std::string& path) {
  auto text = ql_preview_controller::readText(path, kMaxTextBytes);
  if (!text) return false;
  auto view = std::make_shared<UITextView>();
  view->setEditable(false);
  view->setFont(UIFont::systemFontOfSize(15));
  view->setText(*text);
  setContent(Content::Text, view);
  return true;
}

void QLPreviewController::showFacts(const PreviewFile& file) {
  setContent(Content::FileFacts, std::make_shared<ql_preview_controller::FileFactsView>(file));
}

void QLPreviewController::convertOfficeFile(const std::string& path) {
  auto waiting = std::make_shared<UIView>();
  waiting->setBackgroundColor(UIColor::whiteColor());
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                               UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  waiting->addSubview(spinner);
  setContent(Content::Converting, waiting);
  // Must follow setContent, which gives the waiting view its frame; before that its bounds have no
  // useful centre.
  spinner->setCenter(CGRectGetCenter(waiting->bounds()));
  spinner->startAnimating();
  // The number as it stands now goes into the reply. If it is 5 here and showItem runs before the
  // reply, generation_ is 6 and the result is dropped.
  const uint64_t generation = generation_;
  std::weak_ptr<UIViewController> guard = sharedController();
  // convertToPdf blocks, up to its time limit, so it runs off the main queue, with its own copy of
  // the path. The reply uses a plain this, which is why the weak guard is passed along.
  MainQueueReply::run(
      DispatchQueue::global(), guard, [path] { return OfficeDocumentConverter::shared().convertToPdf(path); },
      [this, generation, path](std::shared_ptr<ConvertedDocument> converted) {
        if (generation != generation_) return;  // another item shows by now
        if (converted && showPdf(converted->pdfPath())) {
          // Keeping the object keeps the folder, and so the PDF, on disk while its pages show. It
          // is stored after showPdf because the move empties converted.
          converted_ = std::move(converted);
        } else {
          // Covers both a failed conversion and a PDF that does not open. The file is inspected
          // afresh, so the facts are those of this moment.
          showFacts(PreviewFile::inspect(path));
        }
      });
}

void QLPreviewController::openLink(const std::string& url) {
  if (!item_) return;
  auto d = delegate();
  // The delegate can refuse the address; without a delegate it is opened.
  if (d && !d->previewControllerShouldOpenURL(*this, url, *item_)) return;
  UIApplication::sharedApplication().openURL(url);
}

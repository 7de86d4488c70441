/*
 * Turns a mail into an HTML page, loads it into a web view and then points the page's images at
 * local files. setMessage stores the message and calls render, which has MailHtmlRenderer build
 * the HTML while calling back into this view; most of those callbacks pass the question on to the
 * weakly held delegate. Once the page signals its end or finishes loading, substituteImages asks
 * the page script for image URLs, partForURL maps them to parts, and replaceImage writes the file
 * and tells the page. Missing part bytes are fetched through the delegate, and completions that
 * touch the view hold it weakly.
 */
#include "app/mail/screens/MailMessageView.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <strings.h>

#include "app/foundation/Device.h"
#include "app/widgets/MessageView.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonScriptLiteral.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PrivateFile.h"
#include "platform/kits/mail/MailHtmlRenderer.h"
#include "platform/ui/NSURLRequest.h"

namespace mail_message_view_detail {

// Takes three arguments in this order: script URL, font size, message HTML. The frame at the end
// of the body requests the kLoadedScheme address, which shouldStartLoadWithRequest picks up as the
// signal that the page is parsed. The text is a printf format, so a literal percent sign added
// here must be doubled.
constexpr const char* kMailMessagePageFormat =
    "<html><head><script src=\"%s\"></script></head><body'><div style=\"padding-bottom: 0px;  font-size: %fpx;\"> "
    "%s</body><iframe src='x-sovrix-msgviewloaded:' style='width: 0px; height: 0px; border: none;'></iframe></html>";

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 become where char is signed.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Gives the text before the first colon, in its own case, or an empty string when there is no
// colon or a character before it cannot belong to a scheme. "cid:logo" gives "cid", while "a/b:c"
// gives nothing because of the slash.
std::string schemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return {};
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return url.substr(0, colon);
}

// Lower-cased text after the last dot, without the dot: "Photo.JPG" gives "jpg". A name without a
// dot, or one ending in a dot, gives an empty string.
std::string extensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : lower(name.substr(dot + 1));
}

// The page script's copy beside the cached images (written when missing).
std::string pageScriptURL() {
  const std::string target = MailMessageView::pageFolder() + "/" + MailMessageView::kScriptName;
  if (!std::filesystem::exists(target)) {
    const std::string source = NSBundle::mainBundle().pathForResource("MailMessageViewScript", "js");
    if (auto script = PrivateFile::read(source)) PrivateFile::writeAtomically(target, *script);
  }
  return MailMessageView::fileURLOf(target);
}

}  // namespace mail_message_view_detail

std::shared_ptr<MailMessageView> MailMessageView::create(CGRect frame) {
  auto view = std::make_shared<MailMessageView>(Passkey{}, frame);
  // Done here and not in the constructor, because weakSelf needs a shared pointer that already
  // owns the view.
  view->webView_->setDelegate(view->weakSelf());
  // The loading hint, over the page for two seconds once the view is on screen.
  view->hint_ = MessageView::create(view->bounds());
  view->hint_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Added after the web view, which the constructor has already inserted, so the hint lies above
  // the page.
  view->addSubview(view->hint_);
  view->hint_->showMessage(kLoadingText);
  return view;
}

void MailMessageView::didMoveToWindow() {
  UIView::didMoveToWindow();
  // Also called when the view leaves its window, hence the window check. hintShown_ keeps the hint
  // from appearing again when the view returns to a window.
  if (hintShown_ || !window() || !hint_) return;
  hintShown_ = true;
  hint_->displayMessage(kLoadingText);
}

MailMessageView::MailMessageView(Passkey, CGRect frame) : UIView(frame) {
  webView_ = std::make_shared<UIWebView>(bounds());
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  addSubview(webView_);
}

MailMessageView::~MailMessageView() = default;

// Closures that may run later capture this weak pointer, so pending work does not keep the view
// alive.
std::weak_ptr<MailMessageView> MailMessageView::weakSelf() {
  return std::static_pointer_cast<MailMessageView>(sharedView());
}

std::string MailMessageView::pageFolder() {
  // Does nothing when the folder exists. It runs on every call so that callers can write into the
  // folder at once; a failure to create it throws.
  std::filesystem::create_directories(AppHome::tmpPath());
  return AppHome::tmpPath();
}

std::string MailMessageView::fileURLOf(const std::string& path) {
  std::string out = "file://";
  static const char* hex = "0123456789ABCDEF";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string MailMessageView::cachedImagePath(const std::string& urlText) {
  char name[64];
  // The whole URL text is hashed, scheme included. Equal text gives an equal name within one run
  // of the program; std::hash promises nothing across runs. A 64-bit number has at most 20 digits,
  // so the name with its suffix fits the buffer easily.
  std::snprintf(name, sizeof name, "%lu.jpg", static_cast<unsigned long>(std::hash<std::string>{}(urlText)));
  return pageFolder() + "/" + name;
}

// Either test is enough: a part typed application/octet-stream but named "Photo.JPG" passes by its
// extension. Both values are lower-cased first because the sets hold lower-case text.
bool MailMessageView::isBuiltInPreviewable(const MailAttachmentPart& part) {
  static const std::set<std::string> types = {"image/png", "image/gif", "image/jpg", "image/jpeg"};
  static const std::set<std::string> extensions = {"png", "gif", "jpg", "jpeg"};
  return types.count(mail_message_view_detail::lower(part.mimeType)) ||
         extensions.count(mail_message_view_detail::extensionOf(part.filename));
}

void MailMessageView::setMessage(Message message) {
  // Must come before render, which reads message_ to choose how the HTML is made.
  message_ = std::move(message);
  webView_->stopLoading();
  // Cleared here and not in render, so a second rendering of the same message after a fetch keeps
  // the entries already recorded.
  replacements_.clear();
  lastPage_ = render();
}

// Builds the page for the current message, loads it and returns its text. An empty variant or a
// null parsed message yields no HTML. setMessage keeps the returned text; the completion in
// dataForIMAPPart drops it.
std::optional<std::string> MailMessageView::render() {
  using namespace mail_message_view_detail;
  std::optional<std::string> html;
  if (const auto* imap = std::get_if<IMAPMessage>(&message_)) {
    html = MailHtmlRenderer::htmlForIMAPMessage(*imap, folder_, *this);
  } else if (const auto* builder = std::get_if<MailMessageBuilder>(&message_)) {
    // Held in a local because the string view below only points at these bytes, which must live
    // until the renderer returns. A builder without data is rendered as an empty message.
    const std::vector<uint8_t> bytes = builder->data().value_or(std::vector<uint8_t>{});
    html = MailHtmlRenderer::htmlForMessage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                            *this);
  } else if (const auto* parsed = std::get_if<std::shared_ptr<const MailParsedMessage>>(&message_); parsed && *parsed) {
    html = MailHtmlRenderer::htmlForMessage((*parsed)->rfc822, *this);
  }
  // A new page is about to load, so its images count as not yet substituted, even when the message
  // is the same.
  substituted_ = false;
  if (!html) {
    // Loads a blank page so that the previous mail does not stay on screen.
    webView_->loadHTMLString("", "");
    return std::nullopt;
  }
  const double fontSize = Device::isIphone6OrLater() ? 30.0 : 17.0;
  const std::string script = pageScriptURL();
  // The 64 spare bytes cover the formatted font size and the terminator: 30.0 prints as
  // "30.000000", nine characters. The message HTML is an argument and not part of the format, so
  // percent signs in it are copied as they are.
  std::string page(std::strlen(kMailMessagePageFormat) + script.size() + html->size() + 64, '\0');
  const int written = std::snprintf(page.data(), page.size(), kMailMessagePageFormat, script.c_str(), fontSize,
                                    html->c_str());
  // Cuts the buffer to the characters written, dropping the zero padding. A negative result from
  // snprintf gives an empty page.
  page.resize(written > 0 ? std::min(static_cast<size_t>(written), page.size() - 1) : 0);
  // The page reads files only below its folder: the script's copy and the cached images.
  webView_->loadHTMLString(page, fileURLOf(pageFolder() + "/"));
  return page;
}

// Watches for the page's own signal and lets the request go ahead in each case. The weak pointer
// covers a view released before the queued block runs.
bool MailMessageView::shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType) {
  if (mail_message_view_detail::schemeOf(request.URL) == kLoadedScheme) {
    auto weak = weakSelf();
    // After the engine's decision: the page is parsed up to its end.
    DispatchQueue::main().async([weak] {
      if (auto self = weak.lock()) self->substituteImages();
    });
  }
  return true;
}

void MailMessageView::webViewDidFinishLoad(UIWebView&) {
  // An engine that asks nothing for the signal's frame (its scheme is no
  // address it loads) still ends the page: the substitution runs then.
  if (!substituted_ && lastPage_) substituteImages();
}

// Resolves an image URL to a part of the current message. "cid:logo" is looked up by content id
// "logo", "x-sovrix-image:2" by part id "2"; other schemes give null, as does a message held as a
// MailMessageBuilder. For an IMAP message the result points into message_, so it must not be kept
// once the message can change.
const MailAttachmentPart* MailMessageView::partForURL(const std::string& urlText, bool& isCid) const {
  const std::string scheme = mail_message_view_detail::schemeOf(urlText);
  // Skips the scheme and its colon: for "cid:logo" the rest starts at 3 + 1 = 4. Without a scheme
  // the whole text is kept.
  const std::string specifier = urlText.substr(scheme.size() + (scheme.empty() ? 0 : 1));
  isCid = strcasecmp(scheme.c_str(), "cid") == 0;
  const bool isImagePart = strcasecmp(scheme.c_str(), "x-sovrix-image") == 0;
  if (!isCid && !isImagePart) return nullptr;
  if (const auto* parsed = std::get_if<std::shared_ptr<const MailParsedMessage>>(&message_); parsed && *parsed)
    return isCid ? (*parsed)->partForContentID(specifier) : (*parsed)->partForUniqueID(specifier);
  if (const auto* imap = std::get_if<IMAPMessage>(&message_)) {
    for (const MailAttachmentPart& part : imap->attachments)
      if (isCid ? strcasecmp(part.contentID.c_str(), specifier.c_str()) == 0 : part.partID == specifier) return &part;
  }
  return nullptr;
}

// Asks the page script for a JSON array of image URLs and handles the entries that match a part.
// An answer that is not an array ends the work without touching the page. The flag is set first,
// so webViewDidFinishLoad does not start the same work afterwards.
void MailMessageView::substituteImages() {
  substituted_ = true;
  const std::string answer = webView_->stringByEvaluatingJavaScriptFromString("findCIDImageURL()");
  const auto list = parseJsonLenient(answer);
  if (!list || !list->is_array()) return;
  for (const Json& item : *list) {
    if (!item.is_string()) continue;
    const std::string urlText = item.get<std::string>();
    bool isCid = false;
    const MailAttachmentPart* part = partForURL(urlText, isCid);
    if (!part) continue;
    // Copied because the completion below may run after message_ has been replaced, when the part
    // pointer would no longer be valid.
    const std::string uniqueID = part->partID;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (delegate->MailMessageView_dataForPartWithUniqueID(*this, uniqueID)) {
      replaceImage(urlText, uniqueID, isCid);
      continue;
    }
    auto weak = weakSelf();
    // The completion carries no bytes; replaceImage asks the delegate for them again.
    delegate->MailMessageView_fetchDataForPartWithUniqueID(
        *this, uniqueID, [weak, urlText, uniqueID, isCid](std::optional<MailError>) {
          if (auto self = weak.lock()) self->replaceImage(urlText, uniqueID, isCid);
        });
  }
}

// Writes the preview before telling the page, so that the file is in place when the page script
// switches the image to it. The inline flag is isCid from partForURL: a delegate such as
// MailPartSource hands inline pictures back unchanged and converts the others.
void MailMessageView::replaceImage(const std::string& urlText, const std::string& uniqueID, bool inlineImage) {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  const std::string path = cachedImagePath(urlText);
  if (const auto data = delegate->MailMessageView_dataForPartWithUniqueID(*this, uniqueID)) {
    if (const auto image = delegate->MailMessageView_previewForData(*this, *data, inlineImage))
      PrivateFile::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(image->data()), image->size()));
  }
  Json info = {{"URLKey", urlText}, {"LocalPathKey", fileURLOf(path)}};
  replacements_.push_back(info);
  // The object becomes part of script source, so it goes through jsonScriptLiteral instead of
  // being pasted as plain text.
  webView_->stringByEvaluatingJavaScriptFromString("replaceImageSrc(" + jsonScriptLiteral(info) + ")");
}

// The delegate can only widen the built-in rule, since it is not asked about parts that already
// pass. No answer counts as no.
bool MailMessageView::canPreviewPart(const MailAttachmentPart& part) {
  if (isBuiltInPreviewable(part)) return true;
  auto delegate = delegate_.lock();
  if (!delegate) return false;
  return delegate->MailMessageView_canPreviewPart(*this, part).value_or(false);
}

// A delegate that is gone and one that does not answer look the same to the renderer: both give
// nullopt. The other plain forwarding methods below follow the same rule.
std::optional<Json> MailMessageView::templateValuesForHeader(const MailHeader& header) {
  auto delegate = delegate_.lock();
  return delegate ? delegate->MailMessageView_templateValuesForHeader(*this, header) : std::nullopt;
}

std::optional<Json> MailMessageView::templateValuesForPart(const MailAttachmentPart& part) {
  auto delegate = delegate_.lock();
  return delegate ? delegate->MailMessageView_templateValuesForPartWithUniqueID(*this, part.partID) : std::nullopt;
}

std::optional<std::string> MailMessageView::templateForMainHeader() {
  auto delegate = delegate_.lock();
  return delegate ? delegate->MailMessageView_templateForMainHeader(*this) : std::nullopt;
}

// Gives a template in every case: the delegate's own or a plain image tag, wrapped in a block that
// carries the content id. The double-brace placeholders are left unfilled here.
std::optional<std::string> MailMessageView::templateForImage() {
  auto delegate = delegate_.lock();
  std::optional<std::string> own = delegate ? delegate->MailMessageView_templateForImage(*this) : std::nullopt;
  return "<div id=\"{{CONTENTID}}\">" + own.value_or("<img src=\"{{URL}}\"/>") + "</div>";
}

std::optional<std::string> MailMessageView::templateForAttachment() {
  auto delegate = delegate_.lock();
  std::optional<std::string> own = delegate ? delegate->MailMessageView_templateForAttachment(*this) : std::nullopt;
  // Unlike the image template there is no default, so the wrapper is left out too.
  if (!own) return std::nullopt;
  return "<div id=\"{{CONTENTID}}\">" + *own + "</div>";
}

std::optional<std::string> MailMessageView::templateForMessage() {
  auto delegate = delegate_.lock();
  return delegate ? delegate->MailMessageView_templateForMessage(*this) : std::nullopt;
}

std::optional<std::string> MailMessageView::templateForEmbeddedMessage() {
  auto delegate = delegate_.lock();
  return delegate ? delegate->MailMessageView_templateForEmbeddedMessage(*this) : std::nullopt;
}

std::optional<std::string> MailMessageView::templateForEmbeddedMessageHeader() {
  auto delegate = delegate_.lock();
  return delegate ? delegate->MailMessageView_templateForEmbeddedMessageHeader(*this) : std::nullopt;
}

std::optional<std::string> MailMessageView::templateForAttachmentSeparator() {
  auto delegate = delegate_.lock();
  return delegate ? delegate->MailMessageView_templateForAttachmentSeparator(*this) : std::nullopt;
}

// Returns the input unchanged when there is no delegate or no answer. An empty string from the
// delegate is an answer and replaces the HTML.
std::string MailMessageView::filteredHTMLForPart(const std::string& html) {
  auto delegate = delegate_.lock();
  return (delegate ? delegate->MailMessageView_filteredHTMLForPart(*this, html) : std::nullopt).value_or(html);
}

std::string MailMessageView::filteredHTMLForMessage(const std::string& html) {
  auto delegate = delegate_.lock();
  return (delegate ? delegate->MailMessageView_filteredHTMLForMessage(*this, html) : std::nullopt).value_or(html);
}

// Returns the bytes if the delegate has them. Otherwise it starts a fetch and returns nothing, so
// the page first appears without the part; the completion renders again, and this method then
// finds the bytes if the delegate has stored them.
std::optional<std::vector<uint8_t>> MailMessageView::dataForIMAPPart(const MailAttachmentPart& part,
                                                                     const std::string&) {
  auto delegate = delegate_.lock();
  if (!delegate) return std::nullopt;
  if (auto data = delegate->MailMessageView_dataForPartWithUniqueID(*this, part.partID)) return data;
  auto weak = weakSelf();
  delegate->MailMessageView_fetchDataForPartWithUniqueID(*this, part.partID, [weak](std::optional<MailError>) {
    // Rendered again with the part; the last page text stays that of setMessage.
    if (auto self = weak.lock()) self->render();
  });
  return std::nullopt;
}

// Off unless enabled by its setter. The empty completion means that a finished prefetch does not
// render the page again, unlike the fetch in dataForIMAPPart.
void MailMessageView::prefetchAttachmentIMAPPart(const MailAttachmentPart& part, const std::string&) {
  if (!prefetchAttachments_) return;
  if (auto delegate = delegate_.lock())
    delegate->MailMessageView_fetchDataForPartWithUniqueID(*this, part.partID, [](std::optional<MailError>) {});
}

void MailMessageView::prefetchImageIMAPPart(const MailAttachmentPart& part, const std::string&) {
  if (!prefetchImages_) return;
  if (auto delegate = delegate_.lock())
    delegate->MailMessageView_fetchDataForPartWithUniqueID(*this, part.partID, [](std::optional<MailError>) {});
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/mail/IMAPMessage.h"
#include "platform/kits/mail/MailError.h"
#include "platform/kits/mail/MailHtmlRendererDelegate.h"
#include "platform/kits/mail/MailMessageBuilder.h"
#include "platform/kits/mail/MailMessageParser.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWebView.h"

class MailMessageView;
class MessageView;

// What the screen that owns a message view answers. The operations that return
// an optional are optional: nothing means "not answered". The part-bytes, fetch and
// preview operations are always asked.
class MailMessageViewDelegate {
 public:
  using FetchCompletion = std::function<void(std::optional<MailError>)>;
  virtual ~MailMessageViewDelegate() = default;

  virtual std::optional<std::vector<uint8_t>> MailMessageView_dataForPartWithUniqueID(MailMessageView&,
                                                                                     const std::string& uniqueID) = 0;
  virtual void MailMessageView_fetchDataForPartWithUniqueID(MailMessageView&, const std::string& uniqueID,
                                                            FetchCompletion downloadedFinished) = 0;
  virtual std::optional<std::vector<uint8_t>> MailMessageView_previewForData(MailMessageView&,
                                                                             const std::vector<uint8_t>& data,
                                                                             bool isHTMLInlineImage) = 0;

  virtual std::optional<std::string> MailMessageView_templateForMainHeader(MailMessageView&) { return std::nullopt; }
  virtual std::optional<std::string> MailMessageView_templateForImage(MailMessageView&) { return std::nullopt; }
  virtual std::optional<std::string> MailMessageView_templateForAttachment(MailMessageView&) { return std::nullopt; }
  virtual std::optional<std::string> MailMessageView_templateForMessage(MailMessageView&) { return std::nullopt; }
  virtual std::optional<std::string> MailMessageView_templateForEmbeddedMessage(MailMessageView&) {
    return std::nullopt;
  }
  virtual std::optional<std::string> MailMessageView_templateForEmbeddedMessageHeader(MailMessageView&) {
    return std::nullopt;
  }
  virtual std::optional<std::string> MailMessageView_templateForAttachmentSeparator(MailMessageView&) {
    return std::nullopt;
  }
  virtual std::optional<Json> MailMessageView_templateValuesForPartWithUniqueID(MailMessageView&,
                                                                                const std::string&) {
    return std::nullopt;
  }
  virtual std::optional<Json> MailMessageView_templateValuesForHeader(MailMessageView&, const MailHeader&) {
    return std::nullopt;
  }
  virtual std::optional<bool> MailMessageView_canPreviewPart(MailMessageView&, const MailAttachmentPart&) {
    return std::nullopt;
  }
  virtual std::optional<std::string> MailMessageView_filteredHTMLForPart(MailMessageView&, const std::string&) {
    return std::nullopt;
  }
  virtual std::optional<std::string> MailMessageView_filteredHTMLForMessage(MailMessageView&, const std::string&) {
    return std::nullopt;
  }
};

// One message as an HTML page in a web view: rendered by the mail kit with this
// view answering the renderer, wrapped in a page that loads the page script, and,
// once the page has loaded, its inline images (content ids and image parts)
// replaced by files written into the temporary folder. The message's HTML has
// been cleaned of scripts by the renderer; only the page script runs.
class MailMessageView : public UIView, public UIWebViewDelegate, public MailHtmlRendererDelegate {
  struct Passkey {};

 public:
  using Message = std::variant<std::monostate, IMAPMessage, MailMessageBuilder, std::shared_ptr<const MailParsedMessage>>;

  static constexpr const char* kLoadingText = "正在加载邮件，请稍候";
  static constexpr const char* kScriptName = "MailMessageViewScript.js";
  static constexpr const char* kLoadedScheme = "x-sovrix-msgviewloaded";

  static std::shared_ptr<MailMessageView> create(CGRect frame);
  MailMessageView(Passkey, CGRect frame);
  ~MailMessageView() override;

  void setMessage(Message message);
  const Message& message() const { return message_; }
  // The page text of the last setMessage (none when nothing was rendered).
  const std::optional<std::string>& returnHtml() const { return lastPage_; }
  void setFolder(const std::string& folder) { folder_ = folder; }
  const std::string& folder() const { return folder_; }
  void setDelegate(std::weak_ptr<MailMessageViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<MailMessageViewDelegate> delegate() const { return delegate_.lock(); }
  void setPrefetchIMAPImagesEnabled(bool on) { prefetchImages_ = on; }
  bool prefetchIMAPImagesEnabled() const { return prefetchImages_; }
  void setPrefetchIMAPAttachmentsEnabled(bool on) { prefetchAttachments_ = on; }
  bool prefetchIMAPAttachmentsEnabled() const { return prefetchAttachments_; }

  UIWebView& webView() const { return *webView_; }
  // The replacements made so far (the JSON objects handed to the page), in order.
  const std::vector<Json>& replacements() const { return replacements_; }
  // The folder the page loads from: the temporary folder, which holds the page
  // script's copy and the cached images.
  static std::string pageFolder();
  // The cached file of an image URL text: "<hash>.jpg" in the temporary folder.
  static std::string cachedImagePath(const std::string& urlText);
  static std::string fileURLOf(const std::string& path);
  // The preview rule of the view itself (PNG, GIF, JPEG by type or extension).
  static bool isBuiltInPreviewable(const MailAttachmentPart& part);

  void didMoveToWindow() override;

  // UIWebViewDelegate.
  bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest&, UIWebViewNavigationType) override;
  void webViewDidFinishLoad(UIWebView&) override;

  // MailHtmlRendererDelegate.
  bool canPreviewPart(const MailAttachmentPart&) override;
  std::optional<Json> templateValuesForHeader(const MailHeader&) override;
  std::optional<Json> templateValuesForPart(const MailAttachmentPart&) override;
  std::optional<std::string> templateForMainHeader() override;
  std::optional<std::string> templateForImage() override;
  std::optional<std::string> templateForAttachment() override;
  std::optional<std::string> templateForMessage() override;
  std::optional<std::string> templateForEmbeddedMessage() override;
  std::optional<std::string> templateForEmbeddedMessageHeader() override;
  std::optional<std::string> templateForAttachmentSeparator() override;
  std::string filteredHTMLForPart(const std::string& html) override;
  std::string filteredHTMLForMessage(const std::string& html) override;
  std::optional<std::vector<uint8_t>> dataForIMAPPart(const MailAttachmentPart&, const std::string&) override;
  void prefetchAttachmentIMAPPart(const MailAttachmentPart&, const std::string&) override;
  void prefetchImageIMAPPart(const MailAttachmentPart&, const std::string&) override;

 private:
  std::optional<std::string> render();
  void substituteImages();
  void replaceImage(const std::string& urlText, const std::string& uniqueID, bool inlineImage);
  const MailAttachmentPart* partForURL(const std::string& urlText, bool& isCid) const;
  std::weak_ptr<MailMessageView> weakSelf();

  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<MessageView> hint_;
  bool hintShown_ = false;
  Message message_;
  std::string folder_;
  std::weak_ptr<MailMessageViewDelegate> delegate_;
  bool prefetchImages_ = false;
  bool prefetchAttachments_ = false;
  std::optional<std::string> lastPage_;
  std::vector<Json> replacements_;
  // Whether the shown page's images were substituted (by its signal or its end).
  bool substituted_ = false;
};

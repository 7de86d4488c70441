#include "platform/kits/chat/internal/FileShare.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/crypto/Md5.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/IChatImageOptions.h"
#include "platform/kits/chat/internal/ChatCore.h"
#include "platform/kits/chat/internal/ChatEngine.h"
#include "platform/kits/chat/internal/ChatPayload.h"
#include "platform/kits/chat/internal/DelegateHub.h"
#include "platform/media/ImageFormat.h"
#include "platform/media/ImageThumbnail.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIImage.h"

namespace chat_detail {

namespace file_share_detail {

constexpr double kTransferTimeout = 60;

std::vector<uint8_t> readBytes(const std::string& path) {
  const auto text = PrivateFile::read(path, static_cast<size_t>(FileShare::kMaxFileBytes));
  if (!text) return {};
  return std::vector<uint8_t>(text->begin(), text->end());
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return PrivateFile::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string pictureType(const std::vector<uint8_t>& bytes) {
  const auto format = ImageFormat::sniff(bytes);
  return format ? std::string(format->mimeType()) : std::string("application/octet-stream");
}

CGSize pixelSize(const std::vector<uint8_t>& bytes) {
  const auto size = UIImage::pixelSizeOfData(bytes);
  return size ? CGSize{static_cast<double>(size->width), static_cast<double>(size->height)} : CGSize{};
}

// The name a file goes by on the share: the display name when it is a plain
// component, else a generic one, with the kind's extension.
std::string shareName(const std::string& displayName, const char* extension) {
  std::string base = SafePath::component(displayName).value_or("file");
  if (base.size() > 64) base.resize(64);
  const std::string suffix = std::string(".") + extension;
  if (base.size() < suffix.size() || base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
    base += suffix;
  return base;
}

EMFileMessageBody* fileBody(const EMMessage& message) {
  return dynamic_cast<EMFileMessageBody*>(message.firstBody().get());
}

HttpRequest transferRequest(const std::string& url, const char* method, const std::string& anchor) {
  HttpRequest request(url, method);
  request.setShouldHandleCookies(false);
  request.setTimeout(kTransferTimeout);
  request.setMaxRedirects(0);
  request.setMaxBodyBytes(FileShare::kMaxFileBytes);
  if (!anchor.empty()) request.setTrustAnchorFile(anchor);
  return request;
}

}  // namespace file_share_detail

struct FileShare::Upload {
  std::string path;
  std::string name;
  std::string contentType;
  int64_t size = 0;
  std::function<void(const std::string& url)> apply;
};

FileShare::FileShare(ChatEngine& engine) : engine_(engine) {}

bool FileShare::needsUpload(const EMMessage& message) const {
  for (const auto& body : message.messageBodies())
    if (const auto* file = dynamic_cast<const EMFileMessageBody*>(body.get()); file && file->remotePath().empty())
      return true;
  return false;
}

void FileShare::upload(const std::shared_ptr<EMMessage>& message, Done done) { prepare(message, std::move(done)); }

void FileShare::prepare(const std::shared_ptr<EMMessage>& message, Done done) {
  namespace detail = file_share_detail;
  const std::string folder = engine_.accountFolder() + "/files";
  std::weak_ptr<ChatEngine> weak = engine_.weak_from_this();
  DispatchQueue::global().async([this, weak, folder, message, done = std::move(done)]() mutable {
    auto uploads = std::make_shared<std::vector<Upload>>();
    EMErrorPtr error;
    const std::string stem = folder + "/" + Md5::hex(message->messageId());
    for (const auto& body : message->messageBodies()) {
      if (auto* image = dynamic_cast<EMImageMessageBody*>(body.get())) {
        const auto& picture = image->chatObject();
        std::vector<uint8_t> bytes;
        if (picture->localPath().empty() && picture->image()) {
          const double quality = picture->imageOptions() ? picture->imageOptions()->compressionQuality() : 1.0;
          bytes = UIImageJPEGRepresentation(*picture->image(), quality);
          if (bytes.empty() || !detail::writeBytes(stem + ".jpg", bytes)) {
            error = EMError::make(EMErrorAttachmentUploadFailure, "the picture cannot be written");
            break;
          }
          image->setLocalPath(stem + ".jpg");
        } else {
          bytes = detail::readBytes(picture->localPath());
        }
        if (bytes.empty()) {
          error = EMError::make(EMErrorAttachmentUploadFailure, "the picture cannot be read");
          break;
        }
        picture->setFileLength(static_cast<int64_t>(bytes.size()));
        image->setSize(detail::pixelSize(bytes));
        picture->setSize(image->size());
        if (image->thumbnailLocalPath().empty()) {
          const auto thumbnail = ImageThumbnail::jpegThumbnail(bytes, kThumbnailSide);
          if (!thumbnail.empty() && detail::writeBytes(stem + "-thumb.jpg", thumbnail)) {
            image->setThumbnailLocalPath(stem + "-thumb.jpg");
            image->setThumbnailSize(detail::pixelSize(thumbnail));
          }
        }
        const bool separateThumbnail = !image->thumbnailLocalPath().empty();
        uploads->push_back({image->localPath(), detail::shareName(picture->displayName(), "jpg"),
                            detail::pictureType(bytes), static_cast<int64_t>(bytes.size()),
                            [image, separateThumbnail](const std::string& url) {
                              image->setRemotePath(url);
                              if (!separateThumbnail) image->setThumbnailRemotePath(url);
                            }});
        if (separateThumbnail)
          uploads->push_back({image->thumbnailLocalPath(), detail::shareName(picture->displayName() + "-thumb", "jpg"),
                              "image/jpeg", 0, [image](const std::string& url) { image->setThumbnailRemotePath(url); }});
      } else if (auto* file = dynamic_cast<EMFileMessageBody*>(body.get())) {
        const bool voice = body->messageBodyType() == EMMessageBodyTypeVoice;
        const auto bytes = detail::readBytes(file->localPath());
        if (bytes.empty()) {
          error = EMError::make(EMErrorAttachmentUploadFailure, "the file cannot be read");
          break;
        }
        uploads->push_back({file->localPath(), detail::shareName(file->displayName(), voice ? "amr" : "mp4"),
                            voice ? "audio/amr" : "video/mp4", static_cast<int64_t>(bytes.size()),
                            [file](const std::string& url) { file->setRemotePath(url); }});
        if (auto* video = dynamic_cast<EMVideoMessageBody*>(body.get()); video && !video->thumbnailLocalPath().empty())
          uploads->push_back({video->thumbnailLocalPath(), detail::shareName(file->displayName() + "-thumb", "jpg"),
                              "image/jpeg", 0, [video](const std::string& url) { video->setThumbnailRemotePath(url); }});
      }
    }
    for (Upload& item : *uploads)
      if (item.size == 0) item.size = static_cast<int64_t>(detail::readBytes(item.path).size());
    const auto engine = weak.lock();
    if (!engine) return;
    engine->post([this, uploads, message, error, done = std::move(done)]() mutable {
      if (error) return done(error);
      uploadNext(uploads, 0, message, std::move(done));
    });
  });
}

void FileShare::uploadNext(std::shared_ptr<std::vector<Upload>> uploads, size_t index,
                           std::shared_ptr<EMMessage> message, Done done) {
  namespace detail = file_share_detail;
  if (index >= uploads->size()) {
    if (const auto core = engine_.core())
      core->store().setBodies(message->conversationChatter(), message->messageId(),
                              bodiesForStore(message->messageBodies()));
    return done(nullptr);
  }
  if (!engine_.online()) return done(EMError::make(EMErrorServerNotReachable, "the chat server cannot be reached"));
  const Upload& item = (*uploads)[index];
  XmlNode iq("iq");
  iq.set("type", "get").set("to", engine_.currentOptions().effectiveUploadDomain());
  iq.add(XmlNode("request", xmlns::kUpload))
      .set("filename", item.name)
      .set("size", std::to_string(item.size))
      .set("content-type", item.contentType);
  const std::string anchor = engine_.currentOptions().trustAnchorFile;
  std::weak_ptr<ChatEngine> weak = engine_.weak_from_this();
  engine_.link().sendIq(
      std::move(iq),
      [this, weak, uploads, index, message, anchor, done = std::move(done)](const XmlNode* reply) mutable {
        const XmlNode* slot = reply && reply->attr("type") == "result" ? reply->child("slot", xmlns::kUpload) : nullptr;
        const XmlNode* put = slot ? slot->child("put", xmlns::kUpload) : nullptr;
        const XmlNode* get = slot ? slot->child("get", xmlns::kUpload) : nullptr;
        const std::string putUrl = put ? checkedRemoteUrl(put->attr("url")) : std::string();
        const std::string getUrl = get ? checkedRemoteUrl(get->attr("url")) : std::string();
        if (putUrl.empty() || getUrl.empty())
          return done(EMError::make(EMErrorAttachmentUploadFailure, "the file share gave no upload slot"));
        HttpRequest request = detail::transferRequest(putUrl, "PUT", anchor);
        for (const XmlNode* header : put->childrenNamed("header", xmlns::kUpload)) {
          const std::string& name = header->attr("name");
          if (name == "Authorization" || name == "Cookie" || name == "Expires") request.setHeader(name, header->text);
        }
        const Upload& item = (*uploads)[index];
        DispatchQueue::global().async([this, weak, uploads, index, message, getUrl, request = std::move(request),
                                       path = item.path, type = item.contentType, done = std::move(done)]() mutable {
          request.setBody(detail::readBytes(path), type);
          const HttpResponse response = HttpClient::shared().send(request);
          const auto engine = weak.lock();
          if (!engine) return;
          engine->post([this, uploads, index, message, getUrl, ok = response.succeeded(),
                        done = std::move(done)]() mutable {
            if (!ok) return done(EMError::make(EMErrorAttachmentUploadFailure, "the file share refused the upload"));
            (*uploads)[index].apply(getUrl);
            uploadNext(uploads, index + 1, message, std::move(done));
          });
        });
      },
      engine_.currentOptions().requestTimeout);
}

void FileShare::fetchPreviews(const std::shared_ptr<EMMessage>& message) {
  const auto body = message->firstBody();
  if (!body) return;
  switch (body->messageBodyType()) {
    case EMMessageBodyTypeImage:
    case EMMessageBodyTypeVideo:
      download(message, true, nullptr);
      break;
    case EMMessageBodyTypeVoice:
      download(message, false, nullptr);
      break;
    default:
      break;
  }
}

void FileShare::download(const std::shared_ptr<EMMessage>& message, bool thumbnail, Done done) {
  namespace detail = file_share_detail;
  const auto core = engine_.core();
  auto* file = detail::fileBody(*message);
  auto* pictured = dynamic_cast<EMThumbnailedMessageBody*>(file);
  if (!core || !file || (thumbnail && !pictured)) {
    if (done)
      DispatchQueue::global().async(
          [done] { done(EMError::make(EMErrorAttachmentDownloadFailure, "the message has no such file")); });
    return;
  }
  std::string url = thumbnail ? pictured->thumbnailRemotePath() : file->remotePath();
  if (url.empty() && thumbnail) url = file->remotePath();
  url = checkedRemoteUrl(url);
  const EaseMobOptions options = engine_.options();
  const char* suffix = thumbnail ? "-thumb.jpg"
                       : file->messageBodyType() == EMMessageBodyTypeVoice ? ".amr"
                       : file->messageBodyType() == EMMessageBodyTypeVideo ? ".mp4"
                                                                            : ".jpg";
  const std::string path = options.homeFolder + "/" + core->account() + "/files/" +
                           Md5::hex(message->conversationChatter() + "/" + message->messageId()) + suffix;
  auto setStatus = [file, pictured, thumbnail](EMAttachmentDownloadStatus status) {
    if (thumbnail)
      pictured->setThumbnailDownloadStatus(status);
    else
      file->setAttachmentDownloadStatus(status);
  };
  setStatus(EMAttachmentDownloading);
  std::weak_ptr<ChatCore> weakCore = core;
  std::shared_ptr<DelegateHub> hub = engine_.hub();
  DispatchQueue::global().async([message, url, path, thumbnail, file, pictured, setStatus, weakCore, hub,
                                 anchor = options.trustAnchorFile, done = std::move(done)] {
    EMErrorPtr error;
    if (url.empty()) {
      error = EMError::make(EMErrorAttachmentDownloadFailure, "the file has no https address");
    } else {
      const HttpResponse response = HttpClient::shared().send(detail::transferRequest(url, "GET", anchor));
      if (!response.succeeded() || response.body.empty() || !detail::writeBytes(path, response.body))
        error = EMError::make(EMErrorAttachmentDownloadFailure, "the file could not be fetched");
    }
    if (!error) {
      if (thumbnail)
        pictured->setThumbnailLocalPath(path);
      else
        file->setLocalPath(path);
    }
    setStatus(error ? EMAttachmentDownloadFailure : EMAttachmentDownloadSuccessed);
    if (const auto core = weakCore.lock())
      core->store().setBodies(message->conversationChatter(), message->messageId(),
                              bodiesForStore(message->messageBodies()));
    hub->notify([message, error](IChatManagerDelegate& d) { d.didMessageAttachmentsStatusChanged(message, error); });
    if (done) done(error);
  });
}

}  // namespace chat_detail

/*
 * Defines the kinds of content a message can carry, behind one small interface that reports the
 * kind. Text, location and command bodies just wrap a chat object and give neutral values when it
 * is null. File bodies add a download state under a mutex, and picture and film bodies add a
 * second state for the thumbnail. Bodies with a file need a non-null chat object, because their
 * accessors use it unchecked.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/kits/chat/EMChatCommand.h"
#include "platform/kits/chat/EMChatImage.h"
#include "platform/kits/chat/EMChatLocation.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMChatVideo.h"
#include "platform/kits/chat/EMChatVoice.h"

// Body kinds, as messages carry them.
enum EMMessageBodyType {
  // The values are explicit and not contiguous: 6 is unused, so do not loop over the range or
  // index a table by it without allowing for the gap.
  EMMessageBodyTypeText = 1,
  EMMessageBodyTypeImage = 2,
  EMMessageBodyTypeVideo = 3,
  EMMessageBodyTypeLocation = 4,
  EMMessageBodyTypeVoice = 5,
  EMMessageBodyTypeCommand = 7,
};

// Where the file of a received body stands. Anything from 2 on means it is
// neither here nor on its way.
enum EMAttachmentDownloadStatus {
  // The numbers matter: a test for 2 or more covers both a failed download and one not started, so
  // a new state has to land on the right side of that boundary.
  EMAttachmentDownloading = 0,
  EMAttachmentDownloadSuccessed = 1,
  EMAttachmentDownloadFailure = 2,
  EMAttachmentNotStarted = 3,
};

// One body of a message.
class IEMMessageBody {
 public:
  virtual ~IEMMessageBody() = default;
  // Tells a holder of the base pointer which concrete body to cast to, so each subclass must
  // return the value matching its own class.
  virtual EMMessageBodyType messageBodyType() const = 0;
};

class EMTextMessageBody : public IEMMessageBody {
 public:
  explicit EMTextMessageBody(std::shared_ptr<EMChatText> text) : text_(std::move(text)) {}
  EMMessageBodyType messageBodyType() const override { return EMMessageBodyTypeText; }
  const std::shared_ptr<EMChatText>& chatObject() const { return text_; }
  std::string text() const { return text_ ? text_->text() : std::string(); }

 private:
  std::shared_ptr<EMChatText> text_;
};

class EMLocationMessageBody : public IEMMessageBody {
 public:
  explicit EMLocationMessageBody(std::shared_ptr<EMChatLocation> location) : location_(std::move(location)) {}
  EMMessageBodyType messageBodyType() const override { return EMMessageBodyTypeLocation; }
  const std::shared_ptr<EMChatLocation>& chatObject() const { return location_; }
  // A missing location reads as 0, which is also a real coordinate; chatObject() tells the two
  // apart.
  double latitude() const { return location_ ? location_->latitude() : 0; }
  double longitude() const { return location_ ? location_->longitude() : 0; }
  std::string address() const { return location_ ? location_->address() : std::string(); }

 private:
  std::shared_ptr<EMChatLocation> location_;
};

class EMCommandMessageBody : public IEMMessageBody {
 public:
  explicit EMCommandMessageBody(std::shared_ptr<EMChatCommand> command) : command_(std::move(command)) {}
  EMMessageBodyType messageBodyType() const override { return EMMessageBodyTypeCommand; }
  const std::shared_ptr<EMChatCommand>& chatObject() const { return command_; }
  // The command's name (its `cmd`).
  std::string action() const { return command_ ? command_->cmd() : std::string(); }

 private:
  std::shared_ptr<EMChatCommand> command_;
};

// A body with a file: the file itself lives in its chat object; the body adds
// the download state of a received file.
class EMFileMessageBody : public IEMMessageBody {
 public:
  // The file must not be null, since the path and length accessors below dereference it directly.
  explicit EMFileMessageBody(std::shared_ptr<EMChatFile> file) : file_(std::move(file)) {}

  std::string localPath() const { return file_->localPath(); }
  // Writes to the shared file object, so anyone else holding that object sees the new path. The
  // body's mutex is not taken here; it guards the body's own fields.
  void setLocalPath(std::string path) { file_->setLocalPath(std::move(path)); }
  std::string remotePath() const { return file_->remotePath(); }
  void setRemotePath(std::string path) { file_->setRemotePath(std::move(path)); }
  std::string displayName() const { return file_->displayName(); }
  int64_t fileLength() const { return file_->fileLength(); }

  EMAttachmentDownloadStatus attachmentDownloadStatus() const;
  void setAttachmentDownloadStatus(EMAttachmentDownloadStatus status);

 protected:
  // Protected so that subclasses guard their fields with the same lock. It is not recursive: code
  // holding it must not call another locking accessor of the same body.
  mutable std::mutex mutex_;

 private:
  std::shared_ptr<EMChatFile> file_;
  // Starts as succeeded, which fits a body built around a file already on the device. Whoever
  // builds a body for a file still to be fetched has to set the state.
  EMAttachmentDownloadStatus attachmentStatus_ = EMAttachmentDownloadSuccessed;
};

// The thumbnail of a picture or film: a file of its own with its own state.
class EMThumbnailedMessageBody : public EMFileMessageBody {
 public:
  using EMFileMessageBody::EMFileMessageBody;

  std::string thumbnailLocalPath() const;
  void setThumbnailLocalPath(std::string path);
  std::string thumbnailRemotePath() const;
  void setThumbnailRemotePath(std::string path);
  // The full picture's or film's dimensions, separate from thumbnailSize(). The image body fills
  // this in from its picture; the video body leaves it to the caller.
  CGSize size() const;
  void setSize(CGSize size);
  CGSize thumbnailSize() const;
  void setThumbnailSize(CGSize size);
  EMAttachmentDownloadStatus thumbnailDownloadStatus() const;
  void setThumbnailDownloadStatus(EMAttachmentDownloadStatus status);

 private:
  std::string thumbnailLocalPath_;
  std::string thumbnailRemotePath_;
  CGSize size_;
  CGSize thumbnailSize_;
  // Independent of the file's state: the thumbnail can be here, status 1, while the whole file is
  // not started, status 3.
  EMAttachmentDownloadStatus thumbnailStatus_ = EMAttachmentDownloadSuccessed;
};

class EMImageMessageBody : public EMThumbnailedMessageBody {
 public:
  // No separate thumbnail picture: the kit makes one from the picture.
  explicit EMImageMessageBody(std::shared_ptr<EMChatImage> image, std::shared_ptr<EMChatImage> thumbnail = nullptr);
  EMMessageBodyType messageBodyType() const override { return EMMessageBodyTypeImage; }
  const std::shared_ptr<EMChatImage>& chatObject() const { return image_; }
  // Null when no thumbnail was given at construction, so check before use.
  const std::shared_ptr<EMChatImage>& thumbnailImage() const { return thumbnail_; }

 private:
  // The same object the base class holds as a plain file, kept again with its full type so that
  // chatObject() needs no cast.
  std::shared_ptr<EMChatImage> image_;
  std::shared_ptr<EMChatImage> thumbnail_;
};

class EMVideoMessageBody : public EMThumbnailedMessageBody {
 public:
  // The base takes a copy of the pointer before video_ takes the original by move; both then share
  // one film object. Size is not set here, unlike for an image.
  explicit EMVideoMessageBody(std::shared_ptr<EMChatVideo> video)
      : EMThumbnailedMessageBody(video), video_(std::move(video)) {}
  EMMessageBodyType messageBodyType() const override { return EMMessageBodyTypeVideo; }
  const std::shared_ptr<EMChatVideo>& chatObject() const { return video_; }
  // Read from the film object at each call, so a later setDuration() on it shows up here.
  int duration() const { return video_->duration(); }

 private:
  std::shared_ptr<EMChatVideo> video_;
};

class EMVoiceMessageBody : public EMFileMessageBody {
 public:
  // Derives from the plain file body, so a voice message has a download state but no thumbnail.
  // The pointer is shared with the base as in the video body.
  explicit EMVoiceMessageBody(std::shared_ptr<EMChatVoice> voice)
      : EMFileMessageBody(voice), voice_(std::move(voice)) {}
  EMMessageBodyType messageBodyType() const override { return EMMessageBodyTypeVoice; }
  const std::shared_ptr<EMChatVoice>& chatObject() const { return voice_; }
  int duration() const { return voice_->duration(); }

 private:
  std::shared_ptr<EMChatVoice> voice_;
};

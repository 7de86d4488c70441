#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSAttributedString;
class NoteImageInfo;
class ShareNoteInfo;
class User_Infor;

// A note: title, content in the note content format (text with picture markers),
// its ids on the device (`noteCid`) and on the service, its notebook, its
// synchronisation state and the counters of the shared-note views.
class NoteInfo {
 public:
  // Synchronisation states.
  static constexpr int64_t kInStep = 0;
  static constexpr int64_t kChanged = 1;
  static constexpr int64_t kDeleted = 2;

  // The forwarded items: the JSON text of a list of attachments. A text holding a
  // JSON object is no list: it is dropped at the first reading for good.
  std::string quoteInfo();
  // What quoteInfo answers, without dropping anything.
  std::string quoteInfoAsRead() const;
  void setQuoteInfo(std::string text) { quoteInfo_ = std::move(text); }
  // Takes the praise, reply and read counters of the same note in the focus feed.
  void addPropertiesWithShareNoteInfo(const ShareNoteInfo& shared);
  // A new note with the stored fields (ids, texts, times, state, flags, the
  // forwarded items as read, the share address, the selection); no pictures,
  // counters, author or display texts.
  std::shared_ptr<NoteInfo> copy();

  std::vector<std::shared_ptr<NoteImageInfo>> imageInfos;
  int64_t state = kInStep;
  std::string title;
  std::string content;
  int64_t updateTime = 0;
  int64_t createTime = 0;
  std::string noteId;
  std::string fileId;
  std::string noteCid;
  std::string fileCid;  // empty for a note at the root ("根目录")
  std::string version;  // empty for a note the service has not seen
  std::string files_url;
  bool open = false;
  int32_t top = 0;
  bool isPraise = false;
  int64_t readCount = 0;
  int64_t praiseCount = 0;
  int64_t relplyCount = 0;
  std::string topicEditHint;
  std::vector<std::shared_ptr<User_Infor>> praiseUserArray;
  std::string createrPic;
  std::string createrName;
  std::string createrId;
  std::string resetTitle;
  std::string resetContent;
  std::shared_ptr<NSAttributedString> attributedTitle;
  std::shared_ptr<NSAttributedString> attributedContent;
  bool isSelected = false;
  std::string shareUrl;

 private:
  std::string quoteInfo_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class NSAttributedString;
class PetalInfo;

// One shared note of the focus feeds with its counters.
class ShareNoteInfo {
 public:
  // The forward information: the JSON text of the note's attachment list. A text
  // that holds a JSON object is no list: it is dropped at the first reading, so
  // that reading and every later one give "". Lists and other texts come back
  // as stored.
  std::string quoteInfo();
  void setQuoteInfo(std::string text) { quoteInfo_ = std::move(text); }
  // The author as the person pop-up takes it: uid, name, and -1 for sex, right
  // and isFriend, which the feed does not carry.
  Json dictionary() const;

  std::string title;
  std::string content;
  std::string coverUrl;
  Json imgs;  // as the server sends them
  std::string cid;
  std::string ID;
  std::string notebookCid;
  std::string notebookId;
  bool isPraise = false;
  int64_t praiseCount = 0;
  int64_t replyCount = 0;
  std::string createrId;
  std::string createrPic;
  std::string createrName;
  std::string createTimeStr;
  std::string updateTimeStr;
  std::string notebookName;
  std::string schoolname;
  int64_t updateTime = 0;
  int64_t readCount = 0;
  bool isTopic = false;
  std::shared_ptr<PetalInfo> petalInfo;
  double myStarCount = 0;
  int64_t mySpecialsSubCount = 0;
  std::shared_ptr<NSAttributedString> attributedTitle;
  std::shared_ptr<NSAttributedString> attributedContent;

 private:
  std::string quoteInfo_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class PersonTongInfo;
class User_Infor;

// One notice as the notices service describes it to the current user. Plain
// values; nothing of it is stored locally. Texts are empty and numbers 0 until
// set; `imgData` is shared, so a copied notice and its source see one list (the
// detail rows add the display sizes to its entries).
class NoticeInfo {
 public:
  NoticeInfo();

  std::string noticeId;
  std::string logo;
  std::string title;
  std::string textContent;
  std::string createrId;
  std::string createrName;
  int64_t sendSign = 0;  // 1: the current user sent it; 0: received
  int64_t countAll = 0;
  int64_t countRead = 0;
  std::string insertTime;  // ms since 1970 as decimal text
  int64_t isRead = 0;
  std::shared_ptr<Json> imgData;  // a list of {"litimg", "litWidth", "litHeight", ...}
  bool isPraise = false;
  int64_t praiseCount = 0;
  int64_t relplyCount = 0;
  std::string toNames;  // the receivers' names joined with "、"
  std::string attributedTitle;
  std::vector<std::shared_ptr<User_Infor>> praiseUserArray;
  std::string attachmentStr;  // the forwarded items as JSON text; empty when none
  std::string tag;            // "homework", "topicDiscuss", or a plain notice

  // A notice object of the service: an entry of the my-notices list, or the
  // get-notice answer's `msg` (`withPraise`: also "isPraise", "praise_count" and
  // "praise_users").
  static std::shared_ptr<NoticeInfo> fromServiceObject(const Json& object, bool withPraise);
  // A notice rebuilt from a forwarded card's `att_notice`.
  static std::shared_ptr<NoticeInfo> noticeInfoWithAttachment(const Json& card);
  // The service's "toNames" list as one text: every entry that is neither missing
  // nor null, and "、" after every entry but the last, so a null keeps its
  // separator.
  static std::string joinedNames(const Json& names);

  // The card a forwarded notice travels as (`att_notice`): texts, integers and
  // the image list (empty when the notice has none).
  Json noticeCard() const;
  // The items the notice is forwarded as: its own forwarded items when it carries
  // some and `isOrigin` is false, else one notice card (attachment type 8).
  Json forwardedItems(bool isOrigin = false) const;
  // A copy whose image list is the same shared list.
  std::shared_ptr<NoticeInfo> copy() const;
};

// One receiver of a notice with its read state, as the read and unread lists show it.
class NoticeReaderInfo {
 public:
  std::string noticeId;
  std::string pic;
  std::string uid;
  int64_t isRead = 0;
  std::string rId;
  std::string insertTime;
  std::string name;
  std::string schoolName;
  std::string readerTime;
  int64_t attentioned = 0;  // set by the read list
  std::shared_ptr<PersonTongInfo> tongInfo;

  // An entry of the get-readers answer's `data.list`.
  static std::shared_ptr<NoticeReaderInfo> fromServiceObject(const Json& object);
  // The receiver as a person for the petal pop-up: "uid", "name", "sex" -1, "right" 0.
  Json dictionary() const;
};

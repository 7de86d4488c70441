#pragma once

#include <cstdint>
#include <string>

// One server message of the message centre.
class QMMessageInfor {
 public:
  std::string typeName;
  int64_t typeID = 0;
  int64_t cataID = 0;
  int64_t infoID = 0;
  std::string senderUUID;
  std::string senderNmae;
  std::string msgTitle;
  std::string msgDesc;
  std::string msgBody;  // JSON object as text, empty until fetched
  std::string msgImage;
  std::string sendTime;
  std::string updateTime;
  std::string endTime;
  int64_t unReadFlag = 1;
};

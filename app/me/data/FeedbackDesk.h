#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct HttpResponse;

// The feedback desk's requests at the addresses the feedback screen makes: the
// upload of one message and the receipt of the desk's messages read, each
// answering on the main queue with the desk's reply object, and the blocking
// fetch of a message's picture.
class FeedbackDesk {
 public:
  static constexpr double kRequestSeconds = 20;
  static constexpr double kPictureSeconds = 15;

  // The reply object; nothing for a failed request, another status than 200, an
  // empty body or a body that is no object.
  using Reply = std::function<void(std::optional<Json>)>;

  // One message's upload (a multipart POST, the fields in this order).
  struct Upload {
    std::string address;
    // A picture message sends its file ("file", image/png); any other its text.
    bool picture = false;
    std::string fileName;
    std::vector<uint8_t> fileData;
    std::string content;
    // A registered user sends "uid"; anyone else "ssid", without cookies.
    bool registered = false;
    std::string uid;
    std::string ssid;
    std::string mobileOs;
    std::string mobileProduct;
    std::string mobileApp;
    std::string mobileAccess;
    std::string sign;
    std::string info;
  };
  static void upload(Upload upload, Reply done);
  // Tells the desk its messages up to the one in the address were read.
  static void markRead(const std::string& address, Reply done);

  static std::optional<Json> reply(const HttpResponse& response);
  // A picture's bytes (15 s); nothing unless the request succeeded.
  static std::optional<std::vector<uint8_t>> pictureData(const std::string& address);
};

#pragma once

#include <string>

// The course service's captcha demand: the address that checks a code, the name
// of the code's query field and the picture to read it from.
class VerificationModel {
 public:
  std::string error;
  std::string error_desc;
  std::string locked_ip;
  std::string unlock_form_path;
  std::string unlock_form_ucodename;
  std::string verify_png_path;
};

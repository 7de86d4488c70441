#pragma once

#include <string>

// The course pages the local service serves: the captcha picture (the code is
// "k7p2"), a chapter card page whose buttons speak the card bridge, and the
// homework page (headed as given) whose buttons send "CLIENT_OPEN_URL" to the
// course service at `base`.
const std::string& courseCaptchaPng();
std::string courseCardPageHtml();
std::string courseWorkPageHtml(const std::string& base, const std::string& heading = "第一章 作业");

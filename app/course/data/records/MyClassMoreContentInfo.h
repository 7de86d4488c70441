#pragma once

#include <string>

// One entry of a course home's "more" menu.
class MyClassMoreContentInfo {
 public:
  std::string contentText;  // the label ("简介", "作业", "统计")
  std::string contentMark;  // the tag of its action ("jianjie", "homework", "tongji")
  std::string contentUrl;   // the address it opens; may be empty
};

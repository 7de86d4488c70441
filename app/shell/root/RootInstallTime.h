#pragma once

// The service's time of the first start, which the message centre's pages name:
// the root asks the mobile site for it at its first appearance while nothing is
// stored under the key, and stores it as decimal text (the empty text when the
// ask fails, so it is asked no more).
namespace RootInstallTime {

constexpr const char* kKey = "Install_TimeStamp";
constexpr const char* kPath = "apis/common/common.jspx";
constexpr double kTimeout = 10;

void record();

}  // namespace RootInstallTime

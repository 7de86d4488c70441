#pragma once

#include <string>

#include "platform/core/Json.h"

// The group service's sample data as JSON text (GroupSampleData.cpp).
const char* groupSampleDataText();
// The PNG picture of every group's QR code (GroupPictures.cpp).
const std::string& groupSampleQRCodePng();
// The group page's sample group "9144" with its 45 topics (GroupPageSampleData.cpp).
void addGroupPageSamples(Json& data);
// The sample topics' pictures: the photo contest's drawn scenes, served by the group service.
constexpr const char* kGroupSamplePicturePath = "/apis/topic/sample/";
std::string groupSamplePicturePath(int index);

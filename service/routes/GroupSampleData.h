#pragma once

#include <string>

// The group service's sample data as JSON text (GroupSampleData.cpp).
const char* groupSampleDataText();
// The PNG picture of every group's QR code (GroupPictures.cpp).
const std::string& groupSampleQRCodePng();

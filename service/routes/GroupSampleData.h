#pragma once

#include <string>

#include "platform/core/Json.h"

// The group service's sample data as JSON text (GroupSampleData.cpp).
const char* groupSampleDataText();
// The sample groups, topics and members every group service starts from, made once
// per process (the notices service reads the groups' members from it too).
const Json& groupServiceSamples();
// The PNG picture of every group's QR code (GroupPictures.cpp).
const std::string& groupSampleQRCodePng();
// The group page's sample group "9144" with its 45 topics (GroupPageSampleData.cpp).
void addGroupPageSamples(Json& data);
// The readers' service group "1010" as the member lists' sample: created by 80003,
// managed by the demo account and 80002, whose managers may appoint managers, with
// 42 volunteers without accounts, 45 members in all; and the badminton club "1012"
// with exactly 20 members (GroupPageSampleData.cpp).
void addMemberListSamples(Json& data);
// The class groups of the taught courses' first classes: "g-540" (board "b-301",
// 45 topics, two pinned, created by the demo account) and "g-541" (board "b-511",
// the demo account a plain member, two students' topics), and the studied classes'
// "g-101" (board "b-101") and "g-3101" (board "b-3101"), whose members are the
// classmates (ClassGroupSamples.cpp).
void addClassGroupSamples(Json& data);
// The sample topics' pictures: the photo contest's drawn scenes, served by the group service.
constexpr const char* kGroupSamplePicturePath = "/apis/topic/sample/";
std::string groupSamplePicturePath(int index);

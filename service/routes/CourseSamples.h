#pragma once

#include <string>

#include "platform/core/Json.h"

// The course service's sample data: its signing words (the servers' copy of the
// client's course settings), course users by their course id ("v-" and the
// platform uid), courses with their chapter trees, classes with their members,
// progress, notices, discussions, lesson plans, sign-ins, work messages and job
// lists.
const Json& courseSamples();

struct ServiceContext;
struct ServiceRequest;

// The course user of the request's session ("v-" and the uid), "" without one.
std::string courseSessionUser(const ServiceRequest& request, ServiceContext& context);
// The sample course of that id, nullptr when there is none.
const Json* courseById(const std::string& id);
// The sample class a request names under `key` when the session's user belongs to it.
const Json* courseMemberClass(const ServiceRequest& request, ServiceContext& context, const char* key);

// Adds the student course home's samples (CourseHomeSamples.cpp).
void addCourseHomeSamples(Json& data);
// Adds the teacher chapter directory's samples (TeacherDirectorySamples.cpp).
void addTeacherDirectorySamples(Json& data);

// The group chats of the course classes `uid` (a platform uid) teaches that have a
// room ("room" true in the samples), made on the chat server beside the service
// (nothing without one).
void standCourseClassRooms(const std::string& uid);

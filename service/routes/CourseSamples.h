#pragma once

#include "platform/core/Json.h"

// The course service's sample data: its signing words (the servers' copy of the
// client's course settings), course users by their course id ("v-" and the
// platform uid), courses with their chapter trees, classes with their members,
// progress, notices, discussions, lesson plans, sign-ins, work messages and job
// lists.
const Json& courseSamples();

// Adds the student course home's samples (CourseHomeSamples.cpp).
void addCourseHomeSamples(Json& data);

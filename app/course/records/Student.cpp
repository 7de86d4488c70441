/*
 * Builds a student's JSON object with keys uid and name.
 */
#include "app/course/records/Student.h"

Json Student::dictionary() const { return Json{{"uid", userid}, {"name", username}}; }

/*
 * Reduces a member to the id and name pair, leaving out avatar and selection.
 */
#include "app/course/data/records/Student.h"

Json Student::dictionary() const { return Json{{"uid", userid}, {"name", username}}; }

/*
 * Turns two known mode texts into constants; others leave studyMode unchanged.
 */
#include "app/course/records/Clazz.h"

void Clazz::setStudyModeString(const std::string& mode) {
  if (mode == "自由学习") studyMode = kFreeStudy;
  else if (mode == "顺序学习") studyMode = kSequentialStudy;
}

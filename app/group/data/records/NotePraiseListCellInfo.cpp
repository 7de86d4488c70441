/*
 * Builds a person object from ID and name; the rest is constant.
 */
#include "app/group/data/records/NotePraiseListCellInfo.h"

Json NotePraiseListCellInfo::dictionary() const {
  return Json{{"uid", ID}, {"name", name}, {"sex", -1}, {"right", -1}, {"isFriend", -1}};
}

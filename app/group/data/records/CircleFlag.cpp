/*
 * Copies a search's progress between records, keeping the target's totals unless the source is at
 * page 1.
 */
#include "app/group/data/records/CircleFlag.h"

void CircleFlag::resetAllValue(const CircleFlag& other) { *this = other; }

void CircleFlag::resetWithCircleFlag(const CircleFlag& other) {
  name = other.name;
  pageNum = other.pageNum;
  if (other.pageNum == 1) {
    totalPage = other.totalPage;
    totalResult = other.totalResult;
  }
}

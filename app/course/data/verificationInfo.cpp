/*
 * Creates the shared object on first use and returns it thereafter.
 */
#include "app/course/data/verificationInfo.h"

verificationInfo& verificationInfo::sharedVerificationInfo() {
  static verificationInfo shared;
  return shared;
}

/*
 * Hands out one shared object, built on the first call.
 */
#include "app/course/pages/verificationInfo.h"

verificationInfo& verificationInfo::sharedVerificationInfo() {
  static verificationInfo shared;
  return shared;
}

/*
 * Adds reading and delivery links to the fields shared with news hits.
 */
#pragma once

#include <string>

#include "app/academic/data/records/searchHitFields.h"

// One thesis hit.
class thesis_info : public searchHitFields {
 public:
  std::string m_readurl;
  bool m_hasDeliverurl = false;
  std::string m_deliverurl;
};

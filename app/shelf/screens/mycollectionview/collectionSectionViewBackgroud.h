#pragma once

#include "platform/ui/UICollectionViewCell.h"

// The white decoration behind a section of the shelf list ("MyDecoration").
class collectionSectionViewBackgroud : public UICollectionReusableView {
 public:
  explicit collectionSectionViewBackgroud(CGRect frame = CGRectZero);
};

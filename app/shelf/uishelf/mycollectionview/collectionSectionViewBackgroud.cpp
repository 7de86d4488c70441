#include "app/shelf/uishelf/mycollectionview/collectionSectionViewBackgroud.h"

#include "platform/ui/UIColor.h"

collectionSectionViewBackgroud::collectionSectionViewBackgroud(CGRect frame) : UICollectionReusableView(frame) {
  setBackgroundColor(UIColor::whiteColor());
}

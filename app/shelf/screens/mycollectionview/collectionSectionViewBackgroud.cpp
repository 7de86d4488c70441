/*
 * Fills the decoration view with white at construction; MyCollectionViewLayout registers the class
 * for its decoration kind.
 */
#include "app/shelf/screens/mycollectionview/collectionSectionViewBackgroud.h"

#include "platform/ui/UIColor.h"

collectionSectionViewBackgroud::collectionSectionViewBackgroud(CGRect frame) : UICollectionReusableView(frame) {
  setBackgroundColor(UIColor::whiteColor());
}

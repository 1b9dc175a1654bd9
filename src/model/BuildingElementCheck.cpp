// The element check.
//
// NOT YET WRITTEN: the check of one element (common checks, kind checks, derived geometry, the
// plane step of the thermal-bridge pass and the drawing outlines) and the relation checks belong
// in this file. Until they are, Validate only clears the error text and accepts the element, and
// the derived data stays as it was. The reader of the element record calls it after loading.
#include "model/BuildingElement.h"

int CBuildingElement::Validate() {
    m_strError.clear();
    return 0;
}

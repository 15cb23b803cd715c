/*
 * Defines the virtual destructor, so deleting through a base pointer destroys the derived element.
 */
#include "framework/resources/DataElement.h"

namespace Vorn {

DataElement::~DataElement() = default;

} // namespace Vorn

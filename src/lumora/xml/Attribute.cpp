/*
 * Turns an attribute's wide text into a number through the platform helper.
 */
#include "lumora/xml/Attribute.h"

#include "platform/system/NumberText.h"

namespace vantr::lumora::xml {

int Attribute::to_int() const
{
    return platform::atoi_classic(value);
}

} // namespace vantr::lumora::xml

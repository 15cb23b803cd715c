/*
 * Copies a value element by making a new one from its text.
 */
#include "framework/resources/SingleDataElementW.h"

namespace Vorn {

std::unique_ptr<DataElement> SingleDataElementW::Clone() const
{
    return std::make_unique<SingleDataElementW>(mText);
}

} // namespace Vorn

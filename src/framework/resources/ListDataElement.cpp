/*
 * Copies a list by cloning its elements in order, so that the two lists share none of them.
 */
#include "framework/resources/ListDataElement.h"

namespace Vorn {

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true)
{
    mElements.reserve(other.mElements.size());
    for (const auto& element : other.mElements)
        mElements.push_back(element->Clone());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    if (this != &other)
    {
        // Cloning into a temporary first leaves the old elements intact if a clone throws.
        ListDataElement copy(other);
        mElements = std::move(copy.mElements);
    }
    return *this;
}

std::unique_ptr<DataElement> ListDataElement::Clone() const
{
    return std::make_unique<ListDataElement>(*this);
}

} // namespace Vorn

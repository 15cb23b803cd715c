/*
 * Declares a DataElement that owns further elements, so that lists can nest and be copied through
 * the base class.
 */
#pragma once

#include "framework/resources/DataElement.h"

#include <memory>
#include <vector>

namespace Vorn {

// An ordered list of owned values. Copies are deep.
class ListDataElement : public DataElement
{
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    ListDataElement(ListDataElement&&) = default;
    ListDataElement& operator=(ListDataElement&&) = default;

    std::unique_ptr<DataElement> Clone() const override;

    // Copying the list calls Clone on each entry, so none may be null then.
    std::vector<std::unique_ptr<DataElement>> mElements;
};

} // namespace Vorn

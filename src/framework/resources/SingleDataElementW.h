#pragma once

#include "framework/resources/DataElement.h"

#include <string>

namespace Vorn {

// A single value: the token's characters as written, quotes included.
class SingleDataElementW : public DataElement
{
public:
    SingleDataElementW() : DataElement(false) {}
    explicit SingleDataElementW(std::wstring text) : DataElement(false), mText(std::move(text)) {}

    std::unique_ptr<DataElement> Clone() const override;

    std::wstring mText;
};

} // namespace Vorn

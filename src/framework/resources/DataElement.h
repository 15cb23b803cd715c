#pragma once

#include <memory>

namespace Vorn {

// One value of a descriptor file: a single text or a list of values.
class DataElement
{
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement();

    bool IsList() const { return mIsList; }
    // A deep copy.
    virtual std::unique_ptr<DataElement> Clone() const = 0;

protected:
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = default;

private:
    bool mIsList;
};

} // namespace Vorn

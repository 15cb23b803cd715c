#pragma once

#include "vantr/PropertyValueUpdaterBase.h"

#include <functional>
#include <string>

namespace vantr::lumora {

// Hands the function the font or image (T is Vorn::Font or
// Vorn::MemoryImage) that the property's text names as a resource id of
// the main skin; an id the skin does not know calls nothing.
template <class T>
class SkinResourceUpdater : public properties::PropertyValueUpdaterBase
{
public:
    using Function = std::function<void(T&)>;

    explicit SkinResourceUpdater(Function function);

    void update(const std::string& value) override;

private:
    Function m_function;
};

} // namespace vantr::lumora

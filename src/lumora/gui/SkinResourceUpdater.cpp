/*
 * Turns a resource id into a font or image and passes it to the stored function. The main skin is
 * fetched anew on each update, so a replaced skin is picked up and a missing one is tolerated.
 */
#include "lumora/gui/SkinResourceUpdater.h"

#include "lumora/gui/Skin.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"

#include <utility>

namespace vantr::lumora {

namespace {

// The unnamed pointer is only a tag: its type selects the overload, and its value is never read.
Vorn::Font* find(const Skin& skin, const std::string& id, Vorn::Font*)
{
    return skin.find_font(id);
}

Vorn::MemoryImage* find(const Skin& skin, const std::string& id, Vorn::MemoryImage*)
{
    return skin.find_image(id);
}

} // namespace

template <class T>
SkinResourceUpdater<T>::SkinResourceUpdater(Function function) : m_function(std::move(function))
{
}

template <class T>
void SkinResourceUpdater<T>::update(const std::string& value)
{
    const Skin* main = skin();
    T* resource = main ? find(*main, value, static_cast<T*>(nullptr)) : nullptr;
    if (resource && m_function)
        m_function(*resource);
}

// The template bodies live in this source file, so another resource type needs its own find
// overload and an instantiation here.
template class SkinResourceUpdater<Vorn::Font>;
template class SkinResourceUpdater<Vorn::MemoryImage>;

} // namespace vantr::lumora

/*
 * Makes controls through a stored function and passes each one on as the interface asked for. The
 * factory counts its own references from zero, so whoever creates it has to take the first one.
 */
#include "platform/movie/MovieClassFactory.h"

#include "platform/movie/MovieControl.h"

namespace platform {

MovieClassFactory::MovieClassFactory(std::function<MovieControl*()> make) : m_make(std::move(make)) {}

MovieResult MovieClassFactory::QueryInterface(MovieInterface id, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    if (id != MovieInterface::Unknown && id != MovieInterface::ClassFactory)
        return E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
}

uint32_t MovieClassFactory::AddRef()
{
    return ++m_references;
}

uint32_t MovieClassFactory::Release()
{
    const uint32_t left = --m_references;
    // The count is kept in a local because the member is gone once the object deletes itself.
    if (left == 0)
        delete this;
    return left;
}

MovieResult MovieClassFactory::CreateInstance(MovieInterface id, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    MovieControl* control = m_make ? m_make() : nullptr;
    if (control == nullptr)
        return E_FAIL;
    // A control nobody takes goes at once.
    control->AddRef();
    // A successful query is expected to add the caller's reference, which outlives the Release
    // below.
    const MovieResult result = control->QueryInterface(id, object);
    control->Release();
    return result;
}

} // namespace platform

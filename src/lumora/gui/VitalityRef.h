#pragma once

#include "lumora/gui/VitalityInformer.h"

#include <utility>

namespace vantr {

// A liveness reference: yields the object only while it exists.
template <class T>
class VitalityRef
{
public:
    explicit VitalityRef(T* object) : m_object(object), m_token(object->acquire_vitality_token()) {}
    VitalityRef(VitalityRef&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_token(std::exchange(other.m_token, nullptr))
    {
    }
    VitalityRef(const VitalityRef&) = delete;
    VitalityRef& operator=(const VitalityRef&) = delete;
    VitalityRef& operator=(VitalityRef&&) = delete;
    ~VitalityRef()
    {
        if (m_token)
            VitalityInformer::release_vitality_token(m_token);
    }

    // Null once the object is gone.
    T* get() const { return m_token && m_token->alive == 1 ? m_object : nullptr; }

private:
    T* m_object;
    VitalityToken* m_token;
};

} // namespace vantr

/*
 * The count covers the informer and its observers, so whoever lets go last deletes the token, even
 * long after the object is gone.
 */
#include "lumora/gui/VitalityInformer.h"

namespace vantr {

VitalityInformer::~VitalityInformer()
{
    if (m_token) {
        m_token->alive = 0;
        release_vitality_token(m_token);
    }
}

VitalityToken* VitalityInformer::acquire_vitality_token()
{
    // A new token already counts this caller, so only later callers add one.
    if (!m_token)
        m_token = new VitalityToken;
    else
        ++m_token->count;
    return m_token;
}

void VitalityInformer::release_vitality_token(VitalityToken* token)
{
    if (--token->count == 0)
        delete token;
}

} // namespace vantr

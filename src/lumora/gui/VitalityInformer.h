#pragma once

#include "lumora/gui/VitalityToken.h"

namespace vantr {

// Lets observers learn whether this object still exists without holding
// it. The token is made when the first observer asks; an object nobody
// observed never has one.
class VitalityInformer
{
public:
    VitalityInformer() = default;
    VitalityInformer(const VitalityInformer&) = delete;
    VitalityInformer& operator=(const VitalityInformer&) = delete;
    // Marks the token dead and drops the informer's hold on it.
    ~VitalityInformer();

    // The token with one more holder: the caller must release it.
    VitalityToken* acquire_vitality_token();
    static void release_vitality_token(VitalityToken* token);

private:
    VitalityToken* m_token = nullptr;
};

} // namespace vantr

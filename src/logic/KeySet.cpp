/*
 * Answers by one walk over two sorted sets whether one covers the other.
 */
#include "logic/KeySet.h"

#include <algorithm>

namespace vantr::game::logic {

bool KeySet::contains_all(const KeySet& wanted) const
{
    return std::includes(m_keys.begin(), m_keys.end(), wanted.m_keys.begin(), wanted.m_keys.end());
}

} // namespace vantr::game::logic

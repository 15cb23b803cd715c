/*
 * Reads a run of numbered tip prices from a skin once, at construction, and answers lookups from
 * the stored list.
 */
#include "logic/TipPrices.h"

#include "lumora/gui/Skin.h"

#include <algorithm>
#include <string>

namespace vantr::game::logic {

TipPrices::TipPrices(lumora::Skin* skin)
{
    if (!skin)
        return;
    const std::string path = "menu/game/tips/buy";
    for (unsigned n = 0;; ++n) {
        const std::string attribute = "cost" + std::to_string(n);
        if (!skin->value_exist(path, attribute))
            break;
        m_prices.push_back(skin->int_value(path, attribute));
    }
}

int TipPrices::cost(unsigned n) const
{
    if (m_prices.empty())
        return 0;
    // With three prices, n = 5 gives index 2; the empty check above keeps size() - 1 from
    // wrapping.
    return m_prices[std::min<std::size_t>(n, m_prices.size() - 1)];
}

} // namespace vantr::game::logic

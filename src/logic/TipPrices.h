#pragma once

#include <vector>

namespace vantr::lumora {
class Skin;
}

namespace vantr::game::logic {

// The prices of bought tips: "menu/game/tips/buy" "cost0", "cost1", ... of
// a skin, up to the first missing number.
class TipPrices
{
public:
    // No skin: no prices.
    explicit TipPrices(lumora::Skin* skin);

    // The price of tip number n; the last price beyond the table, 0 without one.
    int cost(unsigned n) const;

private:
    std::vector<int> m_prices;
};

} // namespace vantr::game::logic

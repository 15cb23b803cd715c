#pragma once

namespace vantr {

// Logs "EXPECT: " and the text on the unnamed error channel.
void expect_failed(const char* text);

} // namespace vantr

// A soft check: when the condition is false, logs it and goes on. Yields
// the condition's truth, so the caller can take its own fallback:
//     if (!VANTR_EXPECT(player)) return {};
#define VANTR_EXPECT(condition) \
    (static_cast<bool>(condition) ? true : (::vantr::expect_failed(#condition), false))

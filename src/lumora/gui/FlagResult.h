#pragma once

namespace vantr::lumora {

// A one-flag answer, no unless set.
class FlagResult
{
public:
    FlagResult() = default;
    explicit FlagResult(bool value) : m_value(value) {}

    void set(bool value) { m_value = value; }
    bool value() const { return m_value; }
    explicit operator bool() const { return m_value; }

private:
    bool m_value = false;
};

} // namespace vantr::lumora

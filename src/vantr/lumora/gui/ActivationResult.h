#pragma once

namespace vantr::lumora {

// A control's answer whether it takes part in an event; no unless set.
class ActivationResult
{
public:
    ActivationResult() = default;
    explicit ActivationResult(bool value) : m_value(value) {}

    void set(bool value) { m_value = value; }
    bool value() const { return m_value; }
    explicit operator bool() const { return m_value; }

private:
    bool m_value = false;
};

} // namespace vantr::lumora

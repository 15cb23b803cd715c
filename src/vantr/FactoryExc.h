#pragma once

#include "vantr/Exception.h"

#include <cstdint>
#include <string>

namespace vantr {

// A factory that cannot be found or cannot serve: "Factory<text> not found".
class FactoryExc : public Exception
{
public:
    explicit FactoryExc(std::string text, std::int32_t value = 0);

    const std::string& text() const noexcept { return m_text; }
    std::int32_t value() const noexcept { return m_value; }

protected:
    void describe(char* buffer) const noexcept override;

private:
    std::string m_text;
    std::int32_t m_value;
};

// Reports a FactoryExc with the text (and breaks into the debugger when the
// report asks for it), then throws it.
[[noreturn]] void throw_factory_exception(const char* text);
[[noreturn]] void throw_factory_exception(const std::string& text);

} // namespace vantr

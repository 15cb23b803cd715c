/*
 * Builds the missing-factory exception and reports it before throwing. The base message stays
 * unset, so the first what() composes it through describe.
 */
#include "vantr/FactoryExc.h"

#include "vantr/FailureReport.h"
#include "vantr/Throw.h"

#include <cstdio>

namespace vantr {

FactoryExc::FactoryExc(std::string text, std::int32_t value) : m_text(std::move(text)), m_value(value) {}

void FactoryExc::describe(char* buffer) const noexcept
{
    // The text "class A" gives "Factory<class A> not found"; snprintf cuts longer results to the
    // buffer and terminates them.
    std::snprintf(buffer, kMessageSize, "Factory<%s> not found", m_text.c_str());
}

void throw_factory_exception(const std::string& text)
{
    const FactoryExc failure(text);
    if (report_failure(CodePlace{__FILE__, __LINE__, "vantr::throw_factory_exception"}, failure))
        break_into_debugger();
    throw failure;
}

void throw_factory_exception(const char* text)
{
    throw_factory_exception(std::string(text ? text : ""));
}

} // namespace vantr

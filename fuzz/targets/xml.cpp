// The framework's XML reader: every encoding it recognises, tags,
// attributes, entities and text, up to the end or the first error.
#include "framework/app/xml/XMLParser.h"

#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vorn::XMLParser parser;
    if (!parser.OpenFile(fuzzsupport::InputFile(data, size, "input.xml")))
        return 0;
    Vorn::XmlElement element;
    while (parser.ParseXml(element)) {
    }
    return 0;
}

#include "ProductProperties.h"

#include "framework/app/xml/XMLParser.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"

#include <stdexcept>

ProductProperties ProductProperties::Read(const std::string& fileName)
{
    Vorn::XMLParser parser;
    if (!parser.OpenFile(fileName))
        throw std::runtime_error("Cannot open " + fileName);
    ProductProperties properties;
    Vorn::XmlElement element;
    std::wstring root;
    bool hasName = false;
    bool hasVersion = false;
    while (parser.ParseXml(element)) {
        if (element.type != Vorn::XmlElement::Start)
            continue;
        if (root.empty()) {
            root = element.value;
            continue;
        }
        // "app" directly below the root element.
        if (element.path != root || element.value != L"app")
            continue;
        if (const auto name = element.attributes.find(L"ProdName"); name != element.attributes.end()) {
            properties.mProductName = platform::wide_to_ansi(name->second);
            hasName = true;
        }
        if (const auto version = element.attributes.find(L"ProductVersion"); version != element.attributes.end()) {
            properties.mProductVersion = platform::wide_to_ansi(version->second);
            hasVersion = true;
        }
    }
    if (parser.Failed())
        throw std::runtime_error(fileName + ": " + platform::wide_to_ansi(parser.ErrorText()));
    if (root.empty())
        throw std::runtime_error(fileName + ": the file holds no XML element");
    // Without a name the settings' key, the single-instance lock and the
    // user's folders are named by the company alone, which still keeps what
    // the player sets: a missing value is only worth a note.
    if (!hasName)
        vantr::expect_failed("xml_reader.exists(xml_key)");
    if (!hasVersion)
        vantr::expect_failed("xml_reader.exists(xml_key)");
    return properties;
}

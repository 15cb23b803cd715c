#include "ProductProperties.h"

#include "framework/app/xml/XMLParser.h"
#include "platform/system/CodePage.h"

#include <stdexcept>

ProductProperties ProductProperties::Read(const std::string& fileName)
{
    Vorn::XMLParser parser;
    if (!parser.OpenFile(fileName))
        throw std::runtime_error("Cannot open " + fileName);
    ProductProperties properties;
    Vorn::XmlElement element;
    std::wstring root;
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
        if (const auto name = element.attributes.find(L"ProdName"); name != element.attributes.end())
            properties.mProductName = platform::wide_to_ansi(name->second);
        if (const auto version = element.attributes.find(L"ProductVersion"); version != element.attributes.end())
            properties.mProductVersion = platform::wide_to_ansi(version->second);
    }
    if (parser.Failed())
        throw std::runtime_error(fileName + ": " + platform::wide_to_ansi(parser.ErrorText()));
    // The product name names the settings' key, the single-instance lock and
    // the user's folders: without it nothing the player sets could be kept.
    if (root.empty())
        throw std::runtime_error(fileName + ": the file holds no XML element");
    if (properties.mProductName.empty())
        throw std::runtime_error(fileName + ": no product name (the \"ProdName\" attribute of \"app\")");
    return properties;
}

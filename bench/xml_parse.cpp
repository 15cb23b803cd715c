// Reading a data file of about 1 MB with the framework's XML reader, element
// by element, in the single-byte and UTF-16 forms.
#include "framework/app/xml/XMLParser.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string MakeDocument()
{
    std::string text = "<?xml version=\"1.0\"?>\n<objects>\n";
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        const std::string n = std::to_string(i);
        text += "  <!-- object " + n + " -->\n";
        text += "  <object name=\"obj_" + n + "\" group=\"g" + std::to_string(i % 17) +
                "\" pos=\"10;20\" flags=\"randomable\">\n";
        text += "    <state id=\"" + n + "\" image=\"data/images/objects/obj_" + n + ".png\"/>\n";
        text += "    <title>   The object &lt;" + n + "&gt; with   a \"quoted  part\"  </title>\n";
        text += "  </object>\n";
    }
    return text + "</objects>\n";
}

std::string Utf16(const std::string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

void ParseFile(benchmark::State& state, const std::string& bytes)
{
    const std::string path = (std::filesystem::temp_directory_path() / "bench_xml_parse.xml").string();
    std::ofstream(path, std::ios::binary) << bytes;
    Vorn::XmlElement element;
    for (auto _ : state) {
        Vorn::XMLParser parser;
        if (!parser.OpenFile(path)) {
            state.SkipWithError("cannot open the document");
            break;
        }
        int elements = 0;
        while (parser.ParseXml(element))
            ++elements;
        if (parser.Failed()) {
            state.SkipWithError("the document does not parse");
            break;
        }
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    std::filesystem::remove(path);
}

void SingleByteFile(benchmark::State& state)
{
    ParseFile(state, MakeDocument());
}
BENCHMARK(SingleByteFile)->Unit(benchmark::kMillisecond);

void Utf16File(benchmark::State& state)
{
    ParseFile(state, Utf16(MakeDocument()));
}
BENCHMARK(Utf16File)->Unit(benchmark::kMillisecond);

} // namespace

// Reading a data file of about 1 MB with the framework's XML reader, item by
// item, in the single-byte and UTF-16 forms, beside tinyxml2 and pugixml
// loading the same single-byte file. One load of each is a function of its
// own, so that an instruction count (callgrind's --toggle-collect) can be
// taken of it alone.
#include "ReferenceRatio.h"

#include "framework/app/xml/XMLParser.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>
#ifdef VANTREL_BENCH_PUGIXML
#include <pugixml.hpp>
#endif

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Game-like data: scenes holding objects with several attributes, nested
// states and regions, entities in attributes and texts, comments.
std::string MakeDocument()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<level name=\"demo\" version=\"3\">\n";
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        const std::string n = std::to_string(i);
        text += "  <!-- scene " + n + " -->\n";
        text += "  <scene id=\"scene_" + n + "\" background=\"data/images/scenes/bg_" + n +
                ".jpg\" music=\"theme&amp;" + std::to_string(i % 5) + "\">\n";
        for (int k = 0; k < 4; ++k) {
            const std::string m = n + "_" + std::to_string(k);
            text += "    <object name=\"obj_" + m + "\" group=\"g" + std::to_string((i + k) % 17) + "\" pos=\"" +
                    std::to_string(k * 37 % 1024) + ";" + std::to_string(i * 13 % 768) +
                    "\" flags=\"randomable\" layer=\"" + std::to_string(k) + "\">\n";
            text += "      <state id=\"" + std::to_string(k) + "\" image=\"data/images/objects/obj_" + m +
                    ".png\" alpha=\"255\"/>\n";
            text += "      <region x=\"" + std::to_string(k * 10) + "\" y=\"20\" w=\"64\" h=\"48\"/>\n";
            text += "      <title>   The object &lt;" + m +
                    "&gt; with   a \"quoted  part\" &amp; more  </title>\n";
            text += "    </object>\n";
        }
        text += "    <hint delay=\"30\">Look &quot;closer&quot; near the window</hint>\n";
        text += "  </scene>\n";
    }
    return text + "</level>\n";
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

// The document written to a temporary file for the run of one benchmark.
class DocumentFile
{
public:
    explicit DocumentFile(const std::string& bytes)
        : m_path((std::filesystem::temp_directory_path() / "bench_xml_parse.xml").string()), m_size(bytes.size())
    {
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~DocumentFile() { std::filesystem::remove(m_path); }
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    const std::string& Path() const { return m_path; }
    int64_t Size() const { return static_cast<int64_t>(m_size); }

private:
    std::string m_path;
    size_t m_size;
};

// The items of the document at `path`; -1 when it cannot be read whole.
[[gnu::noinline]] int ParseOnce(const std::string& path)
{
    Vorn::XMLParser parser;
    if (!parser.OpenFile(path))
        return -1;
    Vorn::XmlElement element;
    int items = 0;
    while (parser.ParseXml(element))
        ++items;
    return parser.Failed() ? -1 : items;
}

void ParseFile(benchmark::State& state, const std::string& bytes, bool reportRatio)
{
    const DocumentFile file(bytes);
    bench::LoopTimer timer;
    for (auto _ : state) {
        const int items = ParseOnce(file.Path());
        if (items < 0) {
            state.SkipWithError("the document does not parse");
            return;
        }
        benchmark::DoNotOptimize(items);
    }
    if (reportRatio) {
        bench::ReportRatio("tinyxml2", state, timer);
        bench::ReportRatio("pugixml", state, timer, "x_pugixml");
    }
    state.SetBytesProcessed(state.iterations() * file.Size());
}

int CountElements(const tinyxml2::XMLElement* element)
{
    int count = 0;
    for (; element != nullptr; element = element->NextSiblingElement())
        count += 1 + CountElements(element->FirstChildElement());
    return count;
}

// The elements of the document at `path`; -1 when it does not load.
[[gnu::noinline]] int TinyXml2Once(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return -1;
    return CountElements(document.FirstChildElement());
}

void TinyXml2File(benchmark::State& state)
{
    const DocumentFile file(MakeDocument());
    bench::LoopTimer timer;
    for (auto _ : state) {
        const int elements = TinyXml2Once(file.Path());
        if (elements < 0) {
            state.SkipWithError("tinyxml2 does not parse the document");
            return;
        }
        benchmark::DoNotOptimize(elements);
    }
    bench::RecordReference("tinyxml2", state, timer);
    state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(TinyXml2File)->Unit(benchmark::kMillisecond);

#ifdef VANTREL_BENCH_PUGIXML
int CountElements(const pugi::xml_node& parent)
{
    int count = 0;
    for (const pugi::xml_node& element : parent.children())
        if (element.type() == pugi::node_element)
            count += 1 + CountElements(element);
    return count;
}

// The elements of the document at `path`; -1 when it does not load.
[[gnu::noinline]] int PugiXmlOnce(const std::string& path)
{
    pugi::xml_document document;
    if (!document.load_file(path.c_str()))
        return -1;
    return CountElements(document);
}

void PugiXmlFile(benchmark::State& state)
{
    const DocumentFile file(MakeDocument());
    bench::LoopTimer timer;
    for (auto _ : state) {
        const int elements = PugiXmlOnce(file.Path());
        if (elements < 0) {
            state.SkipWithError("pugixml does not parse the document");
            return;
        }
        benchmark::DoNotOptimize(elements);
    }
    bench::RecordReference("pugixml", state, timer);
    state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(PugiXmlFile)->Unit(benchmark::kMillisecond);
#endif

void SingleByteFile(benchmark::State& state)
{
    ParseFile(state, MakeDocument(), true);
}
BENCHMARK(SingleByteFile)->Unit(benchmark::kMillisecond);

void Utf16File(benchmark::State& state)
{
    ParseFile(state, Utf16(MakeDocument()), false);
}
BENCHMARK(Utf16File)->Unit(benchmark::kMillisecond);

} // namespace

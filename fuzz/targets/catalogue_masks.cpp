// The place editor's masks file: masks as shared handles, read the way the
// catalogue reader reads them; every mask read must then crop, expand and
// write within its bytes.
#include "core/MaskData.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/RefsPtr.h"
#include "vantr/StreamHandles.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data), size));
    vantr::io::IStream stream(&input);
    stream.exceptions(0);
    stream.read_header();
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::int32_t count = 0;
    stream.read_pod4(count);
    std::vector<vantr::RefsPtr<vantr::game::core::MaskData>> masks;
    for (std::int32_t i = 0; i < count && i < 64 && stream; ++i) {
        std::string key;
        vantr::io::read_string(stream, key);
        vantr::RefsPtr<vantr::game::core::MaskData> mask;
        vantr::io::read_handle(stream, mask);
        if (stream && mask)
            masks.push_back(mask);
    }
    for (const auto& mask : masks) {
        mask->expand();
        mask->crop();
        std::stringbuf output;
        vantr::io::OStream out(&output);
        mask->write(out);
    }
    return 0;
}

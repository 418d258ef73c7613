// libFuzzer target for the save reader: any input either reads or fails with a FormatError; what
// reads must write and read back the same.
#include <cstdlib>

#include "data/nrbf/nrbf_reader.hpp"
#include "data/nrbf/nrbf_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameData record;
    try {
        record = nrbf::readGameData({data, size});
    } catch (const nrbf::FormatError& e) {
        if (e.offset() > size) std::abort();
        return 0;
    }
    if (nrbf::readGameData(nrbf::writeGameData(record, "Fuzz")) != record) std::abort();
    return 0;
}

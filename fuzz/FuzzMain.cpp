// libFuzzer entry point; VOLANTIX_FUZZ_HARNESS names the harness this executable drives.
#include "Harnesses.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    volantix::fuzz::VOLANTIX_FUZZ_HARNESS(data, size);
    return 0;
}

#include "tests/fuzz/Fuzz.h"

namespace vantor::fuzz {

std::map<std::string, Target>& targets() {
    static std::map<std::string, Target> all;
    return all;
}

}  // namespace vantor::fuzz

#ifdef VANTOR_FUZZER
// A fuzzer is built of one target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vantor::fuzz::Target target = vantor::fuzz::targets().begin()->second;
    return target(data, size);
}
#endif

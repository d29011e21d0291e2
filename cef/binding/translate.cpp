#include "binding/translate.h"

namespace cefbind {

namespace detail {
std::atomic<long> gLiveCppToC{0};
std::atomic<long> gLiveCToCpp{0};
}  // namespace detail

long LiveCppToC() { return detail::gLiveCppToC.load(std::memory_order_relaxed); }
long LiveCToCpp() { return detail::gLiveCToCpp.load(std::memory_order_relaxed); }

}  // namespace cefbind

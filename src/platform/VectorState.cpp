#include "platform/VectorState.h"

namespace karvo {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

__attribute__((target("avx"))) void ZeroUpper() {
    __builtin_ia32_vzeroupper();
}

bool HasAvx() {
    // The processor's features may be asked before main runs, once they are known.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

} // namespace

void ClearUpperVectorState() {
    if (HasAvx()) ZeroUpper();
}

#else

void ClearUpperVectorState() {}

#endif

} // namespace karvo

#include "CpuPaths.h"

#include <atomic>

namespace tinrack
{
namespace
{
const bool processorHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports ("avx2"));
std::atomic<bool> avx2Allowed { true };
} // namespace

bool avx2PathInUse() noexcept { return processorHasAvx2 && avx2Allowed.load (std::memory_order_relaxed); }

void allowAvx2Path (bool allowed) noexcept { avx2Allowed.store (allowed, std::memory_order_relaxed); }
} // namespace tinrack

#pragma once

// The vector type the kernels are written over, and each path's registers.
// Included only by the kernels' sources (the *Kernels.cpp files), which are
// compiled once per path with that path's instruction set.

#include "CpuPaths.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if ! defined(TINRACK5_PATH)
#error "kernels are compiled once per path, in the path's objects (processing/CMakeLists.txt)"
#endif

#if defined(__x86_64__) || defined(__aarch64__)
#include <xsimd/xsimd.hpp>
#endif

namespace tinrack
{
// The scalar path's register: n doubles, one operation each.
template <size_t n>
struct PlainLanes
{
    std::array<double, n> lanes;
};

// Doubles, as many as a register of the path holds, with the operations the
// kernels need: load, store, arithmetic, compare, select and lane access,
// plus the bit-level steps of the logarithm and exponential. `Register` is an
// xsimd batch of doubles, or PlainLanes on the scalar path. Every operation is
// the IEEE one lane by lane, so all paths give the same bits.
template <typename Register>
class Doubles
{
    template <typename Other>
    struct IsPlain : std::false_type
    {
    };

    template <size_t n>
    struct IsPlain<PlainLanes<n>> : std::true_type
    {
    };

    static constexpr bool plain = IsPlain<Register>::value;

public:
    static constexpr size_t count = sizeof (Register) / sizeof (double);

    template <typename Other>
    struct MaskOf
    {
        using Type = typename Other::batch_bool_type;
    };

    template <size_t n>
    struct MaskOf<PlainLanes<n>>
    {
        using Type = std::array<bool, n>;
    };

    // A truth value per lane, from comparisons.
    using Mask = typename MaskOf<Register>::Type;

    Doubles() noexcept
        : Doubles (0.0)
    {
    }

    // Every lane the same value: arithmetic with a plain double takes this.
    Doubles (double everyLane) noexcept
    {
        if constexpr (plain)
            value.lanes.fill (everyLane);
        else
            value = Register (everyLane);
    }

    static Doubles load (const double* from) noexcept
    {
        Doubles loaded;

        if constexpr (plain)
            std::memcpy (loaded.value.lanes.data(), from, sizeof (double) * count);
        else
            loaded.value = Register::load_unaligned (from);

        return loaded;
    }

    void store (double* to) const noexcept
    {
        if constexpr (plain)
            std::memcpy (to, value.lanes.data(), sizeof (double) * count);
        else
            value.store_unaligned (to);
    }

    std::array<double, count> lanes() const noexcept
    {
        std::array<double, count> all;
        store (all.data());
        return all;
    }

    // One value per lane, the lowest first: put together in registers, without
    // a round trip through memory, which would stall on the stores.
    template <typename... Others>
    static Doubles ofLanes (double lowest, Others... others) noexcept
    {
        static_assert (sizeof...(Others) + 1 == count, "one value per lane");
        Doubles d;

        if constexpr (plain)
            d.value.lanes = { lowest, others... };
        else
            d.value = Register { lowest, others... };

        return d;
    }

    double lane (size_t index) const noexcept { return lanes()[index]; }

    // A bit pattern in every lane.
    static Doubles ofBits (uint64_t bits) noexcept
    {
        double everyLane;
        std::memcpy (&everyLane, &bits, sizeof everyLane);
        return Doubles (everyLane);
    }

    friend Doubles operator+ (Doubles a, Doubles b) noexcept
    {
        return lanewise (a, b, [] (auto x, auto y) { return x + y; });
    }

    friend Doubles operator- (Doubles a, Doubles b) noexcept
    {
        return lanewise (a, b, [] (auto x, auto y) { return x - y; });
    }

    friend Doubles operator* (Doubles a, Doubles b) noexcept
    {
        return lanewise (a, b, [] (auto x, auto y) { return x * y; });
    }

    friend Doubles operator/ (Doubles a, Doubles b) noexcept
    {
        return lanewise (a, b, [] (auto x, auto y) { return x / y; });
    }

    // The bits of each lane, as of a double.
    friend Doubles operator& (Doubles a, Doubles b) noexcept
    {
        return bitwise (a, b, [] (auto x, auto y) { return x & y; });
    }
    friend Doubles operator| (Doubles a, Doubles b) noexcept
    {
        return bitwise (a, b, [] (auto x, auto y) { return x | y; });
    }

    Doubles& operator+= (Doubles other) noexcept { return *this = *this + other; }

    friend Doubles operator- (Doubles a) noexcept
    {
        if constexpr (plain)
            return lanewise (a, a, [] (auto x, auto) { return -x; });
        else
            return fromRegister (-a.value);
    }

    friend Mask operator<(Doubles a, Doubles b) noexcept
    {
        return compare (a, b, [] (auto x, auto y) { return x < y; });
    }
    friend Mask operator> (Doubles a, Doubles b) noexcept
    {
        return compare (a, b, [] (auto x, auto y) { return x > y; });
    }
    friend Mask operator<= (Doubles a, Doubles b) noexcept
    {
        return compare (a, b, [] (auto x, auto y) { return x <= y; });
    }
    friend Mask operator>= (Doubles a, Doubles b) noexcept
    {
        return compare (a, b, [] (auto x, auto y) { return x >= y; });
    }

    // Lane by lane: where the mask is set, `whereSet`, elsewhere `otherwise`.
    friend Doubles select (const Mask& mask, Doubles whereSet, Doubles otherwise) noexcept
    {
        if constexpr (plain)
        {
            Doubles chosen;

            for (size_t i = 0; i < count; ++i)
                chosen.value.lanes[i] = mask[i] ? whereSet.value.lanes[i] : otherwise.value.lanes[i];

            return chosen;
        }
        else
        {
            return fromRegister (xsimd::select (mask, whereSet.value, otherwise.value));
        }
    }

    // The sign bit cleared.
    friend Doubles absolute (Doubles a) noexcept
    {
        return bitwise (a, ofBits (~signBit), [] (auto x, auto y) { return x & y; });
    }

    // |magnitude| with the sign of `sign`.
    friend Doubles withSignOf (Doubles magnitude, Doubles sign) noexcept
    {
        return absolute (magnitude) | (sign & ofBits (signBit));
    }

    // b where a < b, otherwise a (also where either is not a number): x86-64's
    // maxpd (b, a) and minpd (b, a) choose exactly so, in one instruction.
    friend Doubles maximum (Doubles a, Doubles b) noexcept
    {
#if defined(__x86_64__)
        if constexpr (! plain)
            return fromRegister (xsimd::max (b.value, a.value));
#endif
        return select (a < b, b, a);
    }

    // b where b < a, otherwise a (also where either is not a number).
    friend Doubles minimum (Doubles a, Doubles b) noexcept
    {
#if defined(__x86_64__)
        if constexpr (! plain)
            return fromRegister (xsimd::min (b.value, a.value));
#endif
        return select (b < a, b, a);
    }

    // The bits of each lane moved by `places` towards the top or the bottom,
    // zeros shifted in.
    Doubles bitsShiftedUp (int places) const noexcept
    {
        return shifted (*this, [places] (auto bits) { return bits << places; });
    }

    Doubles bitsShiftedDown (int places) const noexcept
    {
        return shifted (*this, [places] (auto bits) { return bits >> places; });
    }

private:
    static constexpr uint64_t signBit = 0x8000000000000000ULL;

    Register value;

    static Doubles fromRegister (const Register& r) noexcept
    {
        Doubles d;
        d.value = r;
        return d;
    }

    template <typename Operation>
    static Doubles lanewise (Doubles a, Doubles b, Operation operation) noexcept
    {
        if constexpr (plain)
        {
            Doubles result;

            for (size_t i = 0; i < count; ++i)
                result.value.lanes[i] = operation (a.value.lanes[i], b.value.lanes[i]);

            return result;
        }
        else
        {
            return fromRegister (operation (a.value, b.value));
        }
    }

    template <typename Operation>
    static Mask compare (Doubles a, Doubles b, Operation operation) noexcept
    {
        if constexpr (plain)
        {
            Mask result;

            for (size_t i = 0; i < count; ++i)
                result[i] = operation (a.value.lanes[i], b.value.lanes[i]);

            return result;
        }
        else
        {
            return operation (a.value, b.value);
        }
    }

    static uint64_t bitsOf (double x) noexcept
    {
        uint64_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    static double ofBitsScalar (uint64_t bits) noexcept
    {
        double x;
        std::memcpy (&x, &bits, sizeof x);
        return x;
    }

    // As lanewise, on the bits of each lane: plain lanes take them out of the
    // doubles and put them back.
    template <typename Operation>
    static Doubles bitwise (Doubles a, Doubles b, Operation operation) noexcept
    {
        if constexpr (plain)
            return lanewise (
                a, b, [operation] (double x, double y) { return ofBitsScalar (operation (bitsOf (x), bitsOf (y))); });
        else
            return lanewise (a, b, operation);
    }

    template <typename Operation>
    static Doubles shifted (Doubles a, Operation operation) noexcept
    {
        if constexpr (plain)
        {
            Doubles result;

            for (size_t i = 0; i < count; ++i)
                result.value.lanes[i] = ofBitsScalar (operation (bitsOf (a.value.lanes[i])));

            return result;
        }
        else
        {
            using Bits = xsimd::batch<uint64_t, typename Register::arch_type>;
            return fromRegister (xsimd::bitwise_cast<Register> (operation (xsimd::bitwise_cast<Bits> (a.value))));
        }
    }
};

// Whether every lane of a comparison's result is set.
template <size_t n>
bool allOf (const std::array<bool, n>& mask) noexcept
{
    for (const auto set : mask)
        if (! set)
            return false;

    return true;
}

#if defined(__x86_64__) || defined(__aarch64__)
template <typename T, typename Arch>
bool allOf (const xsimd::batch_bool<T, Arch>& mask) noexcept
{
    return xsimd::all (mask);
}
#endif

// Two registers side by side in one twice as wide (xsimd 8 has no operation
// for it): the lanes put together in registers, not through memory.
template <typename Wide, typename Half, size_t... index>
Wide joined (Half low, Half high, std::index_sequence<index...>) noexcept
{
    const auto lows = low.lanes(), highs = high.lanes();
    return Wide::ofLanes (lows[index]..., highs[index]...);
}

template <typename Wide, typename Half>
Wide joined (Half low, Half high) noexcept
{
    static_assert (Wide::count == 2 * Half::count);
    return joined<Wide> (low, high, std::make_index_sequence<Half::count> {});
}

// Each path's registers: Pair holds the two channels of one sample (a mono
// section runs with silence beside its channel), Wide as many values as one
// operation of the path takes, for loops over arrays.
template <typename Path>
struct PathVectors;

template <>
struct PathVectors<ScalarPath>
{
    using Pair = Doubles<PlainLanes<2>>;
    using Wide = Doubles<PlainLanes<2>>;
};

#if defined(__x86_64__)
template <>
struct PathVectors<Sse2Path>
{
    using Pair = Doubles<xsimd::batch<double, xsimd::sse2>>;
    using Wide = Pair;
};

#if XSIMD_WITH_AVX2
// The pairs in the AVX2 objects are a register of their own type (the VEX
// forms of the 128-bit instructions), so that none of their functions is
// shared with the baseline's objects.
template <>
struct PathVectors<Avx2Path>
{
    using Pair = Doubles<xsimd::batch<double, xsimd::sse4_2>>;
    using Wide = Doubles<xsimd::batch<double, xsimd::avx2>>;
};
#endif
#endif

#if defined(__aarch64__)
template <>
struct PathVectors<NeonPath>
{
    using Pair = Doubles<xsimd::batch<double, xsimd::neon64>>;
    using Wide = Pair;
};
#endif

using PathInThisBuild = TINRACK5_PATH;

// What the build gave these objects must be what the path needs: a kernel
// must not run on fewer lanes or older instructions than its path promises.
static_assert (sizeof (PathVectors<PathInThisBuild>) > 0, "the path's registers are not available in these objects");
} // namespace tinrack

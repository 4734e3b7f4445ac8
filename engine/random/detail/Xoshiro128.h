#pragma once
// The generator behind engine::Random and engine::SystemRandom: xoshiro128** seeded through
// splitmix32, with our own range reduction, so a seed gives the same numbers on every platform and
// standard library (std distributions are not specified bit for bit).
#include <array>
#include <cstdint>

namespace engine::detail {

class Xoshiro128 {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit Xoshiro128(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        std::uint32_t x = seed;
        for (auto& word : _state) word = SplitMix32(x);
    }

    std::uint32_t Next() {
        const std::uint32_t result = Rotl(_state[1] * 5u, 7) * 9u;
        const std::uint32_t t = _state[1] << 9;
        _state[2] ^= _state[0];
        _state[3] ^= _state[1];
        _state[1] ^= _state[2];
        _state[0] ^= _state[3];
        _state[2] ^= t;
        _state[3] = Rotl(_state[3], 11);
        return result;
    }

    // Uniform over [0, range); range 0 stands for 2^32. Unbiased (Lemire's multiply-and-reject).
    std::uint32_t Below(std::uint32_t range) {
        if (range == 0) return Next();
        std::uint64_t product = std::uint64_t(Next()) * range;
        auto low = static_cast<std::uint32_t>(product);
        if (low < range) {
            const std::uint32_t threshold = (0u - range) % range;
            while (low < threshold) {
                product = std::uint64_t(Next()) * range;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    // [0, 1] with both ends reachable: 24 random bits over 2^24 - 1 (exact division, so 1 is 1).
    float UnitInclusive() { return float(Next() >> 8) / 16777215.0f; }

    // [0, 1): 53 random bits.
    double UnitExclusive() {
        const std::uint64_t high = Next() >> 5; // 27 bits
        const std::uint64_t low = Next() >> 6;  // 26 bits
        return double((high << 26) | low) * (1.0 / 9007199254740992.0);
    }

    const State& GetState() const { return _state; }
    void SetState(const State& state) {
        _state = state;
        if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1; // all-zero never leaves zero
    }

private:
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    static std::uint32_t SplitMix32(std::uint32_t& x) {
        std::uint32_t z = (x += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        return z ^ (z >> 16);
    }

    State _state{};
};

} // namespace engine::detail

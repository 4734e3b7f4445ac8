#pragma once
// A sound made into samples: mono, signed 16 bit, at SampleRate. Index is its place among the
// package's tracks or sounds, so a back end can keep its own data per clip in a plain array.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string Name;
    std::vector<std::int16_t> Samples;
    int SampleRate = 22050;
    bool Loops = false;
    std::size_t Index = 0;
};

} // namespace engine

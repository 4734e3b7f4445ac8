#pragma once
// An authored inclusive integer range; its users accept v when Min <= v <= Max. Only content sets it:
// a range made in code is (0, 0).
#include <cstdint>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"

namespace Tumblewick::DataStructures {

class RangeInt {
public:
    std::int32_t Min() const noexcept { return _min; }
    std::int32_t Max() const noexcept { return _max; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<RangeInt>& f) {
        f.Field("Min", &RangeInt::_min);
        f.Field("Max", &RangeInt::_max);
    }

    std::int32_t _min = 0;
    std::int32_t _max = 0;
};

} // namespace Tumblewick::DataStructures

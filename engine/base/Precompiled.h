#pragma once
// Precompiled once for every module (cmake/Modules.cmake): the standard headers our code uses most,
// and fmt. Nothing of ours, so a change to our headers rebuilds only the files that include them;
// each file still includes what it uses.
#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <array>
#include <atomic>
#include <cmath>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

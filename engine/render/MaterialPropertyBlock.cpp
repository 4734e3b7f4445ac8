/*
 * Gives each distinct property name a process-wide number, searching and inserting under one lock
 * so that two threads cannot number a name twice.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <map>
#include <mutex>

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, int, std::less<>> ids;
    std::lock_guard lock(mutex);
    if (auto found = ids.find(name); found != ids.end()) return found->second;
    // Names are not removed, so size plus one is unused: the third name gets 3.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

} // namespace engine

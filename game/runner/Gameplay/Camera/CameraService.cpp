/*
 * Switches effect cameras on and off through their priority: the entry's own value when on, 0 when
 * off. Register fills a map by type; the other calls look types up there or walk a second list,
 * which points at the active entries inside the map. Those pointers hold only while the map
 * entries exist, so the two must be emptied together.
 */
#include "game/runner/Gameplay/Camera/CameraService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/core/Logger/HKLogger.h"

namespace Tumblewick::Gameplay::Camera {

namespace {
// A value without a name is shown as its number, so the messages can still identify it.
std::string TypeText(VirtualCameraType type) {
    const std::string* name = DescribeEnum(type).NameOf(type);
    return name ? *name : std::to_string(static_cast<int>(type));
}
} // namespace

// Replaces the earlier set; effects still on are forgotten without their priority being lowered.
// Given the types A, B, A, C it keeps A and B and throws at the second A.
void CameraService::Register(const std::vector<VirtualCameraData>& cameras) {
    _cameraDataDictionary.clear();
    _activeCameras.clear();
    for (const auto& data : cameras) {
        if (_cameraDataDictionary.contains(data.Type())) {
            Hearthkit::Logger::HKLogger::Warning("Camera type " + TypeText(data.Type()) + " is already registered");
            throw std::invalid_argument("An item with the same key has already been added. Key: " + TypeText(data.Type()));
        }
        // The map holds its own copies, so the caller's vector need not outlive the call. Map
        // nodes do not move on insertion, which keeps pointers to them valid.
        _cameraDataDictionary.emplace(data.Type(), data);
    }
    // Each registered camera is active at most once: effects added during the run then fit.
    _activeCameras.reserve(cameras.size());
}

const VirtualCameraData* CameraService::Find(VirtualCameraType type) {
    if (auto found = _cameraDataDictionary.find(type); found != _cameraDataDictionary.end()) return &found->second;
    // insert reports true only when the type was not in the set yet, which limits the warning to
    // one. Register does not clear that set.
    if (type != VirtualCameraType::None && _warnedTypes.insert(type).second)
        Hearthkit::Logger::HKLogger::Warning("No camera is registered for the camera effect " + TypeText(type));
    return nullptr;
}

bool CameraService::IsActive(VirtualCameraType type) const {
    return std::any_of(_activeCameras.begin(), _activeCameras.end(), [type](const VirtualCameraData* d) { return d->Type() == type; });
}

void CameraService::SetPriority(const VirtualCameraData& data, int priority) {
    // A camera that is gone is skipped, yet the callers still update their active list.
    if (auto camera = data.VirtualCamera(); camera && camera->IsAlive()) camera->SetPriority(priority);
}

void CameraService::AddCameraEffect(VirtualCameraType type) {
    const VirtualCameraData* data = Find(type);
    // Adds are not counted: two adds and then one remove leave the effect off.
    if (!data || IsActive(type)) return;
    SetPriority(*data, data->Priority());
    _activeCameras.push_back(data);
}

void CameraService::RemoveCameraEffect(VirtualCameraType type) {
    if (!Find(type)) return;
    auto active = std::find_if(_activeCameras.begin(), _activeCameras.end(), [type](const VirtualCameraData* d) { return d->Type() == type; });
    if (active == _activeCameras.end()) return;
    // The priority must be lowered first, because erase invalidates the iterator.
    SetPriority(**active, 0);
    _activeCameras.erase(active);
}

void CameraService::RemoveAllCameraEffect() {
    for (const VirtualCameraData* data : _activeCameras) SetPriority(*data, 0);
    _activeCameras.clear();
}

} // namespace Tumblewick::Gameplay::Camera

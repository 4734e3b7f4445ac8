#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/di/Types.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"

namespace Tumblewick::Gameplay::Camera {

// Keeps the scene's effect cameras by type. A type without a registered camera is warned about once
// (never None, the type of a speed action used on its own) and changes nothing.
class CameraService final : public ICameraService {
public:
    using Interfaces = engine::di::Types<ICameraService>;
    using Inject = engine::di::Deps<>;
    CameraService() = default;

    // A second entry of one type warns, then fails with std::invalid_argument; the entries after it
    // are not registered.
    void Register(const std::vector<VirtualCameraData>& cameras) override;
    void AddCameraEffect(VirtualCameraType type) override;
    void RemoveCameraEffect(VirtualCameraType type) override;
    void RemoveAllCameraEffect() override;

    // The entries whose effect is on, in the order they went on.
    const std::vector<const VirtualCameraData*>& ActiveCameras() const noexcept { return _activeCameras; }

private:
    const VirtualCameraData* Find(VirtualCameraType type);
    bool IsActive(VirtualCameraType type) const;
    static void SetPriority(const VirtualCameraData& data, int priority);

    std::map<VirtualCameraType, VirtualCameraData> _cameraDataDictionary;
    // Into the registered entries (a copy would copy each camera's reference text): Register
    // empties both together, and nothing else removes an entry.
    std::vector<const VirtualCameraData*> _activeCameras;
    std::set<VirtualCameraType> _warnedTypes;
};

} // namespace Tumblewick::Gameplay::Camera

/*
 * Dresses one block of the level: Initialize moves the object to the block's first row, configures
 * or switches off the pipe mesh, and starts a coroutine that fetches street tiles from the pool
 * one by one. If the block has a transition wall, the object also subscribes to row events, and
 * the first event at or past its row plays the particles, hides the wall and ends the
 * subscription. The _listening flag records whether that subscription is open, for both Initialize
 * and OnDisable. Tile laying runs on its own and stops at its next tile once the object or the
 * pool is gone.
 */
#include "game/runner/Level/Runtime/Environment.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Pool/IPoolService.h"
#include "game/runner/Level/Data/BlockData.h"

namespace Tumblewick::Level::Runtime {

using Gameplay::Events::CharacterReachedNewRow;

namespace {

struct PipePropertyIds {
    int TunnelLength = engine::Shader::PropertyToID("_TunnelLength");
    int SpinLength = engine::Shader::PropertyToID("_SpinLength");
    int SelectorMin = engine::Shader::PropertyToID("_SelectorMin");
    int SelectorMax = engine::Shader::PropertyToID("_SelectorMax");
    int Right = engine::Shader::PropertyToID("_Right");
    int Spin2Enabled = engine::Shader::PropertyToID("_Spin2Enabled");
    int SpinLength2 = engine::Shader::PropertyToID("_SpinLength2");
    int SelectorMin2 = engine::Shader::PropertyToID("_SelectorMin2");
    int SelectorMax2 = engine::Shader::PropertyToID("_SelectorMax2");
    int Right2 = engine::Shader::PropertyToID("_Right2");
};

// Built on the first call rather than at program start, so the shader lookups wait until a pipe
// block is set up and are then reused.
const PipePropertyIds& Ids() {
    static const PipePropertyIds ids;
    return ids;
}

} // namespace

void Environment::Initialize(int offset, const std::shared_ptr<Data::BlockData>& blockData,
                             std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                             std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<RowListeners> rowListeners) {
    _poolService = poolService;
    _eventBus = std::move(eventBus);
    _zOffset = offset;
    GetTransform()->SetPosition(engine::Vector3(0.f, 0.f, static_cast<float>(offset)));
    SetupPipe(*blockData);
    // The coroutine reads _poolService and _zOffset, so both must be set before this call.
    _streetLaid = LayStreet(SharedAs<Environment>(), blockData->Length());
    RowThatMattersChanged();
    // The flag keeps a second Initialize from subscribing twice. Without a wall there is no
    // subscription, so the particles do not play either.
    if (_transitionWall.Get() && !_listening) {
        ListenForRows(rowListeners, _eventBus, SharedAs<RowListener::Listener>());
        _listening = true;
    }
}

void Environment::SetupPipe(const Data::BlockData& blockData) {
    const auto renderer = _pipeMeshRenderer.Get();
    if (!renderer) return;
    if (!blockData.IsHighwayPipeBlock()) {
        renderer->SetEnabled(false);
        return;
    }
    const PipePropertyIds& ids = Ids();
    engine::MaterialPropertyBlock block;
    const auto& first = blockData.PipeSettings();
    block.SetInt(ids.TunnelLength, blockData.Length());
    block.SetInt(ids.SpinLength, first.SpinLength + first.SpinLanesWidth - 1);
    block.SetInt(ids.SelectorMin, first.SpinStartZ);
    // The maximum is inclusive, hence the minus one: a start of 4 and a width of 3 select 4 to 6.
    block.SetInt(ids.SelectorMax, first.SpinStartZ + first.SpinLanesWidth - 1);
    block.SetInt(ids.Right, first.SpinStartsOnRightSide ? 1 : 0);
    block.SetInt(ids.Spin2Enabled, blockData.SecondSpinEnabled() ? 1 : 0);
    // With the second spin off, its flag above is 0 and none of its other values are sent.
    if (blockData.SecondSpinEnabled()) {
        const auto& second = blockData.PipeSettings2();
        block.SetInt(ids.SpinLength2, second.SpinLength + second.SpinLanesWidth - 1);
        block.SetInt(ids.SelectorMin2, second.SpinStartZ);
        block.SetInt(ids.SelectorMax2, second.SpinStartZ + second.SpinLanesWidth - 1);
        block.SetInt(ids.Right2, second.SpinStartsOnRightSide ? 1 : 0);
    }
    renderer->SetPropertyBlock(block);
}

// Takes a weak pointer so that a wait for the pool does not keep the environment alive. A length
// of 5 places tiles at offsets 0, 2 and 4; a length of 0 places none.
engine::Task<> Environment::LayStreet(std::weak_ptr<Environment> self, int length) {
    for (int i = 0; i < length; i += StreetTileSpacing) {
        auto environment = self.lock();
        if (!environment || !environment->IsAlive()) co_return;
        auto pool = environment->_poolService.lock();
        if (!pool) co_return;
        // Everything the request needs is copied out here, because the strong reference is dropped
        // before the wait.
        const auto address = environment->_streetAssetAddress;
        const auto parent = environment->GetTransform();
        const float z = static_cast<float>(environment->_zOffset + i);
        environment.reset();
        auto lend = pool->GetPooledObjectAsync(address, parent);
        auto tile = co_await lend;
        // A tile the pool could not supply leaves a gap, and the loop goes on with the next.
        if (tile) tile->GetTransform()->SetPosition(engine::Vector3(1.f, 0.f, z));
    }
}

engine::Task<> Environment::OnEvent(CharacterReachedNewRow eventInstance) {
    // At or past, not equal, so the wall still opens if the event for the exact row was missed.
    if (eventInstance.Z >= _zOffset) {
        if (auto pfx = _transitionParticleSystem.Get()) pfx->Play(true);
        if (auto wall = _transitionWall.Get()) wall->SetActive(false);
        StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
        _listening = false;
    }
    return engine::Task<>::Completed();
}

void Environment::OnDisable() {
    if (_listening) StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
    // Clearing the flag lets a later Initialize subscribe again.
    _listening = false;
}

void Environment::Describe(engine::content::Fields<Environment>& fields) {
    fields.Field("StreetAssetAddress", &Environment::_streetAssetAddress);
    fields.Field("PipeMeshRenderer", &Environment::_pipeMeshRenderer);
    fields.Field("TransitionWall", &Environment::_transitionWall);
    fields.Field("TransitionParticleSystem", &Environment::_transitionParticleSystem);
}

void Street::Describe(engine::content::Fields<Street>&) {}

TW_REGISTER_COMPONENT(Environment);
TW_REGISTER_COMPONENT(Street);

} // namespace Tumblewick::Level::Runtime

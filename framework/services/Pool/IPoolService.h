#pragma once
// Lends scene objects made from object templates and takes them back. Pools are stacks keyed by the
// template's object name, under one root object kept across scene loads. A template is named by
// address, by key, by pool definition, or by the class of a pooled component (through the
// PoolDefinitionProvider's entry of the class's simple name).
//
// The typed forms are templates over the virtual operations: the component forms lend the object
// and give its own component of type T (null when it has none; the object stays lent).
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "framework/services/AssetCatalog/AssetAddress.h"
#include "framework/services/Pool/IPoolDefinition.h"

#include <memory>
#include <string>

namespace Hearthkit::Pool {

// Which operation lends by component class, for the text of its failure.
enum class PoolLendForm { Component, Object };

class IPoolService {
public:
    using GameObjectPtr = std::shared_ptr<engine::GameObject>;
    using TransformPtr = std::shared_ptr<engine::Transform>;

    virtual ~IPoolService() = default;

    template <class T>
    engine::Task<std::shared_ptr<T>> GetPooledComponentAsync(TransformPtr parent = nullptr) {
        return ComponentOf<T>(GetPooledObjectByClassNameAsync(ClassNameOf<T>(), std::move(parent), PoolLendForm::Component));
    }
    template <class T>
    engine::Task<std::shared_ptr<T>> GetPooledComponentAsync(const AssetCatalog::AssetAddress& address, TransformPtr parent = nullptr) {
        return ComponentOf<T>(GetPooledObjectAsync(address, std::move(parent)));
    }
    template <class T>
    engine::Task<std::shared_ptr<T>> GetPooledComponentAsync(const std::string& key, TransformPtr parent = nullptr) {
        return ComponentOf<T>(GetPooledObjectAsync(key, std::move(parent)));
    }
    template <class T>
    engine::Task<std::shared_ptr<T>> GetPooledComponentAsync(const IPoolDefinition& definition, TransformPtr parent = nullptr) {
        return ComponentOf<T>(GetPooledObjectAsync(definition, std::move(parent)));
    }
    // T only picks the definition.
    template <class T>
    engine::Task<GameObjectPtr> GetPooledObjectAsync(TransformPtr parent = nullptr) {
        return GetPooledObjectByClassNameAsync(ClassNameOf<T>(), std::move(parent), PoolLendForm::Object);
    }

    virtual engine::Task<GameObjectPtr> GetPooledObjectAsync(const AssetCatalog::AssetAddress& address, TransformPtr parent = nullptr) = 0;
    virtual engine::Task<GameObjectPtr> GetPooledObjectAsync(const std::string& key, TransformPtr parent = nullptr) = 0;
    virtual engine::Task<GameObjectPtr> GetPooledObjectAsync(const IPoolDefinition& definition, TransformPtr parent = nullptr) = 0;
    // The lend through the provider's definition for a component class's simple name.
    virtual engine::Task<GameObjectPtr> GetPooledObjectByClassNameAsync(const std::string& componentClassName, TransformPtr parent,
                                                                        PoolLendForm form) = 0;

    virtual void ReturnAllPooledChildren(GameObjectPtr container) = 0;
    virtual void ReturnPooledObject(GameObjectPtr object) = 0;
    virtual void ReturnPooledObject(const std::string& assetName, GameObjectPtr object) = 0;

    // The simple class name a component class is pooled under.
    template <class T>
    static std::string ClassNameOf() {
        return engine::SimpleTypeName<T>();
    }

private:
    template <class T>
    static engine::Task<std::shared_ptr<T>> ComponentOf(engine::Task<GameObjectPtr> lend) {
        GameObjectPtr object = co_await lend;
        co_return object ? object->GetComponent<T>() : nullptr;
    }
};

} // namespace Hearthkit::Pool

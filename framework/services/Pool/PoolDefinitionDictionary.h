#pragma once
#include "framework/core/Utils/SerializedDictionary.h"
#include "framework/services/Pool/PoolDefinition.h"

#include <string>

namespace Hearthkit::Pool {

// Pool definitions by the simple class name of a pooled component.
class PoolDefinitionDictionary : public Utils::SerializedDictionary<std::string, PoolDefinition> {
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PoolDefinitionDictionary>& fields) {
        fields.Base<Utils::SerializedDictionary<std::string, PoolDefinition>>();
    }
};

} // namespace Hearthkit::Pool

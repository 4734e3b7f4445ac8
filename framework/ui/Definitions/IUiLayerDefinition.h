#pragma once
// A layer's definition: its name, drawing order, canvas render mode and whether the back key
// closes its views. Compared by identity everywhere.
#include "engine/ui/Canvas.h"

#include <string>

namespace Hearthkit::Ui::Definitions {

class IUiLayerDefinition {
public:
    virtual ~IUiLayerDefinition() = default;
    virtual bool InteractWithBackButton() const = 0;
    virtual const std::string& Name() const = 0;
    virtual int Order() const = 0;
    virtual engine::RenderMode RenderMode() const = 0;
};

} // namespace Hearthkit::Ui::Definitions

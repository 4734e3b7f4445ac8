#pragma once

namespace Tumblewick::Title::Models {

// Marks the models that the title data stores under their class names.
class IModel {};

} // namespace Tumblewick::Title::Models

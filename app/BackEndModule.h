#pragma once
// Loads a back end's module (a shared object built beside the executable) so that it registers
// itself: looked up beside the running executable only, never on a search path or from the
// working directory, and kept loaded to the end (SDL's threads and handlers outlive any one use).
#include <string>

namespace Tumblewick::App {

// True when the module file of that name beside the executable loaded; false with `why`, which
// names the back end as `what` ("the window back end").
bool LoadBackEndModule(const std::string& fileName, const std::string& what, std::string& why);

} // namespace Tumblewick::App

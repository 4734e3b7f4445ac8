#pragma once

namespace Hearthkit::Ui::View {

// The data a screen is opened with.
class IUiData {
public:
    virtual ~IUiData() = default;
};

} // namespace Hearthkit::Ui::View

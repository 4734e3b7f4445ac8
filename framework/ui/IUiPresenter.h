#pragma once

namespace Hearthkit::Ui {

// The presenters that hold screens' logic; each view gets a fresh one when it is created.
class IUiPresenter {
public:
    virtual ~IUiPresenter() = default;
};

} // namespace Hearthkit::Ui

#pragma once

namespace Tumblewick::Pause {

// What the pause popup's presenter asks of its view.
class IPausePopupView {
public:
    virtual ~IPausePopupView() = default;
    virtual void ClosePopup() = 0;
};

} // namespace Tumblewick::Pause

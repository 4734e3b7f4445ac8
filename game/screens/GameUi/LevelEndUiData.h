#pragma once
// The screen data of the end-of-run popups: the coins collected in the run when the popup was asked for.
#include "framework/ui/View/IUiData.h"

namespace Tumblewick::Ui {

class LevelEndUiData final : public Hearthkit::Ui::View::IUiData {
public:
    explicit LevelEndUiData(int coinsWon) : CoinsWon(coinsWon) {}
    const int CoinsWon;
};

} // namespace Tumblewick::Ui

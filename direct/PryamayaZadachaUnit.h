#pragma once

#include "coord/CoordDlg.h"

#include <memory>

namespace Ui {
class TPryamayaZadachaDlg;
}

// The direct problem's dialog: a point's coordinates, a direction angle and a distance give
// the new point and the differences of the coordinates. The sketch shows the given point,
// the new point and the direction to it.
class TPryamayaZadachaDlg : public TCoordDlg
{
    Q_OBJECT

public:
    TPryamayaZadachaDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent = nullptr);
    ~TPryamayaZadachaDlg() override;

protected:
    void bbRunClick() override;
    void clearFields() override;

private:
    std::unique_ptr<Ui::TPryamayaZadachaDlg> ui;
};

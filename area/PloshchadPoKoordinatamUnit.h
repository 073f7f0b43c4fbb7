#pragma once

#include "coord/CoordDlg.h"

#include <memory>

namespace Ui {
class TPloshchadPoKoordinatamDlg;
}

// The area's dialog: the table of a polygon's vertices gives its area in square metres and
// in hectares and its perimeter. The sketch shows the vertices with their names and the
// polygon through them.
class TPloshchadPoKoordinatamDlg : public TCoordDlg
{
    Q_OBJECT

public:
    TPloshchadPoKoordinatamDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent = nullptr);
    ~TPloshchadPoKoordinatamDlg() override;

protected:
    void bbRunClick() override;
    void clearFields() override;

private:
    std::unique_ptr<Ui::TPloshchadPoKoordinatamDlg> ui;
};

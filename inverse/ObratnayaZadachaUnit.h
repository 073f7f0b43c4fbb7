#pragma once

#include "coord/CoordDlg.h"

#include <memory>

namespace Ui {
class TObratnayaZadachaDlg;
}

// The inverse problem's dialog: the coordinates of two points give the direction angle from
// the first to the second, its quarter bearing, the distance and the differences of the
// coordinates. The sketch shows the two points and the direction between them as an arrow.
class TObratnayaZadachaDlg : public TCoordDlg
{
    Q_OBJECT

public:
    TObratnayaZadachaDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent = nullptr);
    ~TObratnayaZadachaDlg() override;

protected:
    void bbRunClick() override;
    void clearFields() override;

private:
    std::unique_ptr<Ui::TObratnayaZadachaDlg> ui;
};

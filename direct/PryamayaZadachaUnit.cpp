#include "direct/PryamayaZadachaUnit.h"

#include "direct/DirectProblem.h"
#include "platform/Forms.h"
#include "platform/IniFile.h"
#include "ui_PryamayaZadachaUnit.h"

TPryamayaZadachaDlg::TPryamayaZadachaDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent)
    : TCoordDlg(settings, roundDlg, DirectSection, parent)
    , ui(std::make_unique<Ui::TPryamayaZadachaDlg>())
{
    ui->setupUi(this);
    setUpForm({ ui->CaptionX2, ui->CaptionY2, ui->CaptionDX, ui->CaptionDY },
              { ui->LabelX2, ui->LabelY2, ui->LabelDX, ui->LabelDY },
              { ui->EditX1, ui->EditY1, ui->AngleMaskEditAlpha, ui->EditS });
    // The whole DMS text fits the angle field only condensed.
    Condense(*ui->AngleMaskEditAlpha);
}

TPryamayaZadachaDlg::~TPryamayaZadachaDlg() = default;

void TPryamayaZadachaDlg::clearFields()
{
    for (QLineEdit *field : { ui->EditX1, ui->EditY1, ui->EditS })
        field->clear();
    ui->AngleMaskEditAlpha->setText(QString());
}

void TPryamayaZadachaDlg::bbRunClick()
{
    const Outcome<DirectSolution> solved
        = SolveDirect({ ui->EditX1->text(), ui->EditY1->text(), typedAngle(*ui->AngleMaskEditAlpha),
                        ui->EditS->text() },
                      settings());
    if (!solved) {
        refuse(solved.refusal());
        return;
    }
    setResultText(*ui->LabelX2, solved->x2Text);
    setResultText(*ui->LabelY2, solved->y2Text);
    setResultText(*ui->LabelDX, solved->dxText);
    setResultText(*ui->LabelDY, solved->dyText);
    setSketch(CoordSketch::line(sketchPoint(QStringLiteral("1"), solved->from),
                                sketchPoint(QStringLiteral("2"), solved->to, true)));
}

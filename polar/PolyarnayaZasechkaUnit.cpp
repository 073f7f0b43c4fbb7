#include "polar/PolyarnayaZasechkaUnit.h"

#include "coord/AccuracyFields.h"
#include "platform/Forms.h"
#include "platform/IniFile.h"
#include "polar/PolarPoint.h"
#include "ui_PolyarnayaZasechkaUnit.h"

TPolyarnayaZasechkaDlg::TPolyarnayaZasechkaDlg(TIniFile &settings, TRoundDlg &roundDlg,
                                               QWidget *parent)
    : TCoordDlg(settings, roundDlg, PolarSection, parent)
    , ui(std::make_unique<Ui::TPolyarnayaZasechkaDlg>())
{
    ui->setupUi(this);
    setUpForm(
        { ui->CaptionXP, ui->CaptionYP, ui->CaptionAlpha, ui->CaptionSigmaX, ui->CaptionSigmaY,
          ui->CaptionM },
        { ui->LabelXP, ui->LabelYP, ui->LabelAlpha, ui->LabelSigmaX, ui->LabelSigmaY, ui->LabelM },
        { ui->EditXA, ui->EditYA, ui->EditXB, ui->EditYB, ui->AngleMaskEditBeta, ui->EditS,
          ui->EditSigmaAngle, ui->EditSigmaSide, ui->EditSigmaPpm, ui->EditSigmaXY });
    // The whole DMS text fits the angle field only condensed.
    Condense(*ui->AngleMaskEditBeta);
}

TPolyarnayaZasechkaDlg::~TPolyarnayaZasechkaDlg() = default;

void TPolyarnayaZasechkaDlg::clearFields()
{
    for (QLineEdit *field :
         { ui->EditXA, ui->EditYA, ui->EditXB, ui->EditYB, ui->EditS, ui->EditSigmaAngle,
           ui->EditSigmaSide, ui->EditSigmaPpm, ui->EditSigmaXY })
        field->clear();
    ui->AngleMaskEditBeta->setText(QString());
}

void TPolyarnayaZasechkaDlg::bbRunClick()
{
    const Outcome<PolarSolution> solved
        = SolvePolar({ ui->EditXA->text(), ui->EditYA->text(), ui->EditXB->text(),
                       ui->EditYB->text(), typedAngle(*ui->AngleMaskEditBeta), ui->EditS->text() },
                     settings());
    if (!solved) {
        refuse(solved.refusal());
        return;
    }
    const AccuracyFields fields { .angle = ui->EditSigmaAngle,
                                  .side = ui->EditSigmaSide,
                                  .ppm = ui->EditSigmaPpm,
                                  .point = ui->EditSigmaXY };
    const Outcome<std::optional<CoordinateAccuracy>> accuracy = fields.read();
    if (!accuracy) {
        refuse(accuracy.refusal());
        return;
    }
    setResultText(*ui->LabelXP, solved->xpText);
    setResultText(*ui->LabelYP, solved->ypText);
    setResultText(*ui->LabelAlpha, solved->alphaText);
    setSigmaTexts(*accuracy ? std::optional(PropagatePolar(*solved, **accuracy)) : std::nullopt,
                  *ui->LabelSigmaX, *ui->LabelSigmaY, *ui->LabelM);
    CoordSketch sketch;
    sketch.points = { sketchPoint(QStringLiteral("A"), solved->a),
                      sketchPoint(QStringLiteral("B"), solved->b),
                      sketchPoint(QStringLiteral("P"), solved->p, true) };
    sketch.directions = { { 0, 1 }, { 0, 2 } };
    setSketch(std::move(sketch));
}

#include "arcsection/LineynayaZasechkaUnit.h"

#include "arcsection/LinearIntersection.h"
#include "coord/AccuracyFields.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "ui_LineynayaZasechkaUnit.h"

#include <array>

TLineynayaZasechkaDlg::TLineynayaZasechkaDlg(TIniFile &settings, TRoundDlg &roundDlg,
                                             QWidget *parent)
    : TCoordDlg(settings, roundDlg, LinearIntersectionSection, parent)
    , ui(std::make_unique<Ui::TLineynayaZasechkaDlg>())
{
    ui->setupUi(this);
    setUpForm({ ui->CaptionP1, ui->CaptionP2, ui->CaptionX, ui->CaptionY, ui->CaptionSigmaX,
                ui->CaptionSigmaY, ui->CaptionM, ui->CaptionGamma },
              { ui->LabelXP1, ui->LabelYP1, ui->LabelXP2, ui->LabelYP2, ui->LabelSigmaX,
                ui->LabelSigmaY, ui->LabelM, ui->LabelSigmaX2, ui->LabelSigmaY2, ui->LabelM2,
                ui->LabelGamma },
              { ui->EditXA, ui->EditYA, ui->EditXB, ui->EditYB, ui->EditSA, ui->EditSB,
                ui->EditSigmaSide, ui->EditSigmaPpm, ui->EditSigmaXY });
}

TLineynayaZasechkaDlg::~TLineynayaZasechkaDlg() = default;

void TLineynayaZasechkaDlg::clearFields()
{
    for (QLineEdit *field : { ui->EditXA, ui->EditYA, ui->EditXB, ui->EditYB, ui->EditSA,
                              ui->EditSB, ui->EditSigmaSide, ui->EditSigmaPpm, ui->EditSigmaXY })
        field->clear();
}

void TLineynayaZasechkaDlg::bbRunClick()
{
    const Outcome<LinearIntersectionSolution> solved
        = SolveLinearIntersection({ ui->EditXA->text(), ui->EditYA->text(), ui->EditXB->text(),
                                    ui->EditYB->text(), ui->EditSA->text(), ui->EditSB->text() },
                                  settings());
    if (!solved) {
        refuse(solved.refusal());
        return;
    }
    const AccuracyFields fields { .side = ui->EditSigmaSide,
                                  .ppm = ui->EditSigmaPpm,
                                  .point = ui->EditSigmaXY };
    const Outcome<std::optional<CoordinateAccuracy>> accuracy = fields.read();
    if (!accuracy) {
        refuse(accuracy.refusal());
        return;
    }

    setResultText(*ui->LabelXP1, solved->x1Text);
    setResultText(*ui->LabelYP1, solved->y1Text);
    setResultText(*ui->LabelXP2, solved->x2Text);
    setResultText(*ui->LabelYP2, solved->y2Text);
    setResultText(*ui->LabelGamma, solved->gammaText);
    std::array<std::optional<PointSigmas>, 2> sigmas;
    if (*accuracy)
        sigmas = PropagateLinearIntersection(*solved, **accuracy);
    setSigmaTexts(sigmas[0], *ui->LabelSigmaX, *ui->LabelSigmaY, *ui->LabelM);
    setSigmaTexts(sigmas[1], *ui->LabelSigmaX2, *ui->LabelSigmaY2, *ui->LabelM2);

    CoordSketch sketch;
    sketch.points = { sketchPoint(QStringLiteral("A"), solved->a),
                      sketchPoint(QStringLiteral("B"), solved->b),
                      sketchPoint(QStringLiteral("P1"), solved->p1, true) };
    sketch.directions = { { 0, 2 }, { 1, 2 } };
    if (solved->p2) {
        sketch.points.push_back(sketchPoint(QStringLiteral("P2"), *solved->p2, true));
        sketch.directions.push_back({ 0, 3 });
        sketch.directions.push_back({ 1, 3 });
    }
    setSketch(std::move(sketch));
    if (!solved->warning.isEmpty())
        ShowMessage(this, MessageKind::Warning, solved->warning);
}

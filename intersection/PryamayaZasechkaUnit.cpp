#include "intersection/PryamayaZasechkaUnit.h"

#include "coord/AccuracyFields.h"
#include "intersection/AngularIntersection.h"
#include "platform/Forms.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "ui_PryamayaZasechkaUnit.h"

TPryamayaZasechkaDlg::TPryamayaZasechkaDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent)
    : TCoordDlg(settings, roundDlg, IntersectionSection, parent)
    , ui(std::make_unique<Ui::TPryamayaZasechkaDlg>())
{
    ui->setupUi(this);
    setUpForm({ ui->CaptionXP, ui->CaptionYP, ui->CaptionSAP, ui->CaptionSBP, ui->CaptionGamma,
                ui->CaptionSigmaX, ui->CaptionSigmaY, ui->CaptionM },
              { ui->LabelXP, ui->LabelYP, ui->LabelSAP, ui->LabelSBP, ui->LabelGamma,
                ui->LabelSigmaX, ui->LabelSigmaY, ui->LabelM },
              { ui->EditXA, ui->EditYA, ui->EditXB, ui->EditYB, ui->AngleMaskEditA,
                ui->AngleMaskEditB, ui->EditSigmaAngle, ui->EditSigmaXY });
    // The whole DMS text fits the angle fields only condensed.
    Condense(*ui->AngleMaskEditA);
    Condense(*ui->AngleMaskEditB);
    connect(ui->RadioInner, &QRadioButton::toggled, this, &TPryamayaZasechkaDlg::showAngleCaptions);
}

TPryamayaZasechkaDlg::~TPryamayaZasechkaDlg() = default;

void TPryamayaZasechkaDlg::showAngleCaptions()
{
    const bool inner = ui->RadioInner->isChecked();
    const std::pair<QLabel *, TAngleMaskEdit *> fields[]
        = { { ui->CaptionAtA, ui->AngleMaskEditA }, { ui->CaptionAtB, ui->AngleMaskEditB } };
    for (const auto &[caption, field] : fields) {
        const QString point
            = field == ui->AngleMaskEditA ? QStringLiteral("A") : QStringLiteral("B");
        const QString text = inner ? QStringLiteral("Угол засечки β") + point
                                   : QStringLiteral("Дирекционный угол α") + point;
        caption->setText(text);
        caption->adjustSize();
        field->setAccessibleName(text);
        // The field's line edit, which screen readers meet, took the name when polished.
        if (QWidget *shown = field->focusProxy())
            shown->setAccessibleName(text);
    }
}

void TPryamayaZasechkaDlg::clearFields()
{
    for (QLineEdit *field :
         { ui->EditXA, ui->EditYA, ui->EditXB, ui->EditYB, ui->EditSigmaAngle, ui->EditSigmaXY })
        field->clear();
    ui->AngleMaskEditA->setText(QString());
    ui->AngleMaskEditB->setText(QString());
}

void TPryamayaZasechkaDlg::bbRunClick()
{
    const Outcome<IntersectionSolution> solved = SolveIntersection(
        { ui->EditXA->text(), ui->EditYA->text(), ui->EditXB->text(), ui->EditYB->text(),
          ui->RadioInner->isChecked() ? IntersectionAngles::Inner : IntersectionAngles::Directions,
          typedAngle(*ui->AngleMaskEditA), typedAngle(*ui->AngleMaskEditB) },
        settings());
    if (!solved) {
        refuse(solved.refusal());
        return;
    }
    const AccuracyFields fields { .angle = ui->EditSigmaAngle, .point = ui->EditSigmaXY };
    const Outcome<std::optional<CoordinateAccuracy>> accuracy = fields.read();
    if (!accuracy) {
        refuse(accuracy.refusal());
        return;
    }
    setResultText(*ui->LabelXP, solved->xpText);
    setResultText(*ui->LabelYP, solved->ypText);
    setResultText(*ui->LabelSAP, solved->sapText);
    setResultText(*ui->LabelSBP, solved->sbpText);
    setResultText(*ui->LabelGamma, solved->gammaText);
    setSigmaTexts(*accuracy ? std::optional(PropagateIntersection(*solved, **accuracy))
                            : std::nullopt,
                  *ui->LabelSigmaX, *ui->LabelSigmaY, *ui->LabelM);
    CoordSketch sketch;
    sketch.points = { sketchPoint(QStringLiteral("A"), solved->a),
                      sketchPoint(QStringLiteral("B"), solved->b),
                      sketchPoint(QStringLiteral("P"), solved->p, true) };
    sketch.directions = { { 0, 2 }, { 1, 2 } };
    setSketch(std::move(sketch));
    if (!solved->warning.isEmpty())
        ShowMessage(this, MessageKind::Warning, solved->warning);
}

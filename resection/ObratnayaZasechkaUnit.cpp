#include "resection/ObratnayaZasechkaUnit.h"

#include "coord/AccuracyFields.h"
#include "platform/Forms.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "resection/Resection.h"
#include "ui_ObratnayaZasechkaUnit.h"

TObratnayaZasechkaDlg::TObratnayaZasechkaDlg(TIniFile &settings, TRoundDlg &roundDlg,
                                             QWidget *parent)
    : TCoordDlg(settings, roundDlg, ResectionSection, parent)
    , ui(std::make_unique<Ui::TObratnayaZasechkaDlg>())
{
    ui->setupUi(this);
    setUpForm({ ui->CaptionXP, ui->CaptionYP, ui->CaptionZ0, ui->CaptionCheckD, ui->CaptionDP,
                ui->CaptionSigmaX, ui->CaptionSigmaY, ui->CaptionM },
              { ui->LabelXP, ui->LabelYP, ui->LabelZ0, ui->LabelCheckD, ui->LabelDP,
                ui->LabelSigmaX, ui->LabelSigmaY, ui->LabelM },
              { ui->EditXA, ui->EditYA, ui->AngleMaskEditRA, ui->EditXB, ui->EditYB,
                ui->AngleMaskEditRB, ui->EditXC, ui->EditYC, ui->AngleMaskEditRC, ui->EditXD,
                ui->EditYD, ui->AngleMaskEditRD, ui->EditSigmaAngle, ui->EditSigmaXY });
    // The whole DMS text fits the angle fields only condensed.
    for (TAngleMaskEdit *field :
         { ui->AngleMaskEditRA, ui->AngleMaskEditRB, ui->AngleMaskEditRC, ui->AngleMaskEditRD })
        Condense(*field);
}

TObratnayaZasechkaDlg::~TObratnayaZasechkaDlg() = default;

void TObratnayaZasechkaDlg::clearFields()
{
    for (QLineEdit *field :
         { ui->EditXA, ui->EditYA, ui->EditXB, ui->EditYB, ui->EditXC, ui->EditYC, ui->EditXD,
           ui->EditYD, ui->EditSigmaAngle, ui->EditSigmaXY })
        field->clear();
    for (TAngleMaskEdit *field :
         { ui->AngleMaskEditRA, ui->AngleMaskEditRB, ui->AngleMaskEditRC, ui->AngleMaskEditRD })
        field->setText(QString());
}

void TObratnayaZasechkaDlg::bbRunClick()
{
    const ResectionInput input {
        { SightInput { ui->EditXA->text(), ui->EditYA->text(), typedAngle(*ui->AngleMaskEditRA) },
          SightInput { ui->EditXB->text(), ui->EditYB->text(), typedAngle(*ui->AngleMaskEditRB) },
          SightInput { ui->EditXC->text(), ui->EditYC->text(), typedAngle(*ui->AngleMaskEditRC) } },
        { ui->EditXD->text(), ui->EditYD->text(), typedAngle(*ui->AngleMaskEditRD) }
    };
    const Outcome<ResectionSolution> solved = SolveResection(input, settings());
    if (!solved) {
        refuse(solved.refusal());
        return;
    }
    const AccuracyFields fields { .angle = ui->EditSigmaAngle,
                                  .point = ui->EditSigmaXY,
                                  .angleName = QStringLiteral("СКО направлений") };
    const Outcome<std::optional<CoordinateAccuracy>> accuracy = fields.read();
    if (!accuracy) {
        refuse(accuracy.refusal());
        return;
    }
    setResultText(*ui->LabelXP, solved->xText);
    setResultText(*ui->LabelYP, solved->yText);
    setResultText(*ui->LabelZ0, solved->orientationText);
    setResultText(*ui->LabelCheckD, solved->checkText);
    setResultText(*ui->LabelDP, solved->shiftText);
    setSigmaTexts(*accuracy ? std::optional(PropagateResection(*solved, **accuracy)) : std::nullopt,
                  *ui->LabelSigmaX, *ui->LabelSigmaY, *ui->LabelM);

    CoordSketch sketch;
    sketch.points.push_back(sketchPoint(QStringLiteral("P"), solved->station, true));
    for (size_t i = 0; i < 3; ++i)
        sketch.points.push_back(
            sketchPoint(QString(QChar(SightLetters[i])), solved->known[i].point));
    if (solved->check)
        sketch.points.push_back(sketchPoint(QStringLiteral("D"), solved->check->point));
    for (int to = 1; to < int(sketch.points.size()); ++to)
        sketch.directions.push_back({ 0, to });
    setSketch(std::move(sketch));
    if (!solved->warning.isEmpty())
        ShowMessage(this, MessageKind::Warning, solved->warning);
}

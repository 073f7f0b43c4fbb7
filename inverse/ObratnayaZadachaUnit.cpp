/*
 * The dialog for the inverse problem: it hands the four typed coordinates and the settings to
 * SolveInverse, then shows either the refusal or the five result texts and a sketch of the line
 * between the two points. The constructor names InverseSection as the settings section for the
 * rounding choice. It gives setUpForm the captions, the result labels and the input fields, with
 * the captions and labels in the same order.
 */
#include "inverse/ObratnayaZadachaUnit.h"

#include "inverse/InverseProblem.h"
#include "platform/IniFile.h"
#include "ui_ObratnayaZadachaUnit.h"

TObratnayaZadachaDlg::TObratnayaZadachaDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent)
    : TCoordDlg(settings, roundDlg, InverseSection, parent)
    , ui(std::make_unique<Ui::TObratnayaZadachaDlg>())
{
    ui->setupUi(this);
    setUpForm({ ui->CaptionAlpha, ui->CaptionRumb, ui->CaptionS, ui->CaptionDX, ui->CaptionDY },
              { ui->LabelAlpha, ui->LabelRumb, ui->LabelS, ui->LabelDX, ui->LabelDY },
              { ui->EditX1, ui->EditY1, ui->EditX2, ui->EditY2 });
}

TObratnayaZadachaDlg::~TObratnayaZadachaDlg() = default;

void TObratnayaZadachaDlg::clearFields()
{
    for (QLineEdit *field : { ui->EditX1, ui->EditY1, ui->EditX2, ui->EditY2 })
        field->clear();
}

void TObratnayaZadachaDlg::bbRunClick()
{
    const Outcome<InverseSolution> solved = SolveInverse(
        { ui->EditX1->text(), ui->EditY1->text(), ui->EditX2->text(), ui->EditY2->text() },
        settings());
    // A refused solve, such as coincident points or an unreadable field, returns here before any
    // label or the sketch is written.
    if (!solved) {
        refuse(solved.refusal());
        return;
    }
    setResultText(*ui->LabelAlpha, solved->alphaText);
    setResultText(*ui->LabelRumb, solved->rumbText);
    setResultText(*ui->LabelS, solved->distanceText);
    setResultText(*ui->LabelDX, solved->dxText);
    setResultText(*ui->LabelDY, solved->dyText);
    // The points are labelled "1" and "2", the line running from the first to the second.
    setSketch(CoordSketch::line(sketchPoint(QStringLiteral("1"), solved->from),
                                sketchPoint(QStringLiteral("2"), solved->to)));
}

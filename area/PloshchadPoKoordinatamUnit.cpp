#include "area/PloshchadPoKoordinatamUnit.h"

#include "platform/IniFile.h"
#include "ui_PloshchadPoKoordinatamUnit.h"

TPloshchadPoKoordinatamDlg::TPloshchadPoKoordinatamDlg(TIniFile &settings, TRoundDlg &roundDlg,
                                                       QWidget *parent)
    : TCoordDlg(settings, roundDlg, AreaSection, parent)
    , ui(std::make_unique<Ui::TPloshchadPoKoordinatamDlg>())
{
    ui->setupUi(this);
    // The table takes Enter itself, from cell to cell.
    setUpForm({ ui->CaptionArea, ui->CaptionHectares, ui->CaptionPerimeter },
              { ui->LabelArea, ui->LabelHectares, ui->LabelPerimeter }, {});
    connect(ui->btnAddRow, &QPushButton::clicked, ui->TableVertices, &TVertexTable::addRow);
    connect(ui->btnInsertRow, &QPushButton::clicked, ui->TableVertices, &TVertexTable::insertRow);
    connect(ui->btnDeleteRow, &QPushButton::clicked, ui->TableVertices, &TVertexTable::deleteRows);
}

TPloshchadPoKoordinatamDlg::~TPloshchadPoKoordinatamDlg() = default;

void TPloshchadPoKoordinatamDlg::clearFields()
{
    ui->TableVertices->clearRows();
}

void TPloshchadPoKoordinatamDlg::bbRunClick()
{
    // Calculate may be pressed without leaving the cell being typed into (by a screen reader).
    ui->TableVertices->commitEditing();
    const std::vector<VertexInput> rows = ui->TableVertices->vertices();
    const Outcome<PolygonSolution> solved = SolvePolygonArea(rows, settings());
    if (!solved) {
        refuse(solved.refusal());
        return;
    }
    setResultText(*ui->LabelArea, solved->areaText);
    setResultText(*ui->LabelHectares, solved->hectaresText);
    setResultText(*ui->LabelPerimeter, solved->perimeterText);
    std::vector<SketchPoint> vertices;
    vertices.reserve(solved->vertices.size());
    for (size_t i = 0; i < solved->vertices.size(); ++i)
        vertices.push_back(sketchPoint(solved->labels[i], solved->vertices[i]));
    setSketch(CoordSketch::polygonOf(std::move(vertices)));
}

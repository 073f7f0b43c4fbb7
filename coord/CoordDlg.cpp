#include "coord/CoordDlg.h"

#include "angle/AngleMaskEditUnit.h"
#include "coord/CoordSketchPainter.h"
#include "platform/Forms.h"
#include "platform/LastResort.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "text/RoundDlgUnit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TCoordDlg::TCoordDlg(TIniFile &settings, TRoundDlg &roundDlg, QString section, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , settings_(settings)
    , roundDlg_(roundDlg)
    , section_(std::move(section))
{
    // The buttons show the triangle dialog's pictures.
    Q_INIT_RESOURCE(TreugolUnit);
}

TCoordDlg::~TCoordDlg() = default;

void TCoordDlg::setUpForm(const QList<QLabel *> &resultCaptions, const QList<QLabel *> &results,
                          const QList<QWidget *> &ring)
{
    ApplyFormLook(*this);
    setFixedSize(size());
    results_ = results;

    QFont bold = FormFont();
    bold.setBold(true);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, Qt::darkBlue);
    for (QLabel *label : resultCaptions + results) {
        label->setFont(bold);
        label->setPalette(navy);
    }
    for (QLabel *label : findChildren<QLabel *>())
        label->adjustSize();

    const auto button
        = [this](const char *name) { return findChild<QPushButton *>(QLatin1String(name)); };
    button("bbClose")->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(button("bbRun"), &QPushButton::clicked, this,
            [this] { RunEventHandler([this] { bbRunClick(); }); });
    connect(button("bbRound"), &QPushButton::clicked, this,
            [this] { RunEventHandler([this] { bbRoundClick(); }); });
    connect(button("bbClear"), &QPushButton::clicked, this, &TCoordDlg::bbClearClick);
    connect(button("bbClose"), &QPushButton::clicked, this, &QDialog::reject);
    findChild<TPaintBox *>(QStringLiteral("PaintBox1"))->setOnPaint([this](QPainter &painter) {
        const auto *box = findChild<TPaintBox *>(QStringLiteral("PaintBox1"));
        PaintCoordSketch(painter, sketch_, box->size(), box->font(), palette());
    });
    MakeEnterRing(*this, ring);
}

void TCoordDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        FormShow();
        CentreOnScreen(*this);
    }
    QDialog::showEvent(event);
}

void TCoordDlg::keyPressEvent(QKeyEvent *event)
{
    if (!PressFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

void TCoordDlg::FormShow()
{
    bbClearClick();
}

void TCoordDlg::bbClearClick()
{
    clearFields();
    for (QLabel *label : results_)
        setResultText(*label, QString());
    setSketch({});
}

void TCoordDlg::bbRoundClick()
{
    RunRoundDialog(roundDlg_, settings_, section_);
}

void TCoordDlg::setResultText(QLabel &label, const QString &text)
{
    label.setText(text);
    label.adjustSize();
    // A screen reader announces the label by its caption, its accessible name, and then this.
    label.setAccessibleDescription(text);
}

void TCoordDlg::setSigmaTexts(const std::optional<PointSigmas> &sigmas, QLabel &x, QLabel &y,
                              QLabel &m)
{
    const QStringList texts = PointSigmaTexts(sigmas);
    setResultText(x, texts[0]);
    setResultText(y, texts[1]);
    setResultText(m, texts[2]);
}

void TCoordDlg::refuse(const QString &message)
{
    ShowMessage(this, MessageKind::Error, message);
}

void TCoordDlg::setSketch(CoordSketch sketch)
{
    sketch_ = std::move(sketch);
    repaint();
}

std::optional<Extended> TCoordDlg::typedAngle(const TAngleMaskEdit &field)
{
    if (HoldsAngle(field.editText()))
        return field.Radian();
    return std::nullopt;
}

SketchPoint TCoordDlg::sketchPoint(QString name, const PlanePoint &point, bool computed)
{
    return { std::move(name), static_cast<double>(point.x), static_cast<double>(point.y),
             computed };
}

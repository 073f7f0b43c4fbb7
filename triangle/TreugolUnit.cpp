#include "triangle/TreugolUnit.h"

#include "platform/Edit.h"
#include "platform/Forms.h"
#include "platform/LastResort.h"
#include "platform/NumberText.h"
#include "text/RoundDlgUnit.h"
#include "text/ValueText.h"
#include "triangle/TriangleSketch.h"
#include "triangle/TriangleSolver.h"
#include "ui_TreugolUnit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <array>

namespace {

// The margin between the group box's frame and its controls: a result may run up to it on the
// right as the captions start from it on the left.
constexpr int GroupMargin = 16;

// The navy bold font of the results and their captions.
QFont resultFont()
{
    QFont bold = FormFont();
    bold.setBold(true);
    return bold;
}

} // namespace

TTreugolDlg::TTreugolDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::TTreugolDlg>())
    , settings_(settings)
    , roundDlg_(roundDlg)
{
    Q_INIT_RESOURCE(TreugolUnit);
    ui->setupUi(this);
    ApplyFormLook(*this);
    setFixedSize(size());

    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, Qt::darkBlue);
    for (QLabel *label : std::initializer_list<QLabel *> {
             ui->Label7, ui->Label8, ui->Label9, ui->Label10, ui->Label11, ui->Label12 }) {
        label->setFont(resultFont());
        label->setPalette(navy);
    }
    // Every caption within its designed width.
    for (QLabel *label : findChildren<QLabel *>())
        FitLabel(*label, label->font(), label->width());

    ui->bbClose->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(ui->bbRun, &QPushButton::clicked, this,
            [this] { RunEventHandler([this] { bbRunClick(); }); });
    connect(ui->bbRound, &QPushButton::clicked, this,
            [this] { RunEventHandler([this] { bbRoundClick(); }); });
    connect(ui->bbClear, &QPushButton::clicked, this, &TTreugolDlg::bbClearClick);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);
    ui->PaintBox1->setOnPaint([this](QPainter &painter) { PaintBox1Paint(painter); });

    focusRing_ = { ui->AngleMaskEdit1, ui->AngleMaskEdit2, ui->AngleMaskEdit3,
                   ui->Edit1,          ui->Edit2,          ui->Edit3 };
    for (QWidget *field : focusRing_)
        field->installEventFilter(this);
}

TTreugolDlg::~TTreugolDlg() = default;

void TTreugolDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        FormShow();
        CentreOnScreen(*this);
    }
    QDialog::showEvent(event);
}

void TTreugolDlg::keyPressEvent(QKeyEvent *event)
{
    if (!PressFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

void TTreugolDlg::FormShow()
{
    bbClearClick();
}

void TTreugolDlg::bbClearClick()
{
    for (Element angle : { A, B, C })
        angleField(angle)->setText(QString());
    for (Element side : { a, b, c })
        sideField(side)->clear();
    for (Result result : { Result::AngleSum, Result::Area, Result::Perimeter })
        setResultText(result, QString());
    sketch_ = DefaultSketch();
    redraw();
}

void TTreugolDlg::bbRunClick()
{
    SolveTriangle(*this, settings_);
}

void TTreugolDlg::bbRoundClick()
{
    RunRoundDialog(roundDlg_, settings_);
}

void TTreugolDlg::PaintBox1Paint(QPainter &painter)
{
    PaintSketch(painter, sketch_, ui->PaintBox1->size(), ui->PaintBox1->font(), palette());
}

bool TTreugolDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        const qsizetype field = focusRing_.indexOf(watched);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            focusRing_[(field + 1) % focusRing_.size()]->setFocus(Qt::TabFocusReason);
            return true;
        }
        for (Element side : { a, b, c }) {
            if (watched == sideField(side) && !sideKeyPress(*sideField(side), key))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TTreugolDlg::sideKeyPress(const QLineEdit &side, const QKeyEvent &key) const
{
    // The field takes its clipboard and undo keys before any character is filtered; Ctrl+C,
    // Ctrl+V and Ctrl+X count as the control characters they are typed as.
    if (TEdit::isCommandKey(key))
        return true;
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Copy)
        || key.matches(QKeySequence::Cut))
        return false;
    const QString text = key.text();
    const bool character = !text.isEmpty() && key.key() != Qt::Key_Tab
        && key.key() != Qt::Key_Backtab && key.key() != Qt::Key_Escape
        && key.key() != Qt::Key_Delete;
    if (!character || text == u"\b")
        return true;
    const QChar typed = text.front();
    if (!(typed >= u'0' && typed <= u'9') && typed != DecimalChar())
        return false;
    // Where the caret stands plays no part: the trial is the whole text with the key behind it.
    return TextToFloat(side.text() + typed).has_value();
}

Extended TTreugolDlg::angleRadian(Element angle) const
{
    return angleField(angle)->Radian();
}

QString TTreugolDlg::sideText(Element side) const
{
    return sideField(side)->text();
}

void TTreugolDlg::setAngleText(Element angle, const QString &text)
{
    angleField(angle)->setText(text);
}

void TTreugolDlg::setSideText(Element side, const QString &text)
{
    QLineEdit *field = sideField(side);
    field->setText(text);
    // A text the program writes shows from its first digit, also where it is wider than the
    // field; the line edit would leave the caret, and so its view, at the end.
    field->home(false);
}

void TTreugolDlg::setResultText(Result result, const QString &text)
{
    QLabel *label = std::array { ui->Label10, ui->Label11, ui->Label12 }[int(result)];
    label->setText(text);
    const int room = ui->GroupBox1->width() - GroupMargin - label->x();
    FitLabel(*label, resultFont(), room);
}

void TTreugolDlg::showMessage(MessageKind kind, const QString &text)
{
    ShowMessage(this, kind, text);
}

void TTreugolDlg::redraw()
{
    repaint();
}

TAngleMaskEdit *TTreugolDlg::angleField(Element angle) const
{
    return std::array { ui->AngleMaskEdit1, ui->AngleMaskEdit2, ui->AngleMaskEdit3 }[angle];
}

QLineEdit *TTreugolDlg::sideField(Element side) const
{
    return std::array { ui->Edit1, ui->Edit2, ui->Edit3 }[side - a];
}

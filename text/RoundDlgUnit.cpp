#include "text/RoundDlgUnit.h"

#include "ui_RoundDlgUnit.h"

#include "platform/Forms.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "text/ValueText.h"

#include <QKeyEvent>

namespace {

void fitCaption(QAbstractButton &button)
{
    if (button.sizeHint().width() > button.width())
        Condense(button);
}

} // namespace

TRoundDlg::TRoundDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::TRoundDlg>())
{
    ui->setupUi(this);
    ApplyFormLook(*this);
    fitCaption(*ui->RadioButton1);
    fitCaption(*ui->RadioButton2);
    ShowFocusOnFirstKey(*this);
    connect(ui->TrackBar1, &QSlider::valueChanged, this, &TRoundDlg::TrackBar1Change);
    connect(ui->RadioButton1, &QRadioButton::clicked, this, &TRoundDlg::RadioButton1Click);
    connect(ui->RadioButton2, &QRadioButton::clicked, this, &TRoundDlg::RadioButton2Click);
}

TRoundDlg::~TRoundDlg() = default;

void TRoundDlg::readChoice(const TCustomIniFile &settings, const QString &section)
{
    if (settings.readBool(section, Settings::MinToch, true)) {
        ui->RadioButton1->setChecked(true);
        RadioButton1Click();
    } else {
        ui->RadioButton2->setChecked(true);
        RadioButton2Click();
    }
    ui->TrackBar1->setValue(settings.readInteger(section, Settings::RoundTo, 0));
    TrackBar1Change();
}

void TRoundDlg::writeChoice(TIniFile &settings, const QString &section) const
{
    settings.writeBool(section, Settings::MinToch, ui->RadioButton1->isChecked());
    settings.writeInteger(section, Settings::RoundTo, ui->TrackBar1->value());
}

void TRoundDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        CentreOnScreen(*this);
    QDialog::showEvent(event);
}

void TRoundDlg::keyPressEvent(QKeyEvent *event)
{
    if (!PressFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

// The label shows a sample of a value at the chosen number of decimals.
void TRoundDlg::TrackBar1Change()
{
    QString text = QStringLiteral("Округлять до: 0");
    const int decimals = ui->TrackBar1->value();
    if (decimals > 0)
        text += DecimalChar() + QString(decimals, u'0');
    ui->Label1->setText(text);
    // The label sizes itself to its text.
    ui->Label1->adjustSize();
}

// The label and the track bar are usable exactly when a fixed number of decimals is chosen.
void TRoundDlg::RadioButton1Click()
{
    const bool fixedDecimals = !ui->RadioButton1->isChecked();
    ui->Label1->setEnabled(fixedDecimals);
    ui->TrackBar1->setEnabled(fixedDecimals);
}

// The same rule: it tests RadioButton1 whichever button was clicked.
void TRoundDlg::RadioButton2Click()
{
    RadioButton1Click();
}

void RunRoundDialog(TRoundDlg &dialog, TIniFile &settings, const QString &section)
{
    // Every opening starts from the stored choice, so a cancelled change is never shown again.
    dialog.readChoice(settings, section);
    if (dialog.exec() == QDialog::Accepted)
        dialog.writeChoice(settings, section);
}

#include "app/AboutUnit.h"

#include "app/Application.h"
#include "platform/Forms.h"
#include "ui_AboutUnit.h"

#include <QShowEvent>

TAboutDlg::TAboutDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::TAboutDlg>())
{
    ui->setupUi(this);
    ApplyFormLook(*this);
    setFixedSize(size());

    // The application title in quotes, in "Arial" 19 pixels high, bold italic, blue; the
    // platform's sans-serif stands in where Arial is missing.
    ui->Label1->setText(QStringLiteral("\" %1 \"").arg(ApplicationTitle));
    QFont title(QStringLiteral("Arial"));
    title.setStyleHint(QFont::SansSerif);
    title.setPixelSize(19);
    title.setBold(true);
    title.setItalic(true);
    ui->Label1->setFont(title);
    QPalette blue = ui->Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    ui->Label1->setPalette(blue);

    // The one-line labels size themselves to their text; Label5 keeps its size and wraps.
    for (QLabel *label : { ui->Label1, ui->Label2, ui->Label3, ui->Label4 })
        label->adjustSize();
}

TAboutDlg::~TAboutDlg() = default;

void TAboutDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        CentreOnScreen(*this);
    QDialog::showEvent(event);
}

#pragma once

#include <QDialog>

#include <memory>

class TCustomIniFile;
class TIniFile;

namespace Ui {
class TRoundDlg;
}

// The rounding options dialog: the output precision either follows the least precisely
// typed value or is a fixed number of decimals from 0 to 5, stored as "MinToch" and "RoundTo"
// in the settings section of the application that opens it ("ReshTreugol" for the triangle).
class TRoundDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TRoundDlg(QWidget *parent = nullptr);
    ~TRoundDlg() override;

    // Sets the controls from the stored choice; a "RoundTo" outside 0..5 is clamped.
    void readChoice(const TCustomIniFile &settings, const QString &section);
    // Writes "MinToch", then "RoundTo". A refused write raises EWriteError; when "MinToch"
    // is refused, "RoundTo" is not written.
    void writeChoice(TIniFile &settings, const QString &section) const;

protected:
    void showEvent(QShowEvent *event) override;
    // No button is the default: Enter presses the button that has the focus, if any.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void TrackBar1Change();
    void RadioButton1Click();
    void RadioButton2Click();

    std::unique_ptr<Ui::TRoundDlg> ui;
};

// The "Округлять до..." command of an application's dialog: shows the choice stored in its
// section in the modal dialog and, on OK only, stores the choice made there. A refused write
// raises EWriteError once the dialog is closed.
void RunRoundDialog(TRoundDlg &dialog, TIniFile &settings, const QString &section);

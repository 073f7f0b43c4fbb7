#pragma once

#include <QDialog>

#include <memory>

class TCustomIniFile;
class TIniFile;

namespace Ui {
class TRoundDlg;
}

// The rounding options dialog: the output precision either follows the least precisely
// typed side or is a fixed number of decimals from 0 to 5, stored as "MinToch" and "RoundTo"
// in section "ReshTreugol" of the settings.
class TRoundDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TRoundDlg(QWidget *parent = nullptr);
    ~TRoundDlg() override;

    // Sets the controls from the stored choice; a "RoundTo" outside 0..5 is clamped.
    void readChoice(const TCustomIniFile &settings);
    // Writes "MinToch", then "RoundTo". A refused write raises EWriteError; when "MinToch"
    // is refused, "RoundTo" is not written.
    void writeChoice(TIniFile &settings) const;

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

// The triangle dialog's "Округлять до..." command: shows the stored choice in the modal
// dialog and, on OK only, stores the choice made. A refused write raises EWriteError once
// the dialog is closed.
void RunRoundDialog(TRoundDlg &dialog, TIniFile &settings);

#pragma once

#include "triangle/TriangleForm.h"

#include <QDialog>

#include <memory>

class QKeyEvent;
class QLineEdit;
class TAngleMaskEdit;
class TIniFile;
class TRoundDlg;

namespace Ui {
class TTreugolDlg;
}

// The triangle dialog: three angle fields and three side fields, the result labels, the
// sketch, and the buttons Calculate, rounding options, Clear and Close. Every showing starts
// cleared. Enter moves the focus round the six fields and presses a button that has the
// focus; the side fields take only digits and one decimal separator.
class TTreugolDlg : public QDialog, public TriangleForm
{
    Q_OBJECT

public:
    TTreugolDlg(TIniFile &settings, TRoundDlg &roundDlg, QWidget *parent = nullptr);
    ~TTreugolDlg() override;

    // Solver access to the dialog.
    Extended angleRadian(Element angle) const override;
    QString sideText(Element side) const override;
    void setAngleText(Element angle, const QString &text) override;
    void setSideText(Element side, const QString &text) override;
    void setResultText(Result result, const QString &text) override;
    void showMessage(MessageKind kind, const QString &text) override;
    SketchValues &sketch() override { return sketch_; }
    void redraw() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void bbRunClick();
    void bbClearClick();
    void bbRoundClick();
    void PaintBox1Paint(QPainter &painter);

    TAngleMaskEdit *angleField(Element angle) const;
    QLineEdit *sideField(Element side) const;

    std::unique_ptr<Ui::TTreugolDlg> ui;
    TIniFile &settings_;
    TRoundDlg &roundDlg_;
    SketchValues sketch_ = DefaultSketch();
};

#pragma once

#include "coord/Accuracy.h"
#include "coord/CoordSketch.h"
#include "coord/PlanePoint.h"
#include "platform/Extended.h"

#include <QDialog>
#include <QList>

class QLabel;
class TAngleMaskEdit;
class TIniFile;
class TRoundDlg;
class TPaintBox;

// What the dialogs of the coordinate applications share with the triangle dialog's habits:
// the buttons Calculate ("bbRun"), "Округлять до..." ("bbRound") on the application's own
// settings section, Clear ("bbClear") and Close ("bbClose"); the result labels in dark blue
// bold; Enter moving round the input fields and pressing a button that has the focus; the
// sketch in "PaintBox1"; every showing starting cleared; refusals in error boxes.
class TCoordDlg : public QDialog
{
    Q_OBJECT

public:
    ~TCoordDlg() override;

    // What the sketch shows now: nothing but the north arrow until a calculation succeeds.
    const CoordSketch &sketch() const { return sketch_; }

protected:
    TCoordDlg(TIniFile &settings, TRoundDlg &roundDlg, QString section, QWidget *parent);

    // Called once the form is set up: wires the buttons and the paint box, gives the captions
    // and the result labels their dark blue bold, and makes the Enter ring of the fields.
    void setUpForm(const QList<QLabel *> &resultCaptions, const QList<QLabel *> &results,
                   const QList<QWidget *> &ring);

    // Calculate: reads the fields, and shows the results and the sketch or a refusal.
    virtual void bbRunClick() = 0;
    // Empties the application's input fields.
    virtual void clearFields() = 0;

    TIniFile &settings() const { return settings_; }
    void setResultText(QLabel &label, const QString &text);
    // The texts of mX, mY and M in their labels: empty without sigmas.
    void setSigmaTexts(const std::optional<PointSigmas> &sigmas, QLabel &x, QLabel &y, QLabel &m);
    // An error box with the message.
    void refuse(const QString &message);
    // Shows the sketch at once.
    void setSketch(CoordSketch sketch);
    // The angle of a field that holds one (HoldsAngle), in radians.
    static std::optional<Extended> typedAngle(const TAngleMaskEdit &field);
    // A point of the sketch, at the double nearest to each coordinate.
    static SketchPoint sketchPoint(QString name, const PlanePoint &point, bool computed = false);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void bbClearClick();
    void bbRoundClick();

    TIniFile &settings_;
    TRoundDlg &roundDlg_;
    const QString section_;
    QList<QLabel *> results_;
    CoordSketch sketch_;
};

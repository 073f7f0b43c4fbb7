/*
 * Turns the report options into cells: it enters an input cell into its field, writes a triangle's
 * nine cells, names the added columns and writes their cells. OutputColumns and AddReportCells
 * must keep the same order, so that every row lines up with the header. That order is the
 * triangle's columns, the message (written by the row solver between the two calls), the second
 * triangle's columns, then extras and sigmas for the first triangle and, with the second option,
 * for the second.
 */
#include "cli/CsvReport.h"

#include "cli/FieldEntry.h"
#include "platform/NumberText.h"

namespace {

void addTexts(CsvWriter &writer, const std::vector<NamedText> &texts)
{
    for (const NamedText &named : texts)
        writer.addCell(named.text);
}

// Adds the cell of an angle field: in Dms the field's text as the dialog's Text has it,
// blanks as spaces and without the spaces around it; in another unit AngleInUnit.
void addAngleCell(CsvWriter &writer, const HeadlessTriangleForm &form,
                  const std::optional<TriangleSolution> &solution, Element angle, AngleUnit unit)
{
    if (unit != AngleUnit::Dms) {
        writer.addCell(AngleInUnit(form, solution, angle, unit));
        return;
    }
    const QString &edit = form.angleField(angle).editText();
    qsizetype from = 0;
    qsizetype to = edit.size();
    // The edit mask's blank characters are trimmed from both ends, and those left inside become
    // spaces, so a Dms text with unfilled places reads as plain spaced text.
    while (from < to && edit[from] == EditMask::Blank)
        ++from;
    while (to > from && edit[to - 1] == EditMask::Blank)
        --to;
    // Built on the stack: this runs three times for every row of a batch.
    QChar text[16];
    // Precondition: the trimmed edit text holds at most 16 characters, and Q_ASSERT checks this
    // only in debug builds.
    Q_ASSERT(to - from <= qsizetype(std::size(text)));
    for (qsizetype i = from; i < to; ++i)
        text[i - from] = edit[i] == EditMask::Blank ? QChar(u' ') : edit[i];
    writer.addCell(QStringView(text, to - from));
}

} // namespace

void EnterCell(HeadlessTriangleForm &form, Element element, const QString &cell, AngleUnit unit)
{
    // Sides and Dms angles go in as field text. An angle in any other unit is first parsed to a
    // value with the locale's decimal separator, and the cell's text is passed along with it.
    if (isAngle(element) && unit != AngleUnit::Dms) {
        const QChar separator = DecimalSeparator();
        EnterAngleValue(form, element, AngleValue(unit, cell, QStringView(&separator, 1)), cell);
        return;
    }
    EnterField(form, element, FieldText(element, cell));
}

void AddTriangleCells(CsvWriter &writer, const HeadlessTriangleForm &form,
                      const std::optional<TriangleSolution> &solution, AngleUnit unit)
{
    for (Element angle : { A, B, C })
        addAngleCell(writer, form, solution, angle, unit);
    for (Element side : { a, b, c })
        writer.addCell(form.sideText(side));
    writer.addCell(AngleSumInUnit(form, solution, unit));
    writer.addCell(form.resultText(Result::Area));
    writer.addCell(form.resultText(Result::Perimeter));
}

QStringList OutputColumns(const ReportOptions &options)
{
    QStringList extras;
    if (options.extras) {
        for (const NamedText &extra : ExtrasTexts(std::nullopt))
            extras.append(extra.name);
    }
    if (options.accuracy) {
        // Each propagated name with an s before it names a standard deviation column; for example,
        // area becomes sarea.
        for (const char *name : PropagatedNames)
            extras.append(QStringLiteral("s") + QLatin1StringView(name));
    }
    QStringList names;
    for (QStringView name : TriangleColumns)
        names.append(name.toString());
    names.append(QStringLiteral("message"));
    if (options.second) {
        for (QStringView name : TriangleColumns)
            names.append(name.toString() + u'2');
    }
    names.append(extras);
    if (options.second) {
        for (const QString &name : extras)
            names.append(name + u'2');
    }
    return names;
}

void AddReportCells(CsvWriter &writer, const ReportOptions &options,
                    const ReportAdditions &additions)
{
    const std::optional<OtherTriangle> &second = additions.second();
    if (options.second) {
        if (second) {
            AddTriangleCells(writer, *second->form, second->solution, options.angleUnit);
        } else {
            // Without a second triangle, its nine columns still get empty cells, so the row keeps
            // the header's width.
            for (size_t i = 0; i < TriangleColumns.size(); ++i)
                writer.addCell(QString());
        }
    }
    addTexts(writer, additions.first().extras);
    addTexts(writer, additions.first().sigmas);
    if (!options.second)
        return;
    if (second) {
        addTexts(writer, second->additions.extras);
        addTexts(writer, second->additions.sigmas);
        return;
    }
    // With no second triangle, one empty cell for each of the first triangle's extras and sigmas
    // fills the second triangle's columns.
    const size_t blanks = additions.first().extras.size() + additions.first().sigmas.size();
    for (size_t i = 0; i < blanks; ++i)
        writer.addCell(QString());
}

#include "platform/CustomMaskEdit.h"

#include "platform/FormFont.h"
#include "platform/SpokenTextAccessible.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// Whether the focus moves because another window, such as a message box or a menu, comes
// or goes, rather than from one control to another.
bool isWindowChange(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

// The line edit that shows a masked field. Its keys go on to the field; the mouse places the
// caret and selects as in any line edit, and the field then takes that selection as its own.
// Every way in which the line edit would change its text by itself is shut; its context menu
// is the field's.
//
// Screen readers meet the field here, and read its spoken text rather than the edit text.
class MaskLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskLineEdit(TCustomMaskEdit &field)
        : QLineEdit(&field)
        , field_(field)
    {
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setAcceptDrops(false);
        // Installed once: the toolkit keeps a factory only once.
        QAccessible::installFactory(accessible);
    }

    // The width that a text may take without the line edit scrolling it: its contents less
    // the margin of 2 pixels it keeps either side of the text and the pixel of the caret
    // behind it.
    int textRoom() const
    {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        const QRect contents = style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                                   .marginsRemoved(textMargins());
        return contents.width() - 2 * 2 - 1;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
    void inputMethodEvent(QInputMethodEvent *event) override { event->ignore(); }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        field_.showContextMenu(event->globalPos());
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QLineEdit::resizeEvent(event);
        field_.fitFont();
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        field_.focusEntered(event->reason());
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        field_.focusLeft(event->reason());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        field_.adoptSelection();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseMoveEvent(event);
        if (event->buttons() & Qt::LeftButton)
            field_.adoptSelection();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        field_.adoptSelection();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The middle button pastes the selection clipboard where the press put the caret.
        if (event->button() == Qt::MiddleButton)
            field_.paste(QClipboard::Selection);
        else
            QLineEdit::mouseReleaseEvent(event);
    }

private:
    static QAccessibleInterface *accessible(const QString &className, QObject *object)
    {
        if (className != QLatin1String(staticMetaObject.className()))
            return nullptr;
        auto *line = static_cast<MaskLineEdit *>(object);
        return new SpokenTextAccessible(line, QAccessible::EditableText,
                                        [line] { return line->field_.spokenText(); });
    }

    TCustomMaskEdit &field_;
};

TCustomMaskEdit::TCustomMaskEdit(EditMask mask, QWidget *parent)
    : QWidget(parent)
    , engine_(std::move(mask))
    , line_(new MaskLineEdit(*this))
    , restoreText_(engine_.text())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The form decides the field's size, even below the line edit's own minimum.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(line_);
    setSizePolicy(line_->sizePolicy());
    setFocusProxy(line_);
    line_->setText(engine_.text());
}

TCustomMaskEdit::~TCustomMaskEdit()
{
    // The line edit goes first, while the field it reports its focus to is still whole.
    delete line_;
}

void TCustomMaskEdit::fitFont()
{
    // The widest edit text: the widest digit at every digit position.
    const QFontMetrics metrics(font());
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(digit);
    }
    QString widest = engine_.mask().blankText();
    for (qsizetype i = 0; i < widest.size(); ++i) {
        if (engine_.mask().isDigitPosition(i))
            widest[i] = widestDigit;
    }
    line_->setFont(FittedFont(font(), widest, line_->textRoom()));
}

void TCustomMaskEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitFont();
    QWidget::changeEvent(event);
}

void TCustomMaskEdit::setEditText(const QString &editText)
{
    if (engine_.setText(editText))
        edited(true);
}

void TCustomMaskEdit::setText(const QString &text)
{
    if (engine_.layText(text))
        edited(true);
}

void TCustomMaskEdit::placeCaret(qsizetype position)
{
    engine_.placeCaret(position);
    showSelection();
}

std::optional<QString> TCustomMaskEdit::pastedEditText(const QString &text) const
{
    if (engine_.fits(text))
        return text;
    return std::nullopt;
}

QString TCustomMaskEdit::spokenText() const
{
    QString spoken = editText();
    spoken.remove(EditMask::Blank);
    return spoken;
}

void TCustomMaskEdit::keyPress(QChar &) { }

void TCustomMaskEdit::change()
{
    emit changed();
}

bool TCustomMaskEdit::event(QEvent *event)
{
    // Screen readers meet the line edit, which takes the focus: it carries the name that the
    // form gave the field.
    if (event->type() == QEvent::Polish)
        line_->setAccessibleName(accessibleName());
    // A shortcut on Escape, such as a dialog's, must not take the key while it still has
    // something to restore here.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && canRestore()) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TCustomMaskEdit::keyPressEvent(QKeyEvent *event)
{
    // Keys the field has no use for, such as Enter, Tab or a spent Escape, go on to the window.
    if (!handleKey(*event))
        event->ignore();
}

bool TCustomMaskEdit::handleKey(const QKeyEvent &key)
{
    if (key.matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return true;
    }
    if (key.matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    if (key.matches(QKeySequence::Cut)) {
        copy();
        edited(engine_.eraseForward());
        return true;
    }
    if (key.matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Escape:
        return restore();
    case Qt::Key_Backspace:
        edited(engine_.eraseBackward());
        return true;
    case Qt::Key_Delete:
        edited(engine_.eraseForward());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return moveCaret(key);
    default:
        return typeCharacters(key);
    }
}

bool TCustomMaskEdit::moveCaret(const QKeyEvent &key)
{
    // With Shift the caret keys extend the selection from where it began.
    const bool extend = key.modifiers() & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Left:
        extend ? engine_.extendLeft() : engine_.moveLeft();
        break;
    case Qt::Key_Right:
        extend ? engine_.extendRight() : engine_.moveRight();
        break;
    case Qt::Key_Home:
        extend ? engine_.extendHome() : engine_.moveHome();
        break;
    case Qt::Key_End:
        extend ? engine_.extendEnd() : engine_.moveEnd();
        break;
    }
    showSelection();
    return true;
}

bool TCustomMaskEdit::typeCharacters(const QKeyEvent &key)
{
    const QString text = key.text();
    const bool command
        = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (command || text.isEmpty() || !text.front().isPrint())
        return false;
    bool textChanged = false;
    for (QChar character : text)
        textChanged |= typeCharacter(character);
    edited(textChanged);
    return true;
}

bool TCustomMaskEdit::typeCharacter(QChar character)
{
    keyPress(character);
    return !character.isNull() && engine_.type(character);
}

void TCustomMaskEdit::paste(QClipboard::Mode mode)
{
    QString text = QGuiApplication::clipboard()->text(mode);
    // A cell copied from a spreadsheet ends in a line break that is no part of its value.
    if (text.endsWith(u'\n'))
        text.chop(text.endsWith(u"\r\n") ? 2 : 1);

    const bool digitsOnly = !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digitsOnly) {
        // One change: the change step judges the text with every digit in place, never the
        // steps between (095 with 170 pasted over it is never 195). Digits that would not all
        // find a place are refused.
        edited(engine_.typeDigits(text));
        return;
    }
    if (const std::optional<QString> whole = pastedEditText(text)) {
        // The caret goes where typing the whole text would leave it, unless the change step
        // puts it elsewhere.
        engine_.moveEnd();
        showSelection();
        setEditText(*whole);
    }
}

void TCustomMaskEdit::selectAll()
{
    engine_.selectAll();
    showSelection();
}

void TCustomMaskEdit::showContextMenu(const QPoint &globalPosition)
{
    // The line edit's own captions, in the language the application loaded for its toolkit,
    // and with no shortcut texts, as the platform's edit menus show them.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QLineEdit::tr("&Copy"), this, [this] { copy(); })
        ->setEnabled(engine_.selectionLength() > 0);
    menu->addAction(QLineEdit::tr("&Paste"), this, [this] { paste(QClipboard::Clipboard); })
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu->addSeparator();
    menu->addAction(QLineEdit::tr("Select All"), this, [this] { selectAll(); });
    menu->popup(globalPosition);
}

void TCustomMaskEdit::copy() const
{
    if (engine_.selectionLength() > 0)
        QGuiApplication::clipboard()->setText(engine_.selectedText());
}

bool TCustomMaskEdit::restore()
{
    if (!canRestore())
        return false;
    setEditText(restoreText_);
    return true;
}

void TCustomMaskEdit::edited(bool textChanged)
{
    showText();
    if (textChanged)
        change();
}

void TCustomMaskEdit::showText()
{
    if (line_->text() != engine_.text())
        line_->setText(engine_.text());
    showSelection();
}

void TCustomMaskEdit::showSelection()
{
    // Without the focus a field shows no selection, as any line edit.
    if (!line_->hasFocus())
        return;
    if (engine_.selectionLength() > 0)
        line_->setSelection(int(engine_.anchor()), int(engine_.active() - engine_.anchor()));
    else
        line_->setCursorPosition(int(engine_.selectionStart()));
}

void TCustomMaskEdit::adoptSelection()
{
    // A selection dragged leftwards has its active end, the line edit's cursor, at its start.
    if (line_->hasSelectedText() && line_->cursorPosition() == line_->selectionStart())
        engine_.select(line_->selectionEnd(), -line_->selectionLength());
    else if (line_->hasSelectedText())
        engine_.select(line_->selectionStart(), line_->selectionLength());
    else
        engine_.placeCaret(line_->cursorPosition());
    showSelection();
}

void TCustomMaskEdit::focusEntered(Qt::FocusReason reason)
{
    // The focus coming back when another window closes, say a message box, is no entry into
    // the field: it left with its window, not for another control.
    const bool returning = focusKept_ && isWindowChange(reason);
    focusKept_ = false;
    if (!returning) {
        restoreText_ = editText();
        // Entered from the keyboard, the whole text is selected, so typing starts afresh; a
        // click places the caret itself.
        if (reason != Qt::MouseFocusReason)
            engine_.selectAll();
    }
    showSelection();
}

void TCustomMaskEdit::focusLeft(Qt::FocusReason reason)
{
    focusKept_ = isWindowChange(reason);
}

#include "CustomMaskEdit.moc"

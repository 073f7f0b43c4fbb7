#include "platform/SpokenTextAccessible.h"

#include <QWidget>

SpokenTextAccessible::SpokenTextAccessible(QWidget *widget, QAccessible::Role role,
                                           SpokenText spokenText)
    : QAccessibleWidget(widget, role)
    , spokenText_(std::move(spokenText))
{
}

void *SpokenTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State SpokenTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = role() == QAccessible::EditableText;
    state.readOnly = !state.editable;
    return state;
}

QString SpokenTextAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return widget()->accessibleName();
    case QAccessible::Value:
        return spokenText_();
    default:
        return QAccessibleWidget::text(t);
    }
}

void SpokenTextAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString SpokenTextAccessible::text(int startOffset, int endOffset) const
{
    return spokenText_().mid(startOffset, endOffset - startOffset);
}

int SpokenTextAccessible::characterCount() const
{
    return int(spokenText_().size());
}

QString SpokenTextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

#include "platform/ValueLabel.h"

#include "platform/SpokenTextAccessible.h"

namespace {

QAccessibleInterface *valueLabelAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String(TValueLabel::staticMetaObject.className()))
        return nullptr;
    auto *label = static_cast<TValueLabel *>(object);
    return new SpokenTextAccessible(label, QAccessible::StaticText,
                                    [label] { return label->text(); });
}

} // namespace

TValueLabel::TValueLabel(QWidget *parent)
    : QLabel(parent)
{
    // Installed once: the toolkit keeps a factory only once.
    QAccessible::installFactory(valueLabelAccessible);
}

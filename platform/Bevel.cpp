/*
 * Gives each TBevel its own accessible interface. A horizontal or vertical line takes the
 * Separator role and any other frame shape the Border role. The TBevel constructor installs the
 * factory that builds it.
 */
#include "platform/Bevel.h"

#include <QAccessibleWidget>

namespace {

class BevelAccessible : public QAccessibleWidget
{
public:
    explicit BevelAccessible(TBevel *bevel)
        : QAccessibleWidget(bevel,
                            bevel->frameShape() == QFrame::HLine
                                    || bevel->frameShape() == QFrame::VLine
                                ? QAccessible::Separator
                                : QAccessible::Border)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is overridden, taken from the widget's own accessible name alone; every
        // other text comes from QAccessibleWidget.
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *bevelAccessible(const QString &className, QObject *object)
{
    // Returning null for any other class leaves the object to other factories and the toolkit's
    // own interfaces.
    if (className != QLatin1String(TBevel::staticMetaObject.className()))
        return nullptr;
    return new BevelAccessible(static_cast<TBevel *>(object));
}

} // namespace

TBevel::TBevel(QWidget *parent)
    : QFrame(parent)
{
    // Installed once: the toolkit keeps a factory only once.
    QAccessible::installFactory(bevelAccessible);
}
